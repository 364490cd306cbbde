// The invoice posting service as core commands: the invoice list, the invoice editor and the
// AI-draft panel call these, never the repositories' writes, so every posting runs whole in the core.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/faktura/FakturaBokforing.h"

namespace brakvo::commands {
namespace {

data::FakturaEndring lesEndring(const Argumenter& e) {
    data::FakturaEndring endring;
    endring.kundeId = e.valgfrittHeltall("kundeId");
    endring.fakturadato = e.tekst("fakturadato");
    endring.forfallsdato = e.tekst("forfallsdato");
    endring.deresReferanse = e.valgfriTekst("deresReferanse").value_or("");
    endring.notat = e.valgfriTekst("notat").value_or("");
    endring.prosjektId = e.valgfrittHeltall("prosjektId");
    // A missing flag means no reverse charge, as the editor leaves it out for ordinary invoices.
    endring.reverseCharge = e.valgfrittFlagg("reverseCharge").value_or(false);
    for (const auto& l : e.liste("linjer")) endring.linjer.push_back(data::fraJson<data::Fakturalinje>(l));
    return endring;
}

faktura::FakturaBokforing bokforing(Okt& o) { return faktura::FakturaBokforing(o.db(), o.klokke()); }

}  // namespace

void fakturaBokforing(Register& r) {
    r.leggTil("fakturaBokforing.bokforFaktura", "tekst",
              [](Okt& o, const Argumenter& a) { return Json(bokforing(o).bokforFaktura(a.heltall("fakturaId"))); });
    r.leggTil("fakturaBokforing.registrerInnbetaling", "tekst", [](Okt& o, const Argumenter& a) {
        const auto bankkonto = a.valgfrittHeltall("bankkonto").value_or(regler::STANDARD_BANKKONTO);
        return Json(bokforing(o).registrerInnbetaling(a.heltall("fakturaId"), bankkonto, a.valgfriTekst("dato"),
                                                      a.valgfrittFlagg("senereDatoBekreftet").value_or(false)));
    });
    r.leggTil("fakturaBokforing.redigerFaktura", "ingen", [](Okt& o, const Argumenter& a) {
        bokforing(o).redigerFaktura(a.heltall("fakturaId"), lesEndring(a.under(a.objekt("endring"))));
        return Json(nullptr);
    });
    r.leggTil("fakturaBokforing.krediterFaktura", "heltall",
              [](Okt& o, const Argumenter& a) { return Json(bokforing(o).krediterFaktura(a.heltall("fakturaId"))); });
}

}  // namespace brakvo::commands
