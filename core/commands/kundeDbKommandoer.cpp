// The customer repository's commands. The number shown in the editor is only an offer; the reply
// says which number the customer got.
#include <cstdint>

#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/KundeDb.h"
#include "grunn/Desimal.h"
#include "regler/Forfall.h"

namespace brakvo::kommandoer {
namespace {

using data::KundeDb;

KundeDb repo() { return KundeDb(data::getDb()); }

// The editor sends its payment-days field as typed (a number, or the field's text). Anything that
// is not a whole number of days in range becomes 0, so the repository refuses it with the editor's
// own message, after the name and organisation-number checks.
data::Kunde kundeFra(const Argumenter& a) {
    Json kunde = a.objekt("kunde");
    if (auto it = kunde.find("betalingsfristDager"); it != kunde.end() && !it->is_number_integer()) {
        std::optional<double> dager;
        if (it->is_number()) dager = it->get<double>();
        else if (it->is_string())
            if (auto tall = Desimal::prov(it->get<std::string>())) dager = tall->tilDouble();
        *it = dager && regler::gyldigBetalingsfristDager(*dager) ? static_cast<std::int64_t>(*dager) : 0;
    }
    return data::fraJson<data::Kunde>(kunde);
}

const bool registrert = [] {
    registrer("kundeDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("kundeDb.finn", [](const Argumenter& a) { return somValgfri(repo().finn(a.heltall("id"))); });
    registrer("kundeDb.nesteKundenummer", [](const Argumenter&) -> Json { return repo().nesteKundenummer(); });
    registrer("kundeDb.opprett", [](const Argumenter& a) {
        auto k = kundeFra(a);
        k.opprettet.clear();  // stamped by the repository
        auto laget = repo().opprett(k);
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    registrer("kundeDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(kundeFra(a));
        return nullptr;
    });
    registrer("kundeDb.slettSporsmaal", [](const Argumenter& a) -> Json { return repo().slettSporsmaal(a.heltall("id")); });
    registrer("kundeDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
