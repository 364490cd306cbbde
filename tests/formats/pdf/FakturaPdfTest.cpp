// The invoice PDF as a reader sees it: the document is turned back into text with poppler's
// pdftotext, page by page, and the texts and amounts are checked there.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/Kreditnota.h"
#include "data/TilbudDb.h"
#include "domain/faktura/FakturaUtsending.h"
#include "domain/faktura/Fakturagrunnlag.h"
#include "grunn/Cp1252.h"
#include "formats/pdf/FakturaPdf.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::pdf;
using brakvo::grunn::tilCp1252;
namespace fs = std::filesystem;

namespace {

// Quantity, price and discount come as text and go through Desimal::fraTekst, so "1.5" reaches the
// line without passing through a binary double. The VAT rate is a whole percentage. A test that
// names no discount or unit gets "0" and "stk".
data::Fakturalinje linje(const char* tekst, const char* antall, const char* pris, int mva, const char* rabatt = "0",
                         const char* enhet = "stk") {
    data::Fakturalinje l;
    l.beskrivelse = tekst;
    l.antall = grunn::Desimal::fraTekst(antall);
    l.prisPerEnhet = grunn::Desimal::fraTekst(pris);
    l.mvaSats = mva;
    l.rabattProsent = grunn::Desimal::fraTekst(rabatt);
    l.enhet = enhet;
    return l;
}

// The common starting point for the tests that build their data by hand: a VAT-registered firm, a
// customer, settings and invoice 1042, but no lines. Each test adds its own lines and clears what
// it doesn't want printed. The KID and the firm's own reference are left unset on purpose to keep:
// the two-page test expects neither label on its first page.
faktura::Fakturagrunnlag grunnlag() {
    faktura::Fakturagrunnlag inn;
    inn.faktura.nummer = 1042;
    inn.faktura.fakturadato = "2026-03-05";
    inn.faktura.forfallsdato = "2026-03-19";
    inn.faktura.deresReferanse = "Bestilling 77";
    inn.firma.navn = "Bjørkås Snekkeri";
    inn.firma.adresse = "Sjøgata 3";
    inn.firma.postnummer = "7010";
    inn.firma.poststed = "Trondheim";
    inn.firma.organisasjonsnummer = "912345678";
    inn.firma.mvaRegistrert = true;
    inn.firma.bankkonto = "1234.56.78903";
    data::Kunde k;
    k.navn = "Ærlige Øyvind Åsen";
    k.kontaktperson = "Åse Ødegård";
    k.adresse = "Fjordveien 12";
    k.postnummer = "5003";
    k.poststed = "Bergen";
    inn.kunde = k;
    // The settings are optional, so they must be given a value before the arrow below may write to
    // them. The payment terms that the tests look for ("forsinkelsesrente") aren't set here; they
    // come with a default Konfigurasjon.
    inn.konfig = data::Konfigurasjon{};
    inn.konfig->fakturaHeaderTekst = "Takk for oppdraget – vi setter pris på det";
    inn.konfig->fakturaFooterTekst = "Vi tar forbehold om trykkfeil — se vilkår på nett.";
    return inn;
}

// pdftotext -layout of the bytes; pages are separated by form feeds.
std::string tilTekst(const std::string& pdf) {
    // The process id keeps test processes running side by side from overwriting each other's file.
    // Within one process the name is reused, which works because each call writes, reads and
    // removes the file before it returns.
    fs::path fil = fs::temp_directory_path() / ("brakvo-pdf-" + std::to_string(::getpid()) + ".pdf");
    // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before pdftotext opens it.
    std::ofstream(fil, std::ios::binary) << pdf;
    std::string ut;
    // Error output is thrown away. If the tool is missing or rejects the file, the text comes back
    // empty, and it is the checks for expected texts that then fail.
    if (FILE* p = ::popen(("pdftotext -enc UTF-8 -layout '" + fil.string() + "' - 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) ut.append(buf, n);
        ::pclose(p);
    }
    fs::remove(fil);
    // Amounts are grouped with no-break spaces; the checks below write plain ones.
    for (std::size_t i; (i = ut.find("\u00A0")) != std::string::npos;) ut.replace(i, 2, " ");
    return ut;
}

// Splits at the form feeds. The list starts with one empty page, so text before the first form
// feed has somewhere to go: "a\fb\f" becomes "a", "b" and an empty piece.
std::vector<std::string> sider(const std::string& tekst) {
    std::vector<std::string> ut(1);
    for (char c : tekst) {
        if (c == '\f')
            ut.emplace_back();
        else
            ut.back() += c;
    }
    // pdftotext ends the last page with a form feed too, which leaves a blank piece that is no
    // page. Just that last piece is dropped; a blank page in the middle keeps its place, and empty
    // input gives no pages.
    if (ut.back().find_first_not_of(" \n") == std::string::npos) ut.pop_back();
    return ut;
}

// A plain, case-sensitive byte search. With -layout, columns are padded with a varying number of
// spaces, so checks that span several columns use a regex with " +" instead.
bool har(const std::string& tekst, const std::string& bit) { return tekst.find(bit) != std::string::npos; }

// The document's text against its golden file; BRAKVO_OPPDATER_GOLDEN rewrites the file on purpose.
void sammenlignMedGolden(const std::string& tekst, const char* navn) {
    const fs::path golden = fs::path(BRAKVO_TEST_DIR) / "formats" / "pdf" / "golden" / navn;
    // The rewrite happens before the read below, so a run with the variable set compares the text
    // with itself and passes.
    if (std::getenv("BRAKVO_OPPDATER_GOLDEN")) std::ofstream(golden, std::ios::binary) << tekst;
    std::ifstream lest(golden, std::ios::binary);
    // A failed ASSERT returns from this helper, not from the test that called it, so the caller's
    // remaining checks still run. ASSERT also requires the helper to return void.
    ASSERT_TRUE(lest) << golden;
    EXPECT_EQ(tekst, std::string(std::istreambuf_iterator<char>(lest), {}));
}

// A word as pdftotext -bbox places it: page (from 0), text, top and bottom in points from the top.
struct Ord {
    int side;
    std::string tekst;
    // The distances grow downwards, so bunn is the larger number, and "above the footer" means a
    // smaller value than the footer's.
    double topp, bunn;
};

// With -bbox pdftotext writes a page element followed by that page's word elements. One regex
// matches both kinds in document order, so each word belongs to the page element seen last.
std::vector<Ord> ordMedPlass(const std::string& pdf) {
    fs::path fil = fs::temp_directory_path() / ("brakvo-pdf-bbox-" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(fil, std::ios::binary) << pdf;
    std::string html;
    if (FILE* p = ::popen(("pdftotext -enc UTF-8 -bbox '" + fil.string() + "' - 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) html.append(buf, n);
        ::pclose(p);
    }
    fs::remove(fil);
    std::vector<Ord> ut;
    // The first page element raises this to 0, which makes it usable as an index into a list with
    // one entry per page.
    int side = -1;
    // Groups 1 to 3 are the top, the bottom and the text of a word. A page element matches the
    // first alternative and leaves all three empty.
    const std::regex merke(
        R"re(<page |<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
    for (std::sregex_iterator m(html.begin(), html.end(), merke), slutt; m != slutt; ++m) {
        // The kind must be settled before the groups are read: on a page match they are empty, and
        // std::stod would throw.
        if ((*m)[0].str().starts_with("<page"))
            ++side;
        else
            ut.push_back({side, (*m)[3], std::stod((*m)[1]), std::stod((*m)[2])});
    }
    return ut;
}

}  // namespace

TEST(PdfCp1252, NorwegianLettersDashesAndTheMinusSignReachTheStandardFonts) {
    EXPECT_EQ(tilCp1252("æøåÆØÅ"), "\xE6\xF8\xE5\xC6\xD8\xC5");
    // The expected text is split into pieces because a hex escape takes every hex digit that
    // follows it; "\x96b" in one literal would be read as a single, too large character.
    EXPECT_EQ(tilCp1252("a–b—c"),
              "a\x96"
              "b\x97"
              "c");
    // CP1252 has no U+2212, so the true minus sign is written as an ordinary hyphen, while the
    // no-break space has its own byte, A0.
    EXPECT_EQ(tilCp1252("\u2212"
                        "12,50\u00A0kr"),
              "-12,50\xA0kr");
    EXPECT_EQ(tilCp1252("€ § À"), "\x80 \xA7 \xC0");
    // The check mark is three bytes in UTF-8 but gives one question mark, so replacement goes by
    // letter and not by byte. FF can't occur in UTF-8 at all.
    EXPECT_EQ(tilCp1252("✓ \xFF"), "? ?") << "unknown letters and broken bytes become a question mark";
}

TEST(PdfFaktura, ALongInvoiceFlowsOntoASecondPageWithTheFooterOnEachAndTheTotalsOnTheLast) {
    faktura::Fakturagrunnlag inn = grunnlag();
    // The amounts checked below: 2 × 100 less 10 % is 180, 1.5 × 850 is 1 275 and 28 × 10 is 280,
    // together 1 735. Only the first two carry VAT, 25 % of 1 455 = 363.75, which makes 2 098.75
    // to pay.
    inn.linjer.push_back(linje("Montering av kjøkken – første etappe", "2", "100", 25, "10"));
    inn.linjer.push_back(linje("Timer på byggeplass", "1.5", "850", 25, "0", "t"));
    // These lines, numbered 0 to 27, fill the first page and push the table onto the second, where
    // number 27 is looked for. Changing the count can change the number of pages asserted below.
    for (int n = 0; n < 28; ++n)
        inn.linjer.push_back(linje(("Materiell nr. " + std::to_string(n)).c_str(), "1", "10", 0));
    inn.faktura.notat = "Betal gjerne før påske — på forhånd takk.";

    const auto s = sider(tilTekst(genererFakturaPDF(faktura::pdfInndata(inn))));
    ASSERT_EQ(s.size(), 2u);
    for (const auto& side : s) {
        EXPECT_TRUE(har(side, "BETALINGSINFORMASJON"));
        EXPECT_TRUE(har(side, "Bankkonto: 1234.56.78903"));
        EXPECT_TRUE(har(side, "Forfallsdato: 19.03.2026"));
        EXPECT_TRUE(har(side, "BELØP Å BETALE"));
        // The amount to pay stands in the payment block on both pages, so finding it says nothing
        // about where the totals are. "Sum eks. MVA" settles that: it must be on the second page
        // and not on the first.
        EXPECT_TRUE(har(side, "2 098,75 kr")) << side;
        EXPECT_TRUE(har(side, "Beskrivelse")) << "the table head is repeated";
    }
    const std::string& en = s[0];
    EXPECT_TRUE(har(en, "Bjørkås Snekkeri"));
    EXPECT_TRUE(har(en, "Org.nr: 912345678 MVA"));
    EXPECT_TRUE(har(en, "7010 Trondheim"));
    EXPECT_TRUE(har(en, "FAKTURA"));
    EXPECT_TRUE(har(en, "Nr. 1042"));
    EXPECT_TRUE(har(en, "Takk for oppdraget – vi setter pris på det"));
    EXPECT_TRUE(har(en, "FAKTURERES TIL"));
    EXPECT_TRUE(har(en, "Ærlige Øyvind Åsen"));
    EXPECT_TRUE(har(en, "Att: Åse Ødegård"));
    EXPECT_TRUE(har(en, "Fakturadato"));
    EXPECT_TRUE(har(en, "05.03.2026"));
    EXPECT_TRUE(har(en, "Deres ref."));
    EXPECT_FALSE(har(en, "Vår ref.")) << "an empty reference has no row";
    EXPECT_TRUE(har(en, "À pris"));
    EXPECT_TRUE(har(en, "Montering av kjøkken – første etappe"));
    EXPECT_TRUE(har(en, "2 stk")) << "a whole quantity has no decimals";
    EXPECT_TRUE(har(en, "180,00")) << "2 × 100 less 10 %";
    EXPECT_TRUE(har(en, "1,50 t"));
    EXPECT_TRUE(har(en, "1 275,00"));
    EXPECT_TRUE(har(en, "25%"));
    EXPECT_TRUE(har(en, "—")) << "VAT rate 0 shows a dash";
    EXPECT_FALSE(har(en, "KID:")) << "an empty KID has no line";

    const std::string& to = s[1];
    EXPECT_TRUE(har(to, "Materiell nr. 27"));
    EXPECT_TRUE(har(to, "Sum eks. MVA"));
    EXPECT_TRUE(har(to, "1 735,00 kr"));
    EXPECT_TRUE(har(to, "363,75 kr"));
    EXPECT_TRUE(har(to, "Å betale"));
    EXPECT_TRUE(har(to, "Betal gjerne før påske — på forhånd takk."));
    EXPECT_TRUE(har(to, "forsinkelsesrente")) << "the settings' payment terms";
    EXPECT_TRUE(har(to, "Vi tar forbehold om trykkfeil — se vilkår på nett."));
    EXPECT_FALSE(har(en, "Sum eks. MVA"));
}

// The whole text of a credit note for an invoice with a discounted line and a discount line: every
// line carries its sign, so 11 700 − 13 000 + 500 = −12 800 ex. VAT; nothing asks for payment.
TEST(PdfFaktura, ACreditNoteWithADiscountLinePrintsLinesThatSumToItsTotals) {
    faktura::Fakturagrunnlag inn = grunnlag();
    inn.faktura.nummer = 1043;
    // The credited invoice's number is in no other field, as the document's own number is now
    // 1043. The printed "Krediterer faktura nr. 1042" therefore depends on this note.
    inn.faktura.internNotat = "Kreditnota — original: 1042";
    inn.konfig->fakturaFooterTekst.clear();
    // -20 × 650 is -13 000, and the 10 % discount brings it to -11 700.
    inn.linjer.push_back(linje("Kreditering: Montering", "-20", "650", 25, "10", "timer"));
    inn.linjer.push_back(linje("Kreditering: Riving", "-10", "1300", 25));
    // Both factors are negative, so this line is +500: the credited discount goes back the other
    // way. The sum is -11 700 - 13 000 + 500 = -24 200, VAT at 25 % is -6 050 and the total -30
    // 250.
    inn.linjer.push_back(linje("Kreditering: Rabatt", "-1", "-500", 25));

    const std::string t = tilTekst(genererFakturaPDF(faktura::pdfInndata(inn)));
    sammenlignMedGolden(t, "kreditnota.txt");

    // What the golden file holds, spelled out: the lines add up to the totals.
    for (const char* bit : {"-20 timer", "650,00", "10%", "-11 700,00", "-13 000,00", "-1 stk", "-500,00", "500,00",
                            "Sum eks. MVA", "-24 200,00 kr", "-6 050,00 kr", "-30 250,00 kr", "Kreditbeløp",
                            "KREDITBELØP", "KREDITNOTA", "Krediterer faktura nr. 1042", "Fakturadato"})
        EXPECT_TRUE(har(t, bit)) << bit;
    for (const char* bit : {"Forfallsdato", "BETALINGSINFORMASJON", "Bankkonto", "forsinkelsesrente", "Å betale"})
        EXPECT_FALSE(har(t, bit)) << bit;
}

// A VAT-registered buyer deducts input VAT per rate: an invoice at 25, 15, 12 and 0 % prints the base
// and the VAT of each rate above the VAT total; an invoice at one rate keeps the single VAT row.
TEST(PdfFaktura, AnInvoiceAtSeveralRatesPrintsTheBaseAndVatOfEachRate) {
    faktura::Fakturagrunnlag inn = grunnlag();
    inn.konfig->fakturaFooterTekst.clear();
    inn.linjer.push_back(linje("Snekkerarbeid", "8", "750", 25, "0", "timer"));
    inn.linjer.push_back(linje("Servering", "2", "250", 15));
    inn.linjer.push_back(linje("Persontransport", "1", "333", 12));
    inn.linjer.push_back(linje("Depositum", "1", "100", 0));
    // Same rate as the first line but not next to it. Its 1 000 must join the 6 000 there in one
    // row with base 7 000, so lines are grouped by rate and not by neighbourhood.
    inn.linjer.push_back(linje("Materialer", "1", "1000", 25));

    const std::string t = tilTekst(genererFakturaPDF(faktura::pdfInndata(inn)));
    sammenlignMedGolden(t, "flere-satser.txt");

    // The rows in the order of each rate's first line; 333 × 12 % = 39,96.
    const std::regex rader(
        "MVA 25 % av 7 000,00 kr +1 750,00 kr\n[^\n]*MVA 15 % av 500,00 kr +75,00 kr\n[^\n]*MVA 12 % av 333,00 kr +"
        "39,96 kr\n[^\n]*MVA 0 % av 100,00 kr +0,00 kr\n[^\n]*MVA +1 864,96 kr");
    // The pattern lets a single newline stand between two rows, so the rates must follow each
    // other directly, with the VAT total right after the last one.
    EXPECT_TRUE(std::regex_search(t, rader)) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex("Sum eks. MVA +7 933,00 kr"))) << t;

    // Removes the lines at index 1 to 3, that is 15, 12 and 0 %. The two lines at 25 % remain,
    // with the same base of 7 000 and VAT of 1 750, now in a single row.
    inn.linjer.erase(inn.linjer.begin() + 1, inn.linjer.begin() + 4);
    const std::string enSats = tilTekst(genererFakturaPDF(faktura::pdfInndata(inn)));
    EXPECT_FALSE(har(enSats, "MVA 25 % av")) << enSats;
    EXPECT_TRUE(std::regex_search(enSats, std::regex("MVA +1 750,00 kr"))) << enSats;
}

// An invoice made from a quote line "20 timer × 650 with 10 % discount" reads 20 timer × 650,00 −
// 10 % = 11 700,00 on paper.
TEST(PdfFaktura, AnInvoiceFromADiscountedQuoteShowsTheDiscount) {
    test::TempDb tdb;
    // The clock is fixed before anything is stored, so no date in this test depends on the day it
    // runs.
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"));
    tdb.db().kjor("INSERT INTO firma (navn, mva_registrert, regnskapsaar_start) VALUES ('Snekker', 1, '2026-01-01')");
    data::TilbudDb tilbud(tdb.db(), tdb.klokke());
    data::Tilbud t;
    t.kundeId = test::leggTilKunde(tdb.db(), 1001);
    t.tittel = "Nytt bad";
    t.dato = "2026-03-10";
    data::Tilbudslinje l;
    l.beskrivelse = "Montering";
    l.antall = 20;
    l.enhet = "timer";
    l.prisPerEnhet = 650;
    l.mvaSats = 25;
    l.rabattProsent = 10;
    // The quote is stored first, and its id is what the conversion needs; the conversion returns
    // the invoice's id. The document below is then built from the database, so the discount has to
    // survive both the conversion and the reading back.
    const auto fakturaId = tilbud.konverterTilFaktura(tilbud.opprett(t, {l}).id);

    const std::string tekst = tilTekst(faktura::fakturaDokument(tdb.db(), tdb.klokke(), fakturaId).pdf);
    EXPECT_TRUE(har(tekst, "Rabatt")) << tekst;
    // The column order is quantity, unit price, discount, VAT rate and line sum. 20 × 650 = 13 000
    // less 1 300 gives 11 700, and with 2 925 in VAT the total is 14 625.
    std::regex rad(R"(Montering +20 timer +650,00 +10% +25% +11 700,00)");
    EXPECT_TRUE(std::regex_search(tekst, rad)) << tekst;
    EXPECT_TRUE(har(tekst, "11 700,00 kr"));
    EXPECT_TRUE(har(tekst, "14 625,00 kr"));
}

TEST(PdfFaktura, WithoutCustomerSettingsOrVatTheDocumentLeavesThoseBlocksOut) {
    faktura::Fakturagrunnlag inn = grunnlag();
    inn.kunde.reset();
    inn.konfig.reset();
    inn.firma.navn.clear();
    inn.firma.mvaRegistrert = false;
    inn.faktura.reverseCharge = true;
    // A positive quantity at a negative price, 3 × -100 = -300, on a document that is no credit
    // note.
    inn.linjer.push_back(linje("Riving", "3", "-100", 0));

    const std::string t = tilTekst(genererFakturaPDF(faktura::pdfInndata(inn)));
    EXPECT_TRUE(har(t, "(Ingen kunde valgt)"));
    EXPECT_TRUE(har(t, "(Firmanavn mangler)"));
    std::size_t mva = 0;
    // Each search starts one character past the previous match, so every "MVA" is counted once.
    // The reverse charge sentence doesn't add to the count, since "merverdiavgift" and "mval" are
    // in lower case.
    for (std::size_t i = 0; (i = t.find("MVA", i)) != std::string::npos; ++i) ++mva;
    EXPECT_EQ(mva, 2u) << "the column head and \"Sum eks. MVA\", no VAT row when the VAT is zero";
    EXPECT_FALSE(har(t, "Takk for oppdraget"));
    EXPECT_FALSE(har(t, "forsinkelsesrente"));
    EXPECT_TRUE(har(t, "Omvendt avgiftsplikt — kjøper skal beregne merverdiavgift (mval § 11-1)."));
    EXPECT_TRUE(har(t, "-300,00 kr")) << "an invoice keeps its own sign";
}

TEST(PdfFaktura, ADescriptionTallerThanAPageContinuesOnTheNextPagesAboveTheFooter) {
    faktura::Fakturagrunnlag inn = grunnlag();
    std::string lang;
    // Numbered words make a lost, repeated or misplaced one visible. Every fortieth ends with a
    // newline, so the text has both hard breaks and wrapped lines. It comes to 9 × 5 + 90 × 6 +
    // 601 × 7 = 4 792 bytes.
    for (int n = 1; n <= 700; ++n) lang += "ord" + std::to_string(n) + (n % 40 == 0 ? "\n" : " ");
    ASSERT_GT(lang.size(), 4000u);
    inn.linjer.push_back(linje("Kort linje foran", "1", "10", 25));
    inn.linjer.push_back(linje(lang.c_str(), "1", "100", 25));
    inn.linjer.push_back(linje("Kort linje etter", "1", "10", 25));

    const std::vector<Ord> ord = ordMedPlass(genererFakturaPDF(faktura::pdfInndata(inn)));
    // The footer's rule lies 8 points above its first text; nothing of the body may reach it.
    std::vector<double> bunnlinje;
    // One entry per footer, in page order. The lookup by page number below relies on every page
    // having exactly one payment heading; at() throws if a page lacks it.
    for (const Ord& o : ord)
        if (o.tekst == "BETALINGSINFORMASJON") bunnlinje.push_back(o.topp - 8);
    ASSERT_GE(bunnlinje.size(), 2u) << "the row runs over more than one page";
    int neste = 1;
    for (const Ord& o : ord) {
        if (!o.tekst.starts_with("ord")) continue;
        EXPECT_EQ(o.tekst, "ord" + std::to_string(neste)) << "every word once, in order";
        // The expected number is taken from the word found instead of being counted up, so one
        // missing word gives one failure and not one for every word after it.
        neste = std::stoi(o.tekst.substr(3)) + 1;
        EXPECT_LT(o.bunn, bunnlinje.at(o.side)) << o.tekst << " on page " << o.side + 1;
    }
    EXPECT_EQ(neste, 701);
    std::set<int> sider, hoder;
    for (const Ord& o : ord) {
        if (o.tekst.starts_with("ord")) sider.insert(o.side);
        if (o.tekst == "Beskrivelse") hoder.insert(o.side);
    }
    EXPECT_GT(sider.size(), 1u);
    // The sets must be equal, so a page with a part of the row but no head fails, and so does a
    // page with a head but no part of the row.
    EXPECT_EQ(sider, hoder) << "the table head above every part of the row";
    const std::string tekst = tilTekst(genererFakturaPDF(faktura::pdfInndata(inn)));
    EXPECT_TRUE(har(tekst, "Kort linje foran"));
    EXPECT_TRUE(har(tekst, "Kort linje etter"));
}

TEST(PdfFaktura, ALogoIsDrawnWhenItIsAWholePictureAndLeftOutWhenItIsDamaged) {
    // A 2 × 2 PNG, and the same file cut short: libharu alone would end the process on the latter.
    std::uint8_t punkter[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    png_image bilde{};
    bilde.version = PNG_IMAGE_VERSION;
    bilde.width = bilde.height = 2;
    bilde.format = PNG_FORMAT_RGBA;
    png_alloc_size_t storrelse = 0;
    // Asks for the size only; nothing is written yet. The second call fills the buffer and stores
    // the number of bytes used in storrelse, which the vector is then trimmed to.
    ASSERT_TRUE(png_image_write_get_memory_size(bilde, storrelse, 0, punkter, 0, nullptr));
    std::vector<std::uint8_t> hel(storrelse);
    ASSERT_TRUE(png_image_write_to_memory(&bilde, hel.data(), &storrelse, 0, punkter, 0, nullptr));
    hel.resize(storrelse);

    for (bool skadet : {false, true}) {
        faktura::Fakturagrunnlag inn = grunnlag();
        inn.linjer.push_back(linje("Arbeid", "1", "100", 25));
        // 40 bytes hold the 8-byte signature and the 25-byte header chunk, 33 in all, and break
        // off inside the next chunk. The damaged file thus still begins like a real PNG, and a
        // look at its first bytes can't reveal the damage.
        inn.konfig->logoData = skadet ? std::vector<std::uint8_t>(hel.begin(), hel.begin() + 40) : hel;
        const std::string pdf = genererFakturaPDF(faktura::pdfInndata(inn));
        EXPECT_TRUE(har(tilTekst(pdf), "Bjørkås Snekkeri")) << skadet;
        // Searches the raw PDF and not the extracted text, because a picture leaves no trace in
        // the text.
        EXPECT_EQ(har(pdf, "/Subtype /Image"), !skadet) << skadet;
    }
}
