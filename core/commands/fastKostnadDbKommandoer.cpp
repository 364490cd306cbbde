// The fixed-cost repository's commands; the standard receipt crosses as base64.
#include "commands/Kommandoregister.h"
#include "data/FastKostnadDb.h"

namespace brakvo::commands {
namespace {

using data::FastKostnadDb;

// Each command builds a short-lived repository over the session's database and clock through repo,
// makes one call on it and turns the outcome into JSON. The three list commands return the
// repository's rows, and opprett hands back the integer that its repository call returns. The
// remaining commands write and answer null, which matches their declared "ingen". Nothing is kept
// between commands here, so each call stands on its own.
FastKostnadDb repo(Okt& o) { return FastKostnadDb(o.db(), o.klokke()); }

}  // namespace

void fastKostnadDb(Register& r) {
    r.leggTil("fastKostnadDb.alle", "[FastKostnad]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("fastKostnadDb.aktive", "[FastKostnad]",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).aktive(); });
    r.leggTil("fastKostnadDb.forfalte", "[FastKostnad]",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).forfalte(); });
    r.leggTil("fastKostnadDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).opprett(a.post<data::FastKostnad>("kostnad"));
    });
    r.leggTil("fastKostnadDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(a.post<data::FastKostnad>("kostnad"));
        return nullptr;
    });
    r.leggTil("fastKostnadDb.settStandardKvittering", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        std::optional<db::Blob> bytes;
        // Without data the optional stays empty and the repository is still called with it, so
        // leaving data out is passed on as a choice and not skipped. When data is present, the
        // bytes are decoded before the repository is touched.
        if (a.har("data")) bytes = data::bytesFraJson(a.raa().at("data"), "data");
        repo(o).settStandardKvittering(a.heltall("id"), bytes, a.tekst("filnavn"), a.tekst("mimeType"));
        return nullptr;
    });
    r.leggTil("fastKostnadDb.settNesteForfall", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).settNesteForfall(a.heltall("id"), a.tekst("dato"));
        return nullptr;
    });
    r.leggTil("fastKostnadDb.settAktiv", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).settAktiv(a.heltall("id"), a.flagg("aktiv"));
        return nullptr;
    });
    r.leggTil("fastKostnadDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
