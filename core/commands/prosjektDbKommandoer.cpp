// The project repository's commands, with the margin report (amounts as decimal text; the margin
// ratio is a shown figure only).
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/ProsjektDb.h"

namespace brakvo::kommandoer {
namespace {

using data::ProsjektDb;

ProsjektDb repo() { return ProsjektDb(data::getDb()); }

Json rapportJson(const data::ProsjektRapport& r) {
    return Json{{"antallFakturaer", r.antallFakturaer},
                {"antallBilag", r.antallBilag},
                {"omsetningKr", data::desimalJson(r.omsetningKr)},
                {"kostnaderKr", data::desimalJson(r.kostnaderKr)},
                {"dekningsbidragKr", data::desimalJson(r.dekningsbidragKr)},
                {"dekningsgradPst", r.dekningsgradPst ? Json(*r.dekningsgradPst) : Json(nullptr)}};
}

const bool registrert = [] {
    registrer("prosjektDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("prosjektDb.aktive", [](const Argumenter&) -> Json { return repo().aktive(); });
    registrer("prosjektDb.hent", [](const Argumenter& a) { return somValgfri(repo().hent(a.heltall("id"))); });
    registrer("prosjektDb.opprett",
              [](const Argumenter& a) -> Json { return repo().opprett(post<data::Prosjekter>(a, "prosjekt")); });
    registrer("prosjektDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(post<data::Prosjekter>(a, "prosjekt"));
        return nullptr;
    });
    registrer("prosjektDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    registrer("prosjektDb.rapport", [](const Argumenter& a) { return rapportJson(repo().rapport(a.heltall("id"))); });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
