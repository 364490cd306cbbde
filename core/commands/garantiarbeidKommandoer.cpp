// The warranty-work screen's commands: the list with its figures under the filter in force, and
// the CSV list, either as bytes for a page download or written by the core to a path the owner
// picked (checked against the write scope here again).
#include "app/Stitekst.h"
#include "commands/Kommandoregister.h"
#include "domain/prosjekt/Garantiarbeid.h"
#include "formats/csv/Garantiliste.h"
#include "grunn/AtomiskSkriving.h"

namespace brakvo::commands {
namespace {

namespace p = brakvo::prosjekt;

data::FakturafriFilter filter(const Argumenter& a) {
    data::FakturafriFilter f;
    if (auto d = a.valgfriDato("fraDato")) f.fraDato = d->tekst();
    if (auto d = a.valgfriDato("tilDato")) f.tilDato = d->tekst();
    f.prosjektId = a.valgfrittHeltall("prosjektId");
    return f;
}

Json oversiktJson(const p::Garantioversikt& g) {
    Json rader = Json::array();
    for (const auto& r : g.rader) {
        Json rad = r.time.time;
        rad["prosjektNavn"] = r.time.prosjektNavn;
        rader.push_back({{"time", std::move(rad)},
                         {"timerTekst", r.timerTekst},
                         {"verdiKr", r.verdiKr ? data::desimalJson(*r.verdiKr) : Json(nullptr)}});
    }
    Json perProsjekt = Json::array();
    for (const auto& s : g.perProsjekt)
        perProsjekt.push_back({{"prosjektId", s.prosjektId},
                               {"navn", s.navn},
                               {"timerTekst", s.timerTekst},
                               {"verdiKr", data::desimalJson(s.verdiKr)}});
    Json prosjekter = Json::array();
    for (const auto& v : g.prosjekter) prosjekter.push_back({{"id", v.id}, {"navn", v.navn}});
    return Json{{"rader", std::move(rader)},
                {"totalTimerTekst", g.totalTimerTekst},
                {"antall", g.antall},
                {"totalVerdiKr", data::desimalJson(g.totalVerdiKr)},
                {"perProsjekt", std::move(perProsjekt)},
                {"prosjekter", std::move(prosjekter)},
                {"filterAktivt", g.filterAktivt}};
}

}  // namespace

void garantiarbeid(Register& r) {
    r.leggTilSvarform(
        "GarantiarbeidOversikt",
        "{rader: [{time: {id: heltall, prosjektId: heltall, dato: tekst, timer: tekst, beskrivelse: tekst, timeprisKr: "
        "tekst, fakturafri: flagg, fakturert: flagg, fakturaLinjeId: heltall?, opprettet: tekst, prosjektNavn: tekst}, "
        "timerTekst: tekst, verdiKr: tekst?}], totalTimerTekst: tekst, antall: heltall, totalVerdiKr: tekst, "
        "perProsjekt: [{prosjektId: heltall, navn: tekst, timerTekst: tekst, verdiKr: tekst}], prosjekter: [{id: "
        "heltall, navn: tekst}], filterAktivt: flagg}");
    r.leggTil("garantiarbeid.oversikt", "GarantiarbeidOversikt", [](Okt& o, const Argumenter& a) {
        return oversiktJson(p::garantioversikt(o.db(), o.klokke(), filter(a)));
    });
    r.leggTil("garantiarbeid.fil", "{filnavn: tekst, mimeType: tekst, innholdBase64: tekst}",
              [](Okt& o, const Argumenter& a) {
                  const auto fil = p::garantifil(o.db(), o.klokke(), filter(a));
                  return Json{{"filnavn", fil.filnavn},
                              {"mimeType", csv::kGarantilisteMime},
                              {"innholdBase64", data::uint8ToBase64(db::Blob(fil.innhold.begin(), fil.innhold.end()))}};
              });
    r.leggTil("garantiarbeid.lagre", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        grunn::skrivFilAtomisk(sti, p::garantifil(o.db(), o.klokke(), filter(a)).innhold);
        return sti;
    });
}

}  // namespace brakvo::commands
