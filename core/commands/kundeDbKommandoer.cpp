// The customer repository's commands. The number shown in the editor is only an offer; the reply
// says which number the customer got.
#include <cstdint>

#include "commands/Kommandoregister.h"
#include "data/KundeDb.h"
#include "grunn/Desimal.h"
#include "regler/Forfall.h"

namespace brakvo::commands {
namespace {

using data::KundeDb;

KundeDb repo(Okt& o) { return KundeDb(o.db(), o.klokke()); }

// The editor sends its payment-days field as typed (a number, or the field's text). Anything that
// is not a whole number of days in range becomes 0, so the repository refuses it with the editor's
// own message, after the name and organisation-number checks.
data::Kunde kundeFra(const Argumenter& a) {
    Json kunde = a.objekt("kunde");
    if (auto it = kunde.find("betalingsfristDager"); it != kunde.end() && !it->is_number_integer()) {
        std::optional<double> dager;
        if (it->is_number())
            dager = it->get<double>();
        else if (it->is_string())
            if (auto tall = grunn::Desimal::prov(it->get<std::string>())) dager = tall->tilDouble();
        *it = dager && regler::gyldigBetalingsfristDager(*dager) ? static_cast<std::int64_t>(*dager) : 0;
    }
    return data::fraJson<data::Kunde>(kunde);
}

}  // namespace

void kundeDb(Register& r) {
    r.leggTil("kundeDb.alle", "[Kunde]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("kundeDb.finn", "Kunde?",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).finn(a.heltall("id"))); });
    r.leggTil("kundeDb.nesteKundenummer", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).nesteKundenummer(); });
    r.leggTil("kundeDb.opprett", "{id: heltall, nummer: heltall}", [](Okt& o, const Argumenter& a) {
        auto k = kundeFra(a);
        k.opprettet.clear();  // stamped by the repository
        auto laget = repo(o).opprett(k);
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    r.leggTil("kundeDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(kundeFra(a));
        return nullptr;
    });
    r.leggTil("kundeDb.slettSporsmaal", "tekst",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).slettSporsmaal(a.heltall("id")); });
    r.leggTil("kundeDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
