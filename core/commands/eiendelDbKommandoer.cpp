// The fixed-asset repository's commands. Depreciation rows are written only by the depreciation
// posting, together with their voucher.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/EiendelDb.h"

namespace brakvo::kommandoer {
namespace {

using data::EiendelDb;

EiendelDb repo() { return EiendelDb(data::getDb()); }

const bool registrert = [] {
    registrer("eiendelDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("eiendelDb.aktive", [](const Argumenter&) -> Json { return repo().aktive(); });
    registrer("eiendelDb.opprett",
              [](const Argumenter& a) -> Json { return repo().opprett(post<data::Eiendel>(a, "eiendel")); });
    registrer("eiendelDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(post<data::Eiendel>(a, "eiendel"));
        return nullptr;
    });
    registrer("eiendelDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    registrer("eiendelDb.avskrivninger",
              [](const Argumenter& a) -> Json { return repo().avskrivninger(a.heltall("eiendelId")); });
    registrer("eiendelDb.harAvskrivning", [](const Argumenter& a) -> Json {
        return repo().harAvskrivning(a.heltall("eiendelId"), a.heltall("aar"), a.heltall("maaned"));
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
