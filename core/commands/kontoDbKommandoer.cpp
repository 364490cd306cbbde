// The chart of accounts and the opening balances per year.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"

namespace brakvo::kommandoer {
namespace {

data::KontoDb konto() { return data::KontoDb(data::getDb()); }
data::IbPerAarDb ib() { return data::IbPerAarDb(data::getDb()); }

const bool registrert = [] {
    registrer("kontoDb.alle", [](const Argumenter&) -> Json { return konto().alle(); });
    registrer("kontoDb.aktive", [](const Argumenter&) -> Json { return konto().aktive(); });
    registrer("kontoDb.finn", [](const Argumenter& a) { return somValgfri(konto().finn(a.heltall("nummer"))); });
    registrer("kontoDb.opprett",
              [](const Argumenter& a) -> Json { return konto().opprett(post<data::Konto>(a, "konto")); });
    registrer("kontoDb.oppdater", [](const Argumenter& a) -> Json {
        konto().oppdater(post<data::Konto>(a, "konto"));
        return nullptr;
    });
    registrer("kontoDb.settAktiv", [](const Argumenter& a) -> Json {
        konto().settAktiv(a.heltall("id"), a.flagg("aktiv"));
        return nullptr;
    });

    registrer("ibPerAarDb.hent", [](const Argumenter& a) -> Json {
        auto b = ib().hent(a.heltall("kontoId"), a.heltall("aar"));
        return b ? data::desimalJson(*b) : Json(nullptr);
    });
    registrer("ibPerAarDb.alleForAar", [](const Argumenter& a) {
        std::map<std::int64_t, Json> ut;
        for (const auto& [id, b] : ib().alleForAar(a.heltall("aar"))) ut[id] = data::desimalJson(b);
        return perId(ut);
    });
    registrer("ibPerAarDb.sett", [](const Argumenter& a) -> Json {
        ib().sett(a.heltall("kontoId"), a.heltall("aar"), desimal(a, "beloep"));
        return nullptr;
    });
    registrer("ibPerAarDb.harForAar", [](const Argumenter& a) -> Json { return ib().harForAar(a.heltall("aar")); });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
