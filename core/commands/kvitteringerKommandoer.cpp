// Reading a receipt for the voucher entry form: the reading starts on a worker thread and the
// form polls it; once the text is there the core reads the fields, suggests the account and
// fills the form's empty lines. Also the repair's account suggestions for lines without one.
#include "commands/Kommandoregister.h"
#include "commands/Skjemalinjer.h"
#include "data/poster/JsonVerdier.h"
#include "domain/bilag/Kvitteringsutfylling.h"
#include "receipts/Kvitteringstolk.h"
#include "receipts/LaerteLeverandorer.h"

namespace brakvo::commands {
namespace {

Json tolkningJson(const receipts::Tolkning& t) {
    return {{"raTekst", t.raTekst},
            {"beloep", valgfriDesimal(t.beloep)},
            {"nettoBeloep", valgfriDesimal(t.nettoBeloep)},
            {"dato", somValgfri(t.dato)},
            {"leverandor", somValgfri(t.leverandor)},
            {"kontoForslag",
             {{"kontoNummer", t.kontoForslag.kontoNummer},
              {"grunn", t.kontoForslag.grunn},
              {"konfidens", t.kontoForslag.konfidens}}},
            {"forelaagteKonto", somValgfri(t.forelaagteKonto)},
            {"mva",
             t.mva ? Json{{"beloep", t.mva->beloep.tekst()}, {"prosent", somValgfri(t.mva->prosent)}} : Json(nullptr)},
            {"valuta", t.valuta ? Json{{"kode", t.valuta->kode},
                                       {"beloep", t.valuta->beloep.tekst()},
                                       {"funnetSom", t.valuta->funnetSom}}
                                : Json(nullptr)},
            {"konfidens", t.konfidens}};
}

std::vector<bilag::Skjemalinje> linjer(const Argumenter& a) {
    if (!a.har("linjer")) return {};
    return lesSkjemalinjer(a, a.liste("linjer"));
}

}  // namespace

void kvitteringer(Register& r) {
    r.leggTilSvarform(
        "KvitteringerStatus",
        "{ferdig: flagg, fremdrift: {steg: tekst, side: heltall, sider: heltall, prosent: heltall}} | {ferdig: flagg, "
        "tolkning: {raTekst: tekst, beloep: tekst?, nettoBeloep: tekst?, dato: tekst?, leverandor: tekst?, "
        "kontoForslag: {kontoNummer: heltall, grunn: tekst, konfidens: heltall}, forelaagteKonto: heltall?, mva: "
        "{beloep: tekst, prosent: heltall?}?, valuta: {kode: tekst, beloep: tekst, funnetSom: tekst}?, konfidens: "
        "heltall}, linjer: [{kontoId: heltall?, debet: tekst?, kredit: tekst?, mvaKode: heltall?}], status: tekst}");
    r.leggTil("kvitteringer.les", "{jobbId: heltall}", [](Okt& o, const Argumenter& a) {
        auto data = data::bytesFraJson(a.raa().value("data", Json()), "data");
        const auto id = o.kontekst().lesejobber().start(a.valgfriTekst("filnavn").value_or(""),
                                                        a.valgfriTekst("mimeType").value_or(""), std::move(data));
        return Json{{"jobbId", id}};
    });
    // The form was closed or given another file: the reading is stopped and its core freed.
    r.leggTil("kvitteringer.avbryt", "{*: {}}", [](Okt& o, const Argumenter& a) {
        o.kontekst().lesejobber().avbryt(a.heltall("jobbId"));
        return Json::object();
    });
    // While the reading runs: its progress. When it is done: the fields, and the form's lines (as
    // the page sends them with each poll) filled from them.
    r.leggTil("kvitteringer.status", "KvitteringerStatus", [](Okt& o, const Argumenter& a) {
        const auto status = o.kontekst().lesejobber().status(a.heltall("jobbId"));
        if (!status) throw grunn::BrakvoFeil("Fant ikke lesingen av kvitteringen. Slipp filen på nytt.", "ikke_funnet");
        if (!status->ferdig)
            return Json{{"ferdig", false},
                        {"fremdrift",
                         {{"steg", status->fremdrift.steg},
                          {"side", status->fremdrift.side},
                          {"sider", status->fremdrift.sider},
                          {"prosent", status->fremdrift.prosent}}}};
        if (status->feil) throw receipts::KvitteringFeil(*status->feil);
        const auto tolkning =
            receipts::tolkKvitteringTekst(*status->tekst, o.klokke().iDagUtc(), [&](const std::string& navn) {
                const auto id = receipts::laertKontoFor(o.kontekst().lager(), navn);
                return id ? bilag::kontoNummerForId(o.db(), *id) : std::nullopt;
            });
        const auto utfylling = bilag::fyllFraKvittering(o.db(), tolkning, linjer(a));
        return Json{{"ferdig", true},
                    {"tolkning", tolkningJson(tolkning)},
                    {"linjer", skjemalinjerJson(utfylling.linjer)},
                    {"status", utfylling.status}};
    });
    r.leggTil("kvitteringer.forslagHerreloese", "{*: heltall}",
              [](Okt& o, const Argumenter&) { return perId(bilag::forslagForHerreloese(o.db(), o.klokke())); });
}

}  // namespace brakvo::commands
