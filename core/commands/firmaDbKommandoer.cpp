// The company row. The form sends only the fields it edits, so a copy loaded earlier never
// overwrites a newer change.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/FirmaDb.h"

namespace brakvo::kommandoer {
namespace {

data::FirmaDb firma() { return data::FirmaDb(data::getDb()); }

const bool registrert = [] {
    registrer("firmaDb.hent", [](const Argumenter&) { return somValgfri(firma().hent()); });
    registrer("firmaDb.oppdater", [](const Argumenter& a) -> Json {
        firma().oppdater(a.heltall("id"), post<data::FirmaEndring>(a, "endring"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
