// The quote screen's commands: the list with its key figures (after the expiry sweep) and one
// quote's detail. Sums cross as decimal text in whole kroner; the screen only lays them out.
#include "commands/Kommandoregister.h"
#include "domain/tilbud/Tilbudsliste.h"

namespace brakvo::commands {
namespace {

Json radJson(const tilbud::TilbudRad& r) {
    return Json{{"tilbud", r.tilbud},
                {"kundenavn", r.kundenavn},
                {"prosjektnavn", somValgfri(r.prosjektnavn)},
                {"statusTekst", r.statusTekst},
                {"fakturanummer", somValgfri(r.fakturanummer)}};
}

Json summerJson(const tilbud::Heltallssummer& s) {
    return Json{{"netto", data::desimalJson(s.netto)},
                {"mva", data::desimalJson(s.mva)},
                {"brutto", data::desimalJson(s.brutto)}};
}

}  // namespace

void tilbudListe(Register& r) {
    r.leggTilSvarform("TilbudListeListe",
                      "{nokkeltall: {totalt: heltall, sendt: heltall, akseptert: heltall, konverteringsrate: heltall}, "
                      "rader: [{tilbud: Tilbud, kundenavn: tekst, prosjektnavn: tekst?, statusTekst: tekst, "
                      "fakturanummer: heltall?}]}");
    r.leggTilSvarform(
        "TilbudListeDetalj",
        "{rad: {tilbud: Tilbud, kundenavn: tekst, prosjektnavn: tekst?, statusTekst: tekst, fakturanummer: heltall?}, "
        "linjer: "
        "[{id: heltall, tilbudId: heltall, sortering: heltall, beskrivelse: tekst, antall: tekst, enhet: "
        "tekst, prisPerEnhet: tekst, mvaSats: tekst, rabattProsent: tekst, netto: tekst, pris: tekst}], "
        "summer: {netto: tekst, mva: tekst, brutto: tekst}, handlinger: {markerSendt: flagg, aksepter: "
        "flagg, avslaa: flagg, konverter: flagg, rediger: flagg, slett: flagg}}");
    r.leggTil("tilbudListe.liste", "TilbudListeListe", [](Okt& o, const Argumenter&) {
        auto liste = tilbud::tilbudsliste(o.db(), o.klokke());
        Json rader = Json::array();
        for (const auto& r : liste.rader) rader.push_back(radJson(r));
        const auto& n = liste.nokkeltall;
        return Json{{"nokkeltall",
                     {{"totalt", n.totalt},
                      {"sendt", n.sendt},
                      {"akseptert", n.akseptert},
                      {"konverteringsrate", n.konverteringsrate}}},
                    {"rader", std::move(rader)}};
    });
    r.leggTil("tilbudListe.detalj", "TilbudListeDetalj", [](Okt& o, const Argumenter& a) {
        auto d = tilbud::tilbudDetalj(o.db(), o.klokke(), a.heltall("tilbudId"));
        Json linjer = Json::array();
        for (const auto& l : d.linjer) {
            Json j = l.linje;
            j["netto"] = data::desimalJson(l.netto);
            j["pris"] = data::desimalJson(l.pris);
            linjer.push_back(std::move(j));
        }
        const auto& h = d.handlinger;
        return Json{{"rad", radJson(d.rad)},
                    {"linjer", std::move(linjer)},
                    {"summer", summerJson(d.summer)},
                    {"handlinger",
                     {{"markerSendt", h.markerSendt},
                      {"aksepter", h.aksepter},
                      {"avslaa", h.avslaa},
                      {"konverter", h.konverter},
                      {"rediger", h.rediger},
                      {"slett", h.slett}}}};
    });
}

}  // namespace brakvo::commands
