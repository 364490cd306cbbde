// The invoicing screen's commands: the searched list and one invoice's detail. Amounts cross as
// decimal text; the screen formats them and computes nothing.
#include "commands/Kommandoregister.h"
#include "domain/faktura/FakturaListe.h"

namespace brakvo::commands {
namespace {

// Both branches are wrapped in Json because a number and nullptr have no common type for the
// conditional to return.
Json valgfri(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

// Makes the row used both in the list's treff and as the detail's rad. A key added, renamed or
// removed here has to be changed in both declared answer forms below, which each spell the row out
// in full.
Json radJson(const faktura::FakturaRad& r) {
    const auto& f = r.forfall;
    // Each key is written even when its value is empty: the optional ones become null, matching
    // the "?" in the forms. The customer name is the exception, since a missing one becomes a dash
    // and the form declares it as plain text. The due mark is either an object with both text and
    // colour or null as a whole.
    return Json{
        {"faktura", r.faktura},
        {"kundenavn", r.kundenavn.value_or("—")},
        {"totalsum", data::desimalJson(r.totalsum)},
        {"statusTekst", r.statusTekst},
        {"dagerTilForfall", f.dagerTilForfall ? Json(*f.dagerTilForfall) : Json(nullptr)},
        {"forfalt", f.forfalt},
        {"forfallsmerke", f.merke ? Json{{"tekst", f.merke->tekst}, {"farge", f.merke->farge}} : Json(nullptr)},
        {"flisfarge", f.flisfarge},
        {"kreditnotaOriginal", valgfri(r.kreditnotaOriginal)},
        {"kreditertAv", valgfri(r.kreditertAv)},
        {"skade", r.skade ? Json(*r.skade) : Json(nullptr)},
    };
}

}  // namespace

void fakturaListe(Register& r) {
    r.leggTilSvarform("FakturaListeListe",
                      "{antall: heltall, treff: [{faktura: Faktura, kundenavn: tekst, totalsum: tekst, statusTekst: "
                      "tekst, dagerTilForfall: heltall?, forfalt: flagg, forfallsmerke: {tekst: tekst, farge: tekst}?, "
                      "flisfarge: tekst, kreditnotaOriginal: heltall?, kreditertAv: heltall?, skade: tekst?}]}");
    r.leggTilSvarform(
        "FakturaListeDetalj",
        "{rad: {faktura: Faktura, kundenavn: tekst, totalsum: tekst, statusTekst: tekst, dagerTilForfall: heltall?, "
        "forfalt: flagg, forfallsmerke: {tekst: tekst, farge: tekst}?, flisfarge: tekst, kreditnotaOriginal: heltall?, "
        "kreditertAv: heltall?, skade: tekst?}, linjer: [{id: heltall, fakturaId: heltall, skade: tekst?, beskrivelse: "
        "tekst, antall: tekst, enhet: tekst, prisPerEnhet: tekst, mvaSats: tekst, rabattProsent: tekst, beloepEksMva: "
        "tekst}], handlinger: {rediger: flagg, bokfor: flagg, markerBetalt: flagg, krediter: flagg}, sumEksMva: tekst, "
        "sumMva: tekst}");
    // A missing search text is passed on as the empty string. The count is the one fakturaliste
    // returned and is not taken from the length of treff, so nothing here ties the two together.
    // Inside the loop r is a row, not the register, which the handler does not capture.
    r.leggTil("fakturaListe.liste", "FakturaListeListe", [](Okt& o, const Argumenter& a) {
        auto liste = faktura::fakturaliste(o.db(), o.klokke(), a.valgfriTekst("sok").value_or(""));
        Json treff = Json::array();
        for (const auto& r : liste.treff) treff.push_back(radJson(r));
        return Json{{"antall", liste.antall}, {"treff", std::move(treff)}};
    });
    // Gathers one invoice's row, lines, sums and permitted actions from a single fakturaDetalj
    // call, so the screen gets them in one answer.
    r.leggTil("fakturaListe.detalj", "FakturaListeDetalj", [](Okt& o, const Argumenter& a) {
        auto d = faktura::fakturaDetalj(o.db(), o.klokke(), a.heltall("fakturaId"));
        Json linjer = Json::array();
        for (const auto& l : d.linjer) {
            // The line's own conversion supplies its stored fields, and the net amount is then
            // added to the same object. The form lists ten fields per line, and beloepEksMva is
            // the one set here, so the assignment has to come after the conversion.
            Json j = l.linje;
            j["beloepEksMva"] = data::desimalJson(l.beloepEksMva);
            linjer.push_back(std::move(j));
        }
        // The four flags are passed on as the domain decided them. No rule about what may be
        // edited, booked, marked paid or credited is worked out in this handler.
        const auto& h = d.handlinger;
        return Json{{"rad", radJson(d.rad)},
                    {"linjer", std::move(linjer)},
                    {"sumEksMva", data::desimalJson(d.sumEksMva)},
                    {"sumMva", data::desimalJson(d.sumMva)},
                    {"handlinger",
                     {{"rediger", h.rediger},
                      {"bokfor", h.bokfor},
                      {"markerBetalt", h.markerBetalt},
                      {"krediter", h.krediter}}}};
    });
}
}  // namespace brakvo::commands
