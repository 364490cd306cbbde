// The project screen's commands: the list, one project's report and hours as the screen shows
// them (whole kroner as decimal text, colours chosen on the shown figures), and the saves of the
// project editor and the hours dialog, checked in the core.
#include "commands/Kommandoregister.h"
#include "domain/prosjekt/Prosjektlagring.h"
#include "domain/prosjekt/Prosjektvisning.h"

namespace brakvo::commands {
namespace {

namespace p = brakvo::prosjekt;

Json valgfriKr(const std::optional<grunn::Desimal>& d) { return d ? data::desimalJson(*d) : Json(nullptr); }

std::optional<std::string> valgfriDatotekst(const Argumenter& a, const char* navn) {
    auto d = a.valgfriDato(navn);
    return d ? std::optional<std::string>(d->tekst()) : std::nullopt;
}

Json radJson(const p::ProsjektRad& r) {
    return Json{{"prosjekt", r.prosjekt},
                {"kundeTekst", r.kundeTekst},
                {"statusTekst", r.statusTekst},
                {"estimatKr", valgfriKr(r.estimatKr)}};
}

Json rapportJson(const p::Rapportvisning& v) {
    Json estimat = nullptr;
    if (v.estimat)
        estimat = Json{{"tilbudtKr", data::desimalJson(v.estimat->tilbudtKr)},
                       {"fakturertKr", data::desimalJson(v.estimat->fakturertKr)},
                       {"avvikKr", data::desimalJson(v.estimat->avvikKr)},
                       {"avvikFarge", p::tekst(v.estimat->avvikFarge)}};
    return Json{{"antallFakturaer", v.antallFakturaer},
                {"antallBilag", v.antallBilag},
                {"omsetningKr", data::desimalJson(v.omsetningKr)},
                {"kostnaderKr", data::desimalJson(v.kostnaderKr)},
                {"dekningsbidragKr", data::desimalJson(v.dekningsbidragKr)},
                {"dekningsbidragFarge", p::tekst(v.dekningsbidragFarge)},
                {"dekningsgradTekst", somValgfri(v.dekningsgradTekst)},
                {"dekningsgradFarge", p::tekst(v.dekningsgradFarge)},
                {"estimat", std::move(estimat)},
                {"ingenTagger", v.ingenTagger}};
}

Json timerJson(const p::Timeoversikt& t) {
    Json rader = Json::array();
    for (const auto& r : t.rader)
        rader.push_back({{"time", r.time},
                         {"timerTekst", r.timerTekst},
                         {"prisKr", valgfriKr(r.prisKr)},
                         {"statusTekst", r.statusTekst},
                         {"kanEndres", r.kanEndres}});
    return Json{{"totalt", t.totalt},
                {"fakturert", t.fakturert},
                {"ufakturert", t.ufakturert},
                {"fakturafri", t.fakturafri},
                {"ufakturertVerdiKr", data::desimalJson(t.ufakturertVerdiKr)},
                {"rader", std::move(rader)}};
}

}  // namespace

void prosjekter(Register& r) {
    r.leggTilSvarform("ProsjekterListe",
                      "{statuser: [{verdi: tekst, tekst: tekst, antall: heltall}], rader: [{prosjekt: {id: heltall, "
                      "navn: tekst, kundeId: heltall?, status: tekst, startDato: tekst?, sluttDato: tekst?, "
                      "estimertPrisKr: tekst?, standardTimeprisKr: tekst?, notat: tekst, opprettet: tekst}, "
                      "kundeTekst: tekst, statusTekst: tekst, estimatKr: tekst?}]}");
    r.leggTilSvarform("Rad",
                      "{prosjekt: {id: heltall, navn: tekst, kundeId: heltall?, status: tekst, startDato: tekst?, "
                      "sluttDato: tekst?, estimertPrisKr: tekst?, standardTimeprisKr: tekst?, notat: tekst, opprettet: "
                      "tekst}, kundeTekst: tekst, statusTekst: tekst, estimatKr: tekst?}");
    r.leggTilSvarform(
        "ProsjekterRapport",
        "{antallFakturaer: heltall, antallBilag: heltall, omsetningKr: tekst, kostnaderKr: tekst, dekningsbidragKr: "
        "tekst, dekningsbidragFarge: tekst, dekningsgradTekst: tekst?, dekningsgradFarge: tekst, estimat: {tilbudtKr: "
        "tekst, fakturertKr: tekst, avvikKr: tekst, avvikFarge: tekst}?, ingenTagger: flagg}");
    r.leggTilSvarform(
        "Timer",
        "{totalt: tekst, fakturert: tekst, ufakturert: tekst, fakturafri: tekst, ufakturertVerdiKr: tekst, rader: "
        "[{time: Timeregistrering, timerTekst: tekst, prisKr: tekst?, statusTekst: tekst, kanEndres: flagg}]}");
    r.leggTil("prosjekter.liste", "ProsjekterListe", [](Okt& o, const Argumenter&) {
        const auto liste = p::prosjektliste(o.db(), o.klokke());
        Json statuser = Json::array();
        for (const auto& s : liste.statuser)
            statuser.push_back({{"verdi", s.verdi}, {"tekst", s.tekst}, {"antall", s.antall}});
        Json rader = Json::array();
        for (const auto& rad : liste.rader) rader.push_back(radJson(rad));
        return Json{{"statuser", std::move(statuser)}, {"rader", std::move(rader)}};
    });
    r.leggTil("prosjekter.rad", "Rad",
              [](Okt& o, const Argumenter& a) { return radJson(p::prosjektRad(o.db(), o.klokke(), a.heltall("id"))); });
    r.leggTil("prosjekter.rapport", "ProsjekterRapport", [](Okt& o, const Argumenter& a) {
        return rapportJson(p::rapportvisning(o.db(), o.klokke(), a.heltall("id")));
    });
    r.leggTil("prosjekter.timer", "Timer",
              [](Okt& o, const Argumenter& a) { return timerJson(p::timeoversikt(o.db(), a.heltall("prosjektId"))); });
    r.leggTil("prosjekter.antallTimer", "heltall",
              [](Okt& o, const Argumenter& a) -> Json { return p::antallTimer(o.db(), a.heltall("id")); });
    r.leggTil("prosjekter.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        p::Prosjektskjema s;
        s.id = a.valgfrittHeltall("id");
        s.navn = a.tekst("navn");
        s.kundeId = a.valgfrittHeltall("kundeId");
        s.status = a.tekst("status");
        s.startDato = valgfriDatotekst(a, "startDato");
        s.sluttDato = valgfriDatotekst(a, "sluttDato");
        s.estimertPrisKr = a.valgfriDesimal("estimertPrisKr");
        s.standardTimeprisKr = a.valgfriDesimal("standardTimeprisKr");
        s.notat = a.valgfriTekst("notat").value_or("");
        return p::lagreProsjekt(o.db(), o.klokke(), s);
    });
    r.leggTil("prosjekter.lagreTime", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        p::Timeskjema s;
        s.id = a.valgfrittHeltall("id");
        s.prosjektId = a.heltall("prosjektId");
        s.dato = a.dato("dato").tekst();
        s.timer = a.valgfriDesimal("timer");
        s.timeprisKr = a.valgfriDesimal("timeprisKr");
        s.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
        s.fakturafri = a.valgfrittFlagg("fakturafri").value_or(false);
        return p::lagreTime(o.db(), o.klokke(), s);
    });
}

}  // namespace brakvo::commands
