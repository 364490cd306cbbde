// The fixed-cost repository's commands; the standard receipt crosses as base64.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/FastKostnadDb.h"

namespace brakvo::kommandoer {
namespace {

using data::FastKostnadDb;

FastKostnadDb repo() { return FastKostnadDb(data::getDb()); }

const bool registrert = [] {
    registrer("fastKostnadDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("fastKostnadDb.aktive", [](const Argumenter&) -> Json { return repo().aktive(); });
    registrer("fastKostnadDb.forfalte", [](const Argumenter&) -> Json { return repo().forfalte(); });
    registrer("fastKostnadDb.opprett",
              [](const Argumenter& a) -> Json { return repo().opprett(post<data::FastKostnad>(a, "kostnad")); });
    registrer("fastKostnadDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(post<data::FastKostnad>(a, "kostnad"));
        return nullptr;
    });
    registrer("fastKostnadDb.settStandardKvittering", [](const Argumenter& a) -> Json {
        std::optional<db::Blob> bytes;
        if (auto it = a.raa().find("data"); it != a.raa().end() && !it->is_null())
            bytes = data::bytesFraJson(*it, "data");
        repo().settStandardKvittering(a.heltall("id"), bytes, a.tekst("filnavn"), a.tekst("mimeType"));
        return nullptr;
    });
    registrer("fastKostnadDb.settNesteForfall", [](const Argumenter& a) -> Json {
        repo().settNesteForfall(a.heltall("id"), a.tekst("dato"));
        return nullptr;
    });
    registrer("fastKostnadDb.settAktiv", [](const Argumenter& a) -> Json {
        repo().settAktiv(a.heltall("id"), a.flagg("aktiv"));
        return nullptr;
    });
    registrer("fastKostnadDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
