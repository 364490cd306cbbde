// The AI drafts panel: the newest rows with what each announces, the preview of a draft, and the
// approval, which runs the draft's posting service and records the outcome in one transaction.
// Discarding is aiAktivitetDb.forkast.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/ai/AiAktivitetPanel.h"
#include "domain/ai/Utkastgodkjenning.h"
#include "data/AiAktivitetDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tekst.h"

namespace brakvo::commands {

namespace {
// The panel is asked again every few seconds: a row carries the start of its detail, which is all
// it shows, and the whole detail is fetched once the owner opens it.
constexpr std::size_t kVistDetalj = 300;
}  // namespace

void aiAktivitet(Register& r) {
    r.leggTilSvarform(
        "Panel",
        "{rader: [{art: tekst, harReferanse: flagg, kanForhandsvises: flagg, skade: tekst?, detaljAvkortet: flagg, "
        "id: heltall, "
        "type: tekst, status: tekst, tittel: tekst, detalj: tekst, refBilagId: heltall?, refFakturaId: "
        "heltall?, refKjoringId: heltall?, refFastKostnadId: heltall?, kilde: tekst, opprettet: tekst, "
        "behandletTidspunkt: tekst?}], venter: heltall}");
    r.leggTilSvarform("Forhandsvis",
                      "{faktura: flagg, linjer: [{beskrivelse: tekst, antall: tekst, prisPerEnhet: tekst, linjesum: "
                      "tekst}]} | {faktura: flagg, linjer: [{konto: tekst, debet: tekst, kredit: tekst}]}");
    r.leggTil("aiAktivitet.panel", "Panel", [](Okt& o, const Argumenter&) -> Json {
        const auto panel = ai::lagAiPanel(o.db(), o.klokke());
        Json rader = Json::array();
        for (const auto& rad : panel.rader) {
            Json j = rad.aktivitet;
            j["art"] = data::artNavn(rad.art);
            j["harReferanse"] = rad.harReferanse;
            j["kanForhandsvises"] = rad.kanForhandsvises;
            j["skade"] = rad.skade ? Json(*rad.skade) : Json(nullptr);
            const std::string vist = grunn::forsteTegn(rad.aktivitet.detalj, kVistDetalj);
            j["detaljAvkortet"] = vist.size() < rad.aktivitet.detalj.size();
            j["detalj"] = vist;
            rader.push_back(std::move(j));
        }
        return Json{{"rader", std::move(rader)}, {"venter", panel.venter}};
    });
    r.leggTil("aiAktivitet.detalj", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        const auto rad = data::AiAktivitetDb(o.db(), o.klokke()).finn(a.heltall("id"));
        if (!rad) throw grunn::BrakvoFeil("Fant ikke AI-aktiviteten.", "ikke_funnet");
        return rad->detalj;
    });
    r.leggTil("aiAktivitet.forhandsvis", "Forhandsvis", [](Okt& o, const Argumenter& a) -> Json {
        const auto f = ai::forhandsvis(o.db(), o.klokke(), a.heltall("id"));
        Json linjer = Json::array();
        for (const auto& l : f.fakturalinjer)
            linjer.push_back({{"beskrivelse", l.beskrivelse},
                              {"antall", data::desimalJson(l.antall)},
                              {"prisPerEnhet", data::desimalJson(l.prisPerEnhet)},
                              {"linjesum", data::oreJson(l.linjesum)}});
        for (const auto& l : f.bilagslinjer)
            linjer.push_back(
                {{"konto", l.konto}, {"debet", data::oreJson(l.debet)}, {"kredit", data::oreJson(l.kredit)}});
        return Json{{"faktura", f.faktura}, {"linjer", std::move(linjer)}};
    });
    r.leggTil("aiAktivitet.godkjenn", "{alleredeGjort: flagg}", [](Okt& o, const Argumenter& a) -> Json {
        const auto utfall = ai::godkjennUtkast(o.db(), o.klokke(), a.heltall("id"));
        return Json{{"alleredeGjort", utfall == ai::Godkjenning::AlleredeGjort}};
    });
}

}  // namespace brakvo::commands
