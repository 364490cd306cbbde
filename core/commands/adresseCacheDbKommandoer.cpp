// The driving log's address and route cache commands.
#include "commands/DataArgumenter.h"
#include "data/AdresseCacheDb.h"
#include "data/Database.h"

namespace brakvo::kommandoer {
namespace {

using data::AdresseCacheDb;

AdresseCacheDb adresser() { return AdresseCacheDb(data::getDb()); }

const bool registrert = [] {
    registrer("adresseCacheDb.forslag", [](const Argumenter& a) -> Json {
        return adresser().forslag(a.tekst("tekst"), static_cast<int>(a.valgfrittHeltall("grense").value_or(5)));
    });
    registrer("adresseCacheDb.registrer", [](const Argumenter& a) -> Json {
        adresser().registrer(a.tekst("adresse"));
        return nullptr;
    });
    registrer("adresseCacheDb.hentRute", [](const Argumenter& a) -> Json {
        auto km = adresser().hentRute(a.tekst("fra"), a.tekst("til"));
        return km ? data::desimalJson(*km) : Json(nullptr);
    });
    registrer("adresseCacheDb.lagreRute", [](const Argumenter& a) -> Json {
        adresser().lagreRute(a.tekst("fra"), a.tekst("til"), desimal(a, "km"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
