// The posting services as core commands: the invoice list, the invoice editor and the AI-draft
// panel call these, never the repositories' writes, so every posting runs whole in the core.
#include "commands/Kommandoregister.h"
#include "data/Database.h"
#include "data/poster/Felter.h"
#include "domain/faktura/FakturaBokforing.h"
#include "domain/kjorebok/KjoringBokforing.h"

namespace brakvo::kommandoer {

namespace {

data::FakturaEndring lesEndring(const Json& j) {
    Argumenter e(j, "fakturaBokforing.redigerFaktura");
    data::FakturaEndring endring;
    endring.kundeId = e.valgfrittHeltall("kundeId");
    endring.fakturadato = e.tekst("fakturadato");
    endring.forfallsdato = e.tekst("forfallsdato");
    endring.deresReferanse = e.valgfriTekst("deresReferanse").value_or("");
    endring.notat = e.valgfriTekst("notat").value_or("");
    endring.prosjektId = e.valgfrittHeltall("prosjektId");
    // A missing flag means no reverse charge, as the editor leaves it out for ordinary invoices.
    endring.reverseCharge = j.contains("reverseCharge") && !j["reverseCharge"].is_null() && e.flagg("reverseCharge");
    for (const auto& l : e.liste("linjer")) endring.linjer.push_back(data::fraJson<data::Fakturalinje>(l));
    return endring;
}

Registrering bokforFaktura("fakturaBokforing.bokforFaktura", [](const Json& a) {
    Argumenter arg(a, "fakturaBokforing.bokforFaktura");
    return Json(FakturaBokforing(data::getDb()).bokforFaktura(arg.heltall("fakturaId")));
});

Registrering registrerInnbetaling("fakturaBokforing.registrerInnbetaling", [](const Json& a) {
    Argumenter arg(a, "fakturaBokforing.registrerInnbetaling");
    const auto bankkonto = arg.valgfrittHeltall("bankkonto").value_or(regler::STANDARD_BANKKONTO);
    return Json(FakturaBokforing(data::getDb()).registrerInnbetaling(arg.heltall("fakturaId"), bankkonto));
});

Registrering redigerFaktura("fakturaBokforing.redigerFaktura", [](const Json& a) {
    Argumenter arg(a, "fakturaBokforing.redigerFaktura");
    FakturaBokforing(data::getDb()).redigerFaktura(arg.heltall("fakturaId"), lesEndring(arg.objekt("endring")));
    return Json(nullptr);
});

Registrering krediterFaktura("fakturaBokforing.krediterFaktura", [](const Json& a) {
    Argumenter arg(a, "fakturaBokforing.krediterFaktura");
    return Json(FakturaBokforing(data::getDb()).krediterFaktura(arg.heltall("fakturaId")));
});

Registrering bokforKjoring("kjoringBokforing.bokforKjoring", [](const Json& a) {
    Argumenter arg(a, "kjoringBokforing.bokforKjoring");
    return Json(KjoringBokforing(data::getDb()).bokforKjoring(arg.heltall("kjoringId")));
});

}  // namespace

}  // namespace brakvo::kommandoer
