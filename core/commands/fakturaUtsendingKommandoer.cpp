// The invoice detail's ways out: the PDF (bytes as base64 with its file name), the e-mail
// dialog's opening values, sending through the relay, and preparing a message for the
// desktop's mail program.
#include "app/Skrivetilgang.h"
#include "app/ForberedtKjoring.h"
#include "commands/DataArgumenter.h"
#include "data/Bytekonvertering.h"
#include "data/Database.h"
#include "domain/faktura/FakturaUtsending.h"
#include "grunn/Tempfil.h"

namespace brakvo::kommandoer {
namespace {

faktura::EpostMelding melding(const Argumenter& a) { return {a.tekst("til"), a.tekst("emne"), a.tekst("tekst")}; }

const bool registrert = [] {
    registrer("fakturaUtsending.genererFakturaPDF", [](const Argumenter& a) {
        auto d = faktura::fakturaDokument(data::getDb(), a.heltall("fakturaId"));
        return Json{{"filnavn", d.filnavn}, {"pdfBase64", data::uint8ToBase64(db::Blob(d.pdf.begin(), d.pdf.end()))}};
    });
    registrer("fakturaUtsending.dokumentFilnavn", [](const Argumenter& a) -> Json {
        return faktura::dokumentFilnavn(data::getDb(), a.heltall("fakturaId"));
    });
    // The page picked the path in the save dialog; the write scope is checked here again.
    registrer("fakturaUtsending.lagrePdf", [](const Argumenter& a) {
        const std::string sti = a.tekst("sti");
        app::kontrollerSkrivesti(sti);
        faktura::lagrePdf(data::getDb(), a.heltall("fakturaId"), sti);
        return Json{{"sti", sti}};
    });
    registrer("fakturaUtsending.epostUtkast", [](const Argumenter& a) {
        auto u = faktura::epostUtkast(data::getDb(), a.heltall("fakturaId"));
        return Json{{"til", u.til},           {"emne", u.emne},           {"tekst", u.tekst},
                    {"filnavn", u.filnavn},   {"kundenavn", u.kundenavn}, {"beloep", u.beloep}};
    });
    registrer("fakturaUtsending.sendFakturaEpost", [](const Argumenter& a) {
        auto konfig = net::leverandorKonfig(data::LokalLagring::standard());
        if (!konfig)
            throw BrakvoFeil("Leverandørtjenesten er ikke satt opp: adresse og tilgangsnøkkel mangler.",
                             "ikke_konfigurert");
        auto tid = faktura::sendFakturaEpost(data::getDb(), a.heltall("fakturaId"), melding(a), *konfig);
        return Json{{"epostSendtTidspunkt", tid}};
    });
    // Writes the PDF into the run's private temporary folder and answers with the mail program and
    // its arguments, which the host's shell service then runs once (it runs nothing else).
    registrer("fakturaUtsending.forberedEpostklient", [](const Argumenter& a) {
        auto e = faktura::forberedEpostklient(data::getDb(), a.heltall("fakturaId"), melding(a), tempfil::privatMappe());
        app::forberedKjoring(e.kommando);
        return Json{{"program", e.kommando.front()},
                    {"argumenter", std::vector<std::string>(e.kommando.begin() + 1, e.kommando.end())},
                    {"sti", e.vedleggSti}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
