// The AI-draft commands of the drafts panel. Rows are written by the connector program; the panel
// records outcomes and discards drafts, a discard only while the draft is still a draft.
#include "commands/DataArgumenter.h"
#include "data/AiAktivitetDb.h"
#include "data/Database.h"

namespace brakvo::kommandoer {
namespace {

using data::AiAktivitetDb;

AiAktivitetDb repo() { return AiAktivitetDb(data::getDb()); }

const bool registrert = [] {
    registrer("aiAktivitetDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("aiAktivitetDb.ventende", [](const Argumenter&) -> Json { return repo().ventende(); });
    registrer("aiAktivitetDb.settStatus", [](const Argumenter& a) -> Json {
        repo().settStatus(a.heltall("id"), a.tekst("status"));
        return nullptr;
    });
    registrer("aiAktivitetDb.forkast", [](const Argumenter& a) -> Json {
        repo().forkast(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
