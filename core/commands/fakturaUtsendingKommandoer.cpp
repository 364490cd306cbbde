// The invoice detail's ways out: the PDF (bytes as base64 with its file name), the e-mail
// dialog's opening values, sending through the relay, and preparing a message for the
// desktop's mail program.
#include "app/Stitekst.h"
#include "app/Skrivetilgang.h"
#include "commands/Kommandoregister.h"
#include "data/poster/Bytekonvertering.h"
#include "domain/faktura/FakturaUtsending.h"
#include "grunn/Tempfil.h"

namespace brakvo::commands {
namespace {

faktura::EpostMelding melding(const Argumenter& a) { return {a.tekst("til"), a.tekst("emne"), a.tekst("tekst")}; }

}  // namespace

void fakturaUtsending(Register& r) {
    r.leggTilSvarform("EpostUtkast",
                      "{til: tekst, emne: tekst, tekst: tekst, filnavn: tekst, kundenavn: tekst, beloep: tekst}");
    r.leggTil("fakturaUtsending.genererFakturaPDF", "{filnavn: tekst, pdfBase64: tekst}",
              [](Okt& o, const Argumenter& a) {
                  auto d = faktura::fakturaDokument(o.db(), o.klokke(), a.heltall("fakturaId"));
                  return Json{{"filnavn", d.filnavn},
                              {"pdfBase64", data::uint8ToBase64(db::Blob(d.pdf.begin(), d.pdf.end()))}};
              });
    r.leggTil("fakturaUtsending.dokumentFilnavn", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        return faktura::dokumentFilnavn(o.db(), o.klokke(), a.heltall("fakturaId"));
    });
    // The page picked the path in the save dialog; the write scope is checked here again.
    r.leggTil("fakturaUtsending.lagrePdf", "{sti: tekst}", [](Okt& o, const Argumenter& a) {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        faktura::lagrePdf(o.db(), o.klokke(), a.heltall("fakturaId"), sti);
        return Json{{"sti", sti}};
    });
    r.leggTil("fakturaUtsending.epostUtkast", "EpostUtkast", [](Okt& o, const Argumenter& a) {
        auto u = faktura::epostUtkast(o.db(), o.klokke(), a.heltall("fakturaId"));
        return Json{{"til", u.til},         {"emne", u.emne},           {"tekst", u.tekst},
                    {"filnavn", u.filnavn}, {"kundenavn", u.kundenavn}, {"beloep", u.beloep}};
    });
    r.leggTil("fakturaUtsending.sendFakturaEpost", "{epostSendtTidspunkt: tekst}", [](Okt& o, const Argumenter& a) {
        // The arguments first, so a malformed call is told so whether or not the service is set up.
        const auto fakturaId = a.heltall("fakturaId");
        const auto epost = melding(a);
        auto konfig = net::leverandorKonfig(o.kontekst().adresser(), o.kontekst().innstilling());
        if (!konfig)
            throw grunn::BrakvoFeil("Leverandørtjenesten er ikke satt opp: adresse og tilgangsnøkkel mangler.",
                                    "ikke_konfigurert");
        auto tid = faktura::sendFakturaEpost(o.db(), o.klokke(), fakturaId, epost, *konfig);
        return Json{{"epostSendtTidspunkt", tid}};
    });
    // Writes the PDF into the run's private temporary folder and answers with the mail program and
    // its arguments, which the host's shell service then runs once (it runs nothing else).
    r.leggTil("fakturaUtsending.forberedEpostklient", "{program: tekst, argumenter: [tekst], sti: tekst}",
              [](Okt& o, const Argumenter& a) {
                  auto e = faktura::forberedEpostklient(o.db(), o.klokke(), a.heltall("fakturaId"), melding(a),
                                                        grunn::tempfil::privatMappe());
                  o.kontekst().forberedteKjoringer().forbered(e.kommando);
                  return Json{{"program", e.kommando.front()},
                              {"argumenter", std::vector<std::string>(e.kommando.begin() + 1, e.kommando.end())},
                              {"sti", e.vedleggSti}};
              });
}
}  // namespace brakvo::commands
