// The sales-side repository commands as the bridge runs them: camelCase JSON with decimals as
// text, the number written in the reply, and the screens' guards as {feil, kode}.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/Kommandoregister.h"
#include "data/poster/Bytekonvertering.h"
#include "receipts/PdfTekst.h"
#include "grunn/Klokke.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

// Runs the sales commands for customers, invoices, quotes and recurring templates by name, with
// JSON in and JSON out, as a page would. The helpers create a customer and build an invoice line;
// ok returns the reply of a call that must succeed, and feil the error object of one that must be
// refused. State lives in the database behind the fixture, so within a test each call builds on
// the ones before it: a quote must be accepted before it is converted, and a template's next date
// moves with each invoice generated. Expected numbers such as 1001 rely on each test starting with
// no invoices or customers.
class SalgKommandoTest : public test::KommandoTest {
protected:
    std::int64_t kunde(const char* navn = "Kunde AS") {
        return ok("kundeDb.opprett", {{"kunde", {{"navn", navn}}}})["id"].get<std::int64_t>();
    }
    // The quantity is fixed at 2 and the VAT rate at 25, so only text and price vary. The price is
    // a Json value so that a test can send it as text or as a number.
    static Json linje(const char* tekst, Json pris) {
        return {{"beskrivelse", tekst}, {"antall", "2"}, {"enhet", "t"}, {"prisPerEnhet", pris}, {"mvaSats", "25"}};
    }
};

// The payload claims a number, a sent status and a voucher number on purpose. None of them may be
// taken from the page: a new invoice gets its number from the core, starts as a draft and has no
// voucher.
TEST_F(SalgKommandoTest, InvoiceFromThePageIsADraftWithTheNumberItGot) {
    const auto k = kunde();
    auto svar = ok("fakturaDb.opprett", {{"faktura",
                                          {{"nummer", 77},
                                           {"kundeId", k},
                                           {"fakturadato", "2026-03-10"},
                                           {"forfallsdato", "2026-03-24"},
                                           {"status", "sendt"},
                                           {"bilagsnummer", "1-2026"},
                                           {"reverseCharge", false},
                                           {"linjer", {linje("Arbeid", "1250.50"), linje("Reise", 300)}}}}});
    // The 77 that was sent is ignored; the first invoice gets 1001.
    EXPECT_EQ(svar["nummer"], 1001);
    auto f = ok("fakturaDb.finn", {{"id", svar["id"]}});
    EXPECT_EQ(f["status"], "kladd");
    EXPECT_TRUE(f["bilagsnummer"].is_null());
    EXPECT_EQ(f["kundeId"], k);
    auto linjer = ok("fakturaDb.linjer", {{"fakturaId", svar["id"]}});
    ASSERT_EQ(linjer.size(), 2u);
    // Decimals are compared by their text, so the form matters: "1250.50" comes back as "1250.5"
    // without the trailing zero, and the JSON number 300 comes back as the text "300".
    EXPECT_EQ(linjer[0]["prisPerEnhet"], "1250.5");
    EXPECT_EQ(linjer[1]["prisPerEnhet"], "300");
    // JSON object keys are text, so the invoice id has to be turned into a string to find its
    // lines.
    auto perFaktura = ok("fakturaDb.linjerPerFaktura");
    EXPECT_EQ(perFaktura[std::to_string(svar["id"].get<std::int64_t>())].size(), 2u);
    EXPECT_EQ(ok("fakturaDb.nesteFakturanummer"), 1002);

    // The first case has a usable line but no customer. The second has a customer, but one line is
    // priced at 0 and the other has a blank description, so no valid line remains. Both get the
    // same message.
    for (const Json& ugyldig :
         {Json{{"fakturadato", "2026-03-10"}, {"forfallsdato", "2026-03-24"}, {"linjer", {linje("A", "1")}}},
          Json{{"kundeId", k},
               {"fakturadato", "2026-03-10"},
               {"forfallsdato", "2026-03-24"},
               {"linjer", {linje("A", "0"), linje(" ", "5")}}}})
        EXPECT_EQ(feil("fakturaDb.opprett", {{"faktura", ugyldig}})["feil"],
                  "Velg kunde og legg til minst én gyldig linje.");
    // Dates are accepted as year-month-day only. The day-first form is refused, and the message
    // quotes the text as it was sent.
    auto bad = feil("fakturaDb.opprett", {{"faktura",
                                           {{"kundeId", k},
                                            {"fakturadato", "10.03.2026"},
                                            {"forfallsdato", "2026-03-24"},
                                            {"linjer", {linje("A", "1")}}}}});
    EXPECT_EQ(bad["feil"], "Ugyldig dato: \"10.03.2026\".");
    EXPECT_EQ(bad["kode"], "ugyldig_dato");
}

TEST_F(SalgKommandoTest, BookedInvoicesAreNotEditedOrDeletedDirectly) {
    const auto k = kunde();
    auto id = ok("fakturaDb.opprett", {{"faktura",
                                        {{"kundeId", k},
                                         {"fakturadato", "2026-03-10"},
                                         {"forfallsdato", "2026-03-24"},
                                         {"linjer", {linje("A", "1")}}}}})["id"];
    // The same change is sent twice, once while the invoice is a draft and once after it is
    // booked. With identical input, only the invoice's state can explain the different answers.
    const Json endring = {{"id", id},
                          {"endring",
                           {{"kundeId", k},
                            {"fakturadato", "2026-03-11"},
                            {"forfallsdato", "2026-03-25"},
                            {"deresReferanse", "PO-1"},
                            {"notat", ""},
                            {"linjer", {linje("Ny", "10")}}}}};
    ok("fakturaDb.oppdater", endring);
    EXPECT_EQ(ok("fakturaDb.finn", {{"id", id}})["deresReferanse"], "PO-1");
    (*kontekst.database().leie()).kjor("UPDATE faktura SET status = 'sendt', bilagsnummer = '4-2026'");
    // The row was set to sent with a voucher number directly in SQL, which gives the booked state
    // without a chart of accounts or a real posting.
    auto svar = feil("fakturaDb.oppdater", endring);
    EXPECT_EQ(svar["feil"], "Fakturaen er bokført. Endringer lagres ved å rebokføre den.");
    EXPECT_EQ(svar["kode"], "allerede_bokfort");
    EXPECT_EQ(feil("fakturaDb.slett", {{"id", id}})["kode"], "allerede_bokfort");
    // The refused delete left the invoice in place, and a sent invoice counts among the open ones.
    EXPECT_EQ(ok("fakturaDb.aapne").size(), 1u);
}

TEST_F(SalgKommandoTest, CustomerCommandsCheckTheEditorsRulesAndGuardQuotes) {
    // As with invoices, the number 5 from the page is dropped and the core assigns 1001.
    auto a = ok("kundeDb.opprett", {{"kunde", {{"navn", "A"}, {"nummer", 5}}}});
    EXPECT_EQ(a["nummer"], 1001);
    EXPECT_EQ(feil("kundeDb.opprett", {{"kunde", {{"navn", " "}}}})["feil"], "Navn er påkrevd.");
    // 2.5 lies inside 1 to 90 but is not a whole number. It must be refused rather than cut down
    // to 2.
    EXPECT_EQ(feil("kundeDb.opprett", {{"kunde", {{"navn", "B"}, {"betalingsfristDager", 2.5}}}})["feil"],
              "Betalingsfrist må være et helt antall dager mellom 1 og 90.");
    // The update takes the whole customer record, so the test reads it, changes one field and
    // sends everything back, as an editor would.
    auto k = ok("kundeDb.finn", {{"id", a["id"]}});
    k["epost"] = "post@a.no";
    ok("kundeDb.oppdater", {{"kunde", k}});
    EXPECT_EQ(ok("kundeDb.alle")[0]["epost"], "post@a.no");

    // A draft is enough to block deletion of the customer; the quote need not have been sent or
    // accepted.
    ok("tilbudDb.opprett", {{"tilbud",
                             {{"kundeId", a["id"]},
                              {"tittel", "T"},
                              {"dato", "2026-03-10"},
                              {"gyldigTil", "2026-04-10"},
                              {"status", "kladd"},
                              {"linjer", {linje("Arbeid", "100")}}}}});
    auto svar = feil("kundeDb.slett", {{"id", a["id"]}});
    EXPECT_EQ(svar["feil"], "Kunden har tilbud og kan ikke slettes. Slett tilbudene først.");
    EXPECT_EQ(svar["kode"], "har_tilbud");
}

TEST_F(SalgKommandoTest, QuoteCommandsOrderLinesReplaceUnderTheSameNumberAndConvert) {
    const auto k = kunde();
    // One price is text and the other a number, and the optional project is null. The object is
    // kept as the base for the replacement further down.
    const Json tilbud = {
        {"kundeId", k},      {"prosjektId", nullptr}, {"tittel", "Bad"},
        {"beskrivelse", ""}, {"dato", "2026-03-10"},  {"gyldigTil", "2026-04-10"},
        {"status", "kladd"}, {"notat", ""},           {"linjer", {linje("A", "99.99"), linje("B", 10)}}};
    auto laget = ok("tilbudDb.opprett", {{"tilbud", tilbud}});
    EXPECT_EQ(laget["nummer"], 1);
    auto linjer = ok("tilbudDb.linjer", {{"tilbudId", laget["id"]}});
    // The sort value is the line's position in the array that was sent, counted from 0.
    EXPECT_EQ(linjer[0]["sortering"], 0);
    EXPECT_EQ(linjer[1]["sortering"], 1);
    EXPECT_EQ(linjer[0]["prisPerEnhet"], "99.99");

    ok("tilbudDb.oppdaterStatus", {{"id", laget["id"]}, {"status", "sendt"}});
    // The converted status cannot be set by hand. It would mark a quote as invoiced with no
    // invoice behind it, so only the conversion command may lead there.
    EXPECT_EQ(feil("tilbudDb.oppdaterStatus", {{"id", laget["id"]}, {"status", "konvertert"}})["kode"],
              "ugyldig_status");
    Json endret = tilbud;
    endret["tittel"] = "Bad og vaskerom";
    endret["status"] = "akseptert";
    // Replacing writes a new row and removes the old one, while the quote number stays 1. The old
    // id then finds nothing, so callers must continue with the id in this reply. The accepted
    // status in the payload is stored too, and the conversion below depends on it.
    auto ny = ok("tilbudDb.erstatt", {{"id", laget["id"]}, {"tilbud", endret}});
    EXPECT_EQ(ny["nummer"], 1);
    EXPECT_TRUE(ok("tilbudDb.hent", {{"id", laget["id"]}}).is_null());

    auto fakturaId = ok("tilbudDb.konverterTilFaktura", {{"id", ny["id"]}});
    auto f = ok("fakturaDb.finn", {{"id", fakturaId}});
    // The invoice keeps its trail back to the quote: the title becomes the note and the quote
    // number goes into the reference.
    EXPECT_EQ(f["notat"], "Bad og vaskerom");
    EXPECT_EQ(f["vaarReferanse"], "Tilbud 1");
    // A second conversion would bill the same work twice, so the quote accepts only one.
    EXPECT_EQ(feil("tilbudDb.konverterTilFaktura", {{"id", ny["id"]}})["feil"], "Tilbudet er allerede konvertert");
    EXPECT_EQ(feil("tilbudDb.slett", {{"id", ny["id"]}})["feil"],
              "Konverterte tilbud kan ikke slettes. Krediter fakturaen først.");
    // The sweep returns how many quotes it expired. The only one left is converted, so its
    // valid-until date must not move it to expired, however late the test is run.
    EXPECT_EQ(ok("tilbudDb.markerUtlopte"), 0);
}

TEST_F(SalgKommandoTest, TemplateSaveChecksTheEditorsRulesAndRewritesLinesWithTheFields) {
    const auto k = kunde();
    const Json mal = {{"kundeId", k},
                      {"navn", "Retainer"},
                      {"frekvens", "manedlig"},
                      {"startDato", "2026-01-01"},
                      {"nesteDato", "2026-04-01"},
                      {"aktiv", true},
                      {"linjer", {linje("Drift", "5000")}}};
    auto id = ok("gjentakendeFakturaDb.opprett", {{"mal", mal}});
    // A template without lines would generate empty invoices, so it is refused when saved.
    Json utenLinjer = mal;
    utenLinjer["linjer"] = Json::array();
    EXPECT_EQ(feil("gjentakendeFakturaDb.opprett", {{"mal", utenLinjer}})["feil"], "Legg til minst én linje");

    // The fields are a partial change: those not named keep their values. The lines are different,
    // since the list sent replaces the whole stored list, and rekkefolge is numbered again from 0.
    ok("gjentakendeFakturaDb.oppdater", {{"id", id},
                                         {"endringer", {{"navn", "Retainer 2"}, {"sluttDato", "2026-12-31"}}},
                                         {"linjer", {linje("Drift", "5500"), linje("Lisens", "200")}}});
    auto linjer = ok("gjentakendeFakturaDb.linjer", {{"malId", id}});
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[1]["rekkefolge"], 1);
    EXPECT_EQ(linjer[0]["prisPerEnhet"], "5500");

    // The name is valid but the line is blank. The refusal must stop both parts, so the stored
    // name stays "Retainer 2" and both earlier lines remain. If the fields were written before the
    // lines were checked, the name would already read "Endret".
    auto svar = feil("gjentakendeFakturaDb.oppdater",
                     {{"id", id}, {"endringer", {{"navn", "Endret"}}}, {"linjer", {linje(" ", "1")}}});
    EXPECT_EQ(svar["feil"], "Linje 1 mangler beskrivelse");
    auto lagret = ok("gjentakendeFakturaDb.finn", {{"id", id}});
    EXPECT_EQ(lagret["navn"], "Retainer 2");
    EXPECT_EQ(lagret["sluttDato"], "2026-12-31");
    EXPECT_EQ(ok("gjentakendeFakturaDb.linjer", {{"malId", id}}).size(), 2u);

    // Here null and absent mean different things: an end date sent as null is cleared, while a
    // field left out is kept. A required field such as the name cannot be cleared this way, and
    // null for it is an invalid argument.
    ok("gjentakendeFakturaDb.oppdater", {{"id", id}, {"endringer", {{"sluttDato", nullptr}, {"aktiv", false}}}});
    lagret = ok("gjentakendeFakturaDb.finn", {{"id", id}});
    EXPECT_TRUE(lagret["sluttDato"].is_null());
    EXPECT_EQ(lagret["aktiv"], false);
    // A template switched off drops out of the active list but can still be found by id.
    EXPECT_EQ(ok("gjentakendeFakturaDb.aktive").size(), 0u);
    EXPECT_EQ(feil("gjentakendeFakturaDb.oppdater", {{"id", id}, {"endringer", {{"navn", nullptr}}}})["kode"],
              "ugyldig_argument");
    ok("gjentakendeFakturaDb.slett", {{"id", id}});
    EXPECT_TRUE(ok("gjentakendeFakturaDb.alle").empty());
}

}  // namespace

namespace {

// The quote and template screens' commands: lines with empty fields as null, the list after the
// sweep, the status life kept on the repository's own commands, one generation per date shown.
TEST_F(SalgKommandoTest, QuoteAndTemplateScreensSaveStepConvertAndGenerateOnce) {
    const auto k = kunde("Kari Bygg AS");
    // This is a line as a form sends it when only the text and price are filled in: quantity and
    // discount are null and the unit is empty.
    const Json tomLinje = {{"beskrivelse", "Fliser"}, {"antall", nullptr}, {"enhet", ""},
                           {"prisPerEnhet", "99.99"}, {"mvaSats", "25"},   {"rabattProsent", nullptr}};
    auto lagret = ok("tilbudRedigering.lagre", {{"tilbudId", nullptr},
                                                {"kundeId", k},
                                                {"tittel", "Bad"},
                                                {"dato", "2026-03-10"},
                                                {"gyldigTil", ""},
                                                {"markerSendt", false},
                                                {"linjer", {tomLinje}}});
    // A null quantity counts as 1, so the gross is 99.99 plus 25 %, which is 124.9875. The reply
    // gives 125, not 124.99.
    EXPECT_EQ(ok("tilbudRedigering.beregn", {{"linjer", {tomLinje}}})["brutto"], "125");
    auto liste = ok("tilbudListe.liste");
    EXPECT_EQ(liste["rader"][0]["kundenavn"], "Kari Bygg AS");
    EXPECT_EQ(liste["rader"][0]["tilbud"]["status"], "kladd");  // no valid-until date: never expires
    auto linjer = ok("tilbudDb.linjer", {{"tilbudId", lagret["id"]}});
    // The defaults are written to the stored line, not only used in the calculation: quantity 1
    // and unit "stk".
    EXPECT_EQ(linjer[0]["antall"], "1");
    EXPECT_EQ(linjer[0]["enhet"], "stk");

    // A draft cannot skip ahead to an invoice; it has to be accepted first.
    EXPECT_EQ(feil("tilbudDb.konverterTilFaktura", {{"id", lagret["id"]}})["kode"], "ikke_akseptert");
    // A rejected quote is at the end of its life, so accepting it afterwards is refused.
    ok("tilbudDb.oppdaterStatus", {{"id", lagret["id"]}, {"status", "avslatt"}});
    EXPECT_EQ(feil("tilbudDb.oppdaterStatus", {{"id", lagret["id"]}, {"status", "akseptert"}})["kode"],
              "ugyldig_status");

    // The start date lies years back, so the template is due whatever day the test runs. The empty
    // end date sets no end, and the missing payment days are stored as 1.
    const auto mal = ok("gjentakendeFaktura.lagre", {{"malId", nullptr},
                                                     {"kundeId", k},
                                                     {"navn", "Drift"},
                                                     {"frekvens", "kvartalsvis"},
                                                     {"startDato", "2020-01-31"},
                                                     {"sluttDato", ""},
                                                     {"nesteDato", "2020-01-31"},
                                                     {"forfallsdager", nullptr},
                                                     {"linjer", {tomLinje}}});
    auto kort = ok("gjentakendeFaktura.liste")[0];
    EXPECT_TRUE(kort["genererbar"]);
    EXPECT_EQ(kort["mal"]["forfallsdager"], 1);
    // The caller passes the date shown on the card. The first call makes the invoice and moves the
    // date on one quarter, from 2020-01-31 to 2020-04-30 because April has 30 days. The second
    // call still carries the old date, no longer matches and is refused, so a double click gives
    // one invoice.
    ok("gjentakendeFaktura.genererFakturaFraMal", {{"malId", mal}, {"nesteDato", "2020-01-31"}});
    EXPECT_EQ(feil("gjentakendeFaktura.genererFakturaFraMal", {{"malId", mal}, {"nesteDato", "2020-01-31"}})["kode"],
              "GjentakendeFakturaFeil");
    EXPECT_EQ(ok("gjentakendeFaktura.liste")[0]["mal"]["nesteDato"], "2020-04-30");
    EXPECT_EQ(ok("fakturaDb.alle").size(), 1u);
}

// "Ble faktura" counts the quotes that became an invoice, and the conversion names the invoice
// by its number; accepting alone, or an invoice deleted since, does not count.
TEST_F(SalgKommandoTest, AQuoteBecomesAnInvoiceOnlyWhileThatInvoiceExistsAndIsNamedByItsNumber) {
    const auto k = kunde("Kari Bygg AS");
    // Saves a quote and accepts it, the state the conversion requires, and returns its id.
    auto nyttTilbud = [&](const char* tittel) {
        const auto id = ok("tilbudRedigering.lagre", {{"tilbudId", nullptr},
                                                      {"kundeId", k},
                                                      {"tittel", tittel},
                                                      {"dato", "2026-03-10"},
                                                      {"gyldigTil", ""},
                                                      {"markerSendt", false},
                                                      {"linjer", {linje("Fliser", "100")}}})["id"];
        ok("tilbudDb.oppdaterStatus", {{"id", id}, {"status", "akseptert"}});
        return id;
    };
    // Two accepted quotes are made but only the first is converted, so the rate has a base of two:
    // 1 of 2 is 50.
    const auto bad = nyttTilbud("Bad");
    nyttTilbud("Kjøkken");
    // The rate is fetched anew on each call, so the same check can be repeated after every step.
    auto rate = [&] { return ok("tilbudListe.liste")["nokkeltall"]["konverteringsrate"]; };
    EXPECT_EQ(rate(), 0) << "accepted, not yet an invoice";

    const auto fakturaId = ok("tilbudDb.konverterTilFaktura", {{"id", bad}}).get<std::int64_t>();
    const auto nummer = ok("fakturaDb.finn", {{"id", fakturaId}})["nummer"].get<std::int64_t>();
    // If the id and the number happened to be equal, a reply that showed the id by mistake would
    // pass the check below. This stops the test in that case.
    ASSERT_NE(nummer, fakturaId);
    EXPECT_EQ(rate(), 50);
    EXPECT_EQ(ok("tilbudListe.detalj", {{"tilbudId", bad}})["rad"]["fakturanummer"], nummer);

    // The converted invoice is still a draft and may therefore be deleted. The quote's rate and
    // invoice number must follow the invoice that exists, not a mark left on the quote.
    ok("fakturaDb.slett", {{"id", fakturaId}});
    EXPECT_EQ(rate(), 0) << "the invoice it became is gone";
    EXPECT_EQ(ok("tilbudListe.detalj", {{"tilbudId", bad}})["rad"]["fakturanummer"], nullptr);
}

// A monthly template keeps its own day, clamped per month, and its card counts the invoices that
// left the drafts, not the drafts it made.
TEST_F(SalgKommandoTest, AMonthlyTemplateKeepsItsDayAndItsCardCountsSentInvoicesOnly) {
    ok("seed.seedHvisTom");  // the chart the booking posts to
    const auto k = kunde("Kari Bygg AS");
    const auto mal = ok("gjentakendeFaktura.lagre", {{"malId", nullptr},
                                                     {"kundeId", k},
                                                     {"navn", "Drift"},
                                                     {"frekvens", "manedlig"},
                                                     {"startDato", "2026-01-31"},
                                                     {"sluttDato", ""},
                                                     {"nesteDato", "2026-01-31"},
                                                     {"forfallsdager", 14},
                                                     {"linjer", {linje("Drift", "1000")}}});
    std::vector<std::string> datoer;
    std::vector<std::int64_t> fakturaer;
    // Each round reads the next date from the card and sends it back, because a generation with an
    // outdated date is refused. The third date is read after the loop without making an invoice.
    for (int i = 0; i < 2; ++i) {
        const auto neste = ok("gjentakendeFaktura.liste")[0]["mal"]["nesteDato"];
        fakturaer.push_back(ok("gjentakendeFaktura.genererFakturaFraMal", {{"malId", mal}, {"nesteDato", neste}}));
        datoer.push_back(ok("fakturaDb.finn", {{"id", fakturaer.back()}})["fakturadato"]);
    }
    datoer.push_back(ok("gjentakendeFaktura.liste")[0]["mal"]["nesteDato"]);
    // The day comes from the template's own 31st, not from the previous invoice. January 31 is
    // clamped to February 28, but March goes back to 31; stepping a month from the clamped date
    // would give March 28 and stay there.
    EXPECT_EQ(datoer, (std::vector<std::string>{"2026-01-31", "2026-02-28", "2026-03-31"}));

    // The steps run in order. The first has no command and checks the card before anything is
    // booked; the second books one of the two invoices, so the count becomes 1 while the other
    // stays a draft.
    const std::pair<const char*, const char*> steg[] = {
        {nullptr, "Kari Bygg AS · Månedlig"},  // two drafts: nothing sent yet
        {"fakturaBokforing.bokforFaktura", "Kari Bygg AS · Månedlig · 1 faktura sendt"},
    };
    for (const auto& [kommando, undertekst] : steg) {
        if (kommando) ok(kommando, {{"fakturaId", fakturaer[0]}});
        EXPECT_EQ(ok("gjentakendeFaktura.liste")[0]["undertekst"], undertekst);
    }
}

// A customer abroad has the country under the address on the invoice; one in Norway, or with the
// country left empty, does not.
TEST_F(SalgKommandoTest, TheInvoicePdfPrintsTheCountryOfACustomerAbroadUnderTheAddress) {
    ok("seed.seedHvisTom");
    // Each pair is the country as entered and the text expected in print, with null for no country
    // line. The cases cover spaces around the name, which are trimmed, and the English spelling of
    // Norway in lower case.
    const std::pair<const char*, const char*> tilfeller[] = {
        {"Sverige", "Sverige"}, {"  Tyskland ", "Tyskland"}, {"Norge", nullptr}, {"norway", nullptr}, {"", nullptr}};
    for (const auto& [land, trykt] : tilfeller) {
        SCOPED_TRACE(land);
        const auto k = ok("kundeDb.opprett", {{"kunde",
                                               {{"navn", "Svensson AB"},
                                                {"adresse", "Storgatan 1"},
                                                {"postnummer", "411 01"},
                                                {"poststed", "Göteborg"},
                                                {"land", land}}}})["id"];
        const auto f = ok("fakturaDb.opprett", {{"faktura",
                                                 {{"kundeId", k},
                                                  {"fakturadato", "2026-03-10"},
                                                  {"forfallsdato", "2026-03-24"},
                                                  {"linjer", {linje("Arbeid", "1000")}}}}})["id"];
        const auto base64 = ok("fakturaUtsending.genererFakturaPDF", {{"fakturaId", f}})["pdfBase64"];
        const auto bytes = data::base64ToUint8(base64.get<std::string>());
        // The PDF is read back as text lines from its first page, so the test checks what is
        // printed rather than the data that went in.
        const auto linjer = receipts::PdfDokument(std::vector<std::uint8_t>(bytes.begin(), bytes.end())).linjer(0);
        // The postcode line is the anchor: the country belongs directly beneath it.
        const auto sted = std::find_if(linjer.begin(), linjer.end(),
                                       [](const std::string& l) { return l.find("411 01 Göteborg") != l.npos; });
        ASSERT_NE(sted, linjer.end());
        // The next line must exist before it is read below, or the iterator would be dereferenced
        // past the end.
        ASSERT_NE(sted + 1, linjer.end());
        if (trykt) {
            EXPECT_NE((sted + 1)->find(trykt), std::string::npos) << *(sted + 1);
        } else {
            // The search covers the whole page, not just the line under the address, so the
            // seller's own details must not print the word either.
            for (const auto& l : linjer) EXPECT_EQ(l.find("Norge"), std::string::npos) << l;
        }
    }
}

}  // namespace
