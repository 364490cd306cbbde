// The project repository's commands, with the margin report (amounts as decimal text; the margin
// ratio is a shown figure only).
#include "commands/Kommandoregister.h"
#include "data/ProsjektDb.h"

namespace brakvo::commands {
namespace {

using data::ProsjektDb;

ProsjektDb repo(Okt& o) { return ProsjektDb(o.db(), o.klokke()); }

Json rapportJson(const data::ProsjektRapport& r) {
    return Json{{"antallFakturaer", r.antallFakturaer},
                {"antallBilag", r.antallBilag},
                {"omsetningKr", data::desimalJson(r.omsetningKr)},
                {"kostnaderKr", data::desimalJson(r.kostnaderKr)},
                {"dekningsbidragKr", data::desimalJson(r.dekningsbidragKr)},
                {"dekningsgradPst", r.dekningsgradPst ? Json(*r.dekningsgradPst) : Json(nullptr)}};
}

}  // namespace

void prosjektDb(Register& r) {
    r.leggTilSvarform("ProsjektDbAlle",
                      "[{id: heltall, navn: tekst, kundeId: heltall?, status: tekst, startDato: tekst?, sluttDato: "
                      "tekst?, estimertPrisKr: tekst?, standardTimeprisKr: tekst?, notat: tekst, opprettet: tekst}]");
    r.leggTilSvarform("Aktive",
                      "[{id: heltall, navn: tekst, kundeId: heltall?, status: tekst, startDato: tekst?, sluttDato: "
                      "tekst?, estimertPrisKr: tekst?, standardTimeprisKr: tekst?, notat: tekst, opprettet: tekst}]");
    r.leggTilSvarform("ProsjektDbHent",
                      "{id: heltall, navn: tekst, kundeId: heltall?, status: tekst, startDato: tekst?, sluttDato: "
                      "tekst?, estimertPrisKr: tekst?, standardTimeprisKr: tekst?, notat: tekst, opprettet: tekst}?");
    r.leggTilSvarform("ProsjektDbRapport",
                      "{antallFakturaer: heltall, antallBilag: heltall, omsetningKr: tekst, kostnaderKr: tekst, "
                      "dekningsbidragKr: tekst, dekningsgradPst: heltall?}");
    r.leggTil("prosjektDb.alle", "ProsjektDbAlle", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("prosjektDb.aktive", "Aktive", [](Okt& o, const Argumenter&) -> Json { return repo(o).aktive(); });
    r.leggTil("prosjektDb.hent", "ProsjektDbHent",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).hent(a.heltall("id"))); });
    r.leggTil("prosjektDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).opprett(a.post<data::Prosjekter>("prosjekt"));
    });
    r.leggTil("prosjektDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(a.post<data::Prosjekter>("prosjekt"));
        return nullptr;
    });
    r.leggTil("prosjektDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("prosjektDb.rapport", "ProsjektDbRapport",
              [](Okt& o, const Argumenter& a) { return rapportJson(repo(o).rapport(a.heltall("id"))); });
}
}  // namespace brakvo::commands
