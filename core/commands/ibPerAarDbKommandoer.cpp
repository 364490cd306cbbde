// The opening balances per account and year.
#include "commands/Kommandoregister.h"
#include "data/IbPerAarDb.h"

namespace brakvo::commands {
namespace {

// Reads and writes opening balances through a repository built for each call from the session's
// database alone, with no clock. Balances leave as decimal text, either one by one or as an object
// keyed by account id.
data::IbPerAarDb ib(Okt& o) { return data::IbPerAarDb(o.db()); }

}  // namespace

void ibPerAarDb(Register& r) {
    r.leggTil("ibPerAarDb.hent", "tekst?", [](Okt& o, const Argumenter& a) -> Json {
        auto b = ib(o).hent(a.heltall("kontoId"), a.heltall("aar"));
        // No balance gives null, so the caller can tell it from a stored zero, which goes out as
        // text.
        return b ? data::desimalJson(*b) : Json(nullptr);
    });
    r.leggTil("ibPerAarDb.alleForAar", "{*: tekst}", [](Okt& o, const Argumenter& a) {
        std::map<std::int64_t, Json> ut;
        for (const auto& [id, b] : ib(o).alleForAar(a.heltall("aar"))) ut[id] = data::desimalJson(b);
        return perId(ut);
    });
    r.leggTil("ibPerAarDb.sett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        ib(o).sett(a.heltall("kontoId"), a.heltall("aar"), a.desimal("beloep"));
        return nullptr;
    });
    r.leggTil("ibPerAarDb.harForAar", "flagg",
              [](Okt& o, const Argumenter& a) -> Json { return ib(o).harForAar(a.heltall("aar")); });
}

}  // namespace brakvo::commands
