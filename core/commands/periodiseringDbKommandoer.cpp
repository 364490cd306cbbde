// The accrual repository's commands. Monthly postings are written only by the accrual posting,
// together with their voucher.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/PeriodiseringDb.h"

namespace brakvo::kommandoer {
namespace {

using data::PeriodiseringDb;

PeriodiseringDb repo() { return PeriodiseringDb(data::getDb()); }

const bool registrert = [] {
    registrer("periodiseringDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("periodiseringDb.aktive", [](const Argumenter&) -> Json { return repo().aktive(); });
    registrer("periodiseringDb.opprett", [](const Argumenter& a) -> Json {
        return repo().opprett(post<data::Periodisering>(a, "periodisering"));
    });
    registrer("periodiseringDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(post<data::Periodisering>(a, "periodisering"));
        return nullptr;
    });
    registrer("periodiseringDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    registrer("periodiseringDb.posteringer",
              [](const Argumenter& a) -> Json { return repo().posteringer(a.heltall("periodiseringId")); });
    registrer("periodiseringDb.harPostering", [](const Argumenter& a) -> Json {
        return repo().harPostering(a.heltall("periodiseringId"), a.heltall("aar"), a.heltall("maaned"));
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
