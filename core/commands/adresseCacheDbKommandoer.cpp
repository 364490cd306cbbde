// The driving log's address and route cache commands.
#include "commands/Kommandoregister.h"
#include "data/AdresseCacheDb.h"

namespace brakvo::commands {
namespace {

using data::AdresseCacheDb;

// Built anew for each command, since the connection it is given belongs to that command's lease.
AdresseCacheDb adresser(Okt& o) { return AdresseCacheDb(o.db(), o.klokke()); }

}  // namespace

void adresseCacheDb(Register& r) {
    r.leggTil("adresseCacheDb.forslag", "[tekst]", [](Okt& o, const Argumenter& a) -> Json {
        // Without `grense` the limit is 5.
        return adresser(o).forslag(a.tekst("tekst"), static_cast<int>(a.valgfrittHeltall("grense").value_or(5)));
    });
    r.leggTil("adresseCacheDb.registrer", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        adresser(o).registrer(a.tekst("adresse"));
        // A command declared "ingen" has no value to give, so it replies with null.
        return nullptr;
    });
    r.leggTil("adresseCacheDb.hentRute", "tekst?", [](Okt& o, const Argumenter& a) -> Json {
        auto km = adresser(o).hentRute(a.tekst("fra"), a.tekst("til"));
        // Null means that no distance was found; the test is on presence, so a stored distance of
        // 0 would still be sent as a decimal.
        return km ? data::desimalJson(*km) : Json(nullptr);
    });
    r.leggTil("adresseCacheDb.lagreRute", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        adresser(o).lagreRute(a.tekst("fra"), a.tekst("til"), a.desimal("km"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
