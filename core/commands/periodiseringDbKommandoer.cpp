// The accrual repository's commands. Monthly postings are written only by the accrual posting,
// together with their voucher.
#include "commands/Kommandoregister.h"
#include "data/PeriodiseringDb.h"

namespace brakvo::commands {
namespace {

using data::PeriodiseringDb;

// Builds a new repository for each command from the session's database and clock, so the handlers
// share no repository state between calls.
PeriodiseringDb repo(Okt& o) { return PeriodiseringDb(o.db(), o.klokke()); }

}  // namespace

void periodiseringDb(Register& r) {
    r.leggTil("periodiseringDb.alle", "[Periodisering]",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("periodiseringDb.aktive", "[Periodisering]",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).aktive(); });
    r.leggTil("periodiseringDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        // The reply is whatever number the repository returns for the new plan; the page's own
        // object is not sent back.
        return repo(o).opprett(a.post<data::Periodisering>("periodisering"));
    });
    r.leggTil("periodiseringDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(a.post<data::Periodisering>("periodisering"));
        return nullptr;
    });
    r.leggTil("periodiseringDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("periodiseringDb.posteringer", "[PeriodiseringPostering]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).posteringer(a.heltall("periodiseringId")); });
    // Answers for one plan in one named month. The page chooses the year and month here, unlike
    // when posting, where the core's clock decides, so it can ask about months other than the
    // current one.
    r.leggTil("periodiseringDb.harPostering", "flagg", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).harPostering(a.heltall("periodiseringId"), a.heltall("aar"), a.heltall("maaned"));
    });
}
}  // namespace brakvo::commands
