// The customer repository's commands. The number shown in the editor is only an offer; the reply
// says which number the customer got.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/KundeDb.h"

namespace brakvo::kommandoer {
namespace {

using data::KundeDb;

KundeDb repo() { return KundeDb(data::getDb()); }

const bool registrert = [] {
    registrer("kundeDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("kundeDb.finn", [](const Argumenter& a) { return somValgfri(repo().finn(a.heltall("id"))); });
    registrer("kundeDb.nesteKundenummer", [](const Argumenter&) -> Json { return repo().nesteKundenummer(); });
    registrer("kundeDb.opprett", [](const Argumenter& a) {
        auto k = post<data::Kunde>(a, "kunde");
        k.opprettet.clear();  // stamped by the repository
        auto laget = repo().opprett(k);
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    registrer("kundeDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(post<data::Kunde>(a, "kunde"));
        return nullptr;
    });
    registrer("kundeDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
