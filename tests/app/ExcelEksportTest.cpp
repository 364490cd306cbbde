// The report workbook on a small real book, read back cell by cell with a reader of its own:
// the sheets and their order, names cut and cleaned, widths, number cells rounded from the exact
// decimals with their format, the ledger sheets, and a failed write that leaves nothing behind.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "app/ExcelEksport.h"
#include "formats/xlsx/Arbeidsbok.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/Klokke.h"
#include "support/Filer.h"
#include "support/Rapportbok.h"
#include "support/TempDb.h"
#include "support/XlsxLeser.h"

using namespace brakvo;

namespace {

// Each test exports the report book to a workbook in a temporary folder and reads it back, so the
// expectations describe what stands in the file and not what the export meant to write. The
// fixture opens the database before it fills the book, and that order of members matters because
// the filling uses the open database. The clock is fixed before a test body runs. Tests of names,
// amounts and atomic writing call the workbook layer or the file-name function directly, and the
// amounts test does without the fixture.
class ExcelTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    test::Rapportbok bok = test::fyllRapportbok(tdb.db());

    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-01-15T10:00:00.000Z")); }

    std::vector<test::XlsxArk> eksporter(std::int64_t aar) {
        const auto fil = tdb.mappe() / "rapport.xlsx";
        app::eksporterExcel(tdb.db(), tdb.klokke(), aar, fil);
        return test::lesXlsx(fil);
    }
};

// Returns a reference into the given vector, so callers keep the exported workbook in a local
// variable for as long as they use the sheet. A missing sheet throws, which ends the test with the
// sheet's name in the message.
const test::XlsxArk& ark(const std::vector<test::XlsxArk>& bok, const std::string& navn) {
    for (const auto& a : bok)
        if (a.navn == navn) return a;
    throw std::runtime_error("mangler arket " + navn);
}

// A cell that is absent reads as empty text, so a failed comparison shows the text that was
// expected instead of ending in an exception.
std::string tekst(const test::XlsxArk& a, const std::string& celle) {
    const auto it = a.celler.find(celle);
    return it == a.celler.end() ? "" : it->second.tekst;
}
// Stricter than tekst: an absent cell throws, and so does a cell without a number. Every check
// through here therefore also proves that the cell is a number cell, even where the expected value
// is 0.
double tall(const test::XlsxArk& a, const std::string& celle) { return a.celler.at(celle).tall.value(); }

TEST_F(ExcelTest, SheetsInTheirOrderWithLedgerSheetsForAccountsWithMovements) {
    const auto bok = eksporter(2025);
    std::vector<std::string> navn;
    for (const auto& a : bok) navn.push_back(a.navn);
    // 2050 has only an opening balance: no ledger sheet. 6300's movements cancel out: it has one.
    EXPECT_EQ(navn, (std::vector<std::string>{"Resultatregnskap", "Balanse", "Saldobalanse", "1500 Kundefordringer",
                                              "1920 Bank driftsparing", "2700 Utgående MVA", "2710 Inngående MVA",
                                              "3000 Salgsinntekt", "4300 Varekjøp", "5000 Lønn", "6300 Leie lokale",
                                              "8040 Renteinntekt"}));
}

TEST_F(ExcelTest, StatementCellsHoldRoundedNumbersWithTheirFormat) {
    const auto bok = eksporter(2025);
    const auto& r = ark(bok, "Resultatregnskap");
    EXPECT_EQ(tekst(r, "A1"), "Resultatregnskap 2025");
    EXPECT_EQ(tekst(r, "A2"), "Olsen & Sønn AS/avd. 2");
    EXPECT_EQ(tekst(r, "C4"), "Beløp");
    EXPECT_EQ(tekst(r, "A5"), "Driftsinntekter");
    EXPECT_EQ(tall(r, "A6"), 3000);
    // The account number is a number cell too, but without the amount format, which would show it
    // as 3,000.00.
    EXPECT_EQ(r.celler.at("A6").format, "");
    EXPECT_EQ(tall(r, "C6"), 800);
    EXPECT_EQ(r.celler.at("C6").format, "#,##0.00");
    EXPECT_EQ(tekst(r, "B7"), "Sum driftsinntekter");
    EXPECT_EQ(tekst(r, "A9"), "Varekostnad");
    EXPECT_EQ(tall(r, "C10"), 1234.57);  // 1234.565 rounded as a decimal, away from zero
    // Fatal on purpose, since the next line indexes into the widths.
    ASSERT_EQ(r.bredder.size(), 3u);
    // The cast drops any fraction, so a stored width a little above 40 still counts as 40.
    EXPECT_EQ(static_cast<int>(r.bredder[1]), 40);

    const auto& b = ark(bok, "Balanse");
    EXPECT_EQ(tekst(b, "A1"), "Balanse pr. 31.12.2025");
    EXPECT_EQ(tekst(b, "A5"), "EIENDELER");
    EXPECT_EQ(tall(b, "C7"), 5556.8);
    EXPECT_EQ(tekst(b, "B8"), "Sum eiendeler");

    const auto& s = ark(bok, "Saldobalanse");
    EXPECT_EQ(tekst(s, "F4"), "Utgående");
    // The header is in row 4 and the ten accounts fill rows 5 to 14, which puts the sum in row 15.
    // The ten are the nine accounts that have ledger sheets and 2050, which has only its opening
    // balance.
    EXPECT_EQ(tekst(s, "B15"), "Sum (10 kontoer)");
    EXPECT_EQ(tall(s, "D15"), 22143.21);
    EXPECT_EQ(s.bredder.size(), 6u);
}

TEST_F(ExcelTest, LedgerSheetListsTheLinesAndTheirSums) {
    const auto bok = eksporter(2025);
    const auto& h = ark(bok, "1920 Bank driftsparing");
    EXPECT_EQ(tekst(h, "A1"), "Hovedbok 1920 Bank: drift/sparing — 2025");
    // The balances are number cells a spreadsheet can reckon with, beside their labels.
    EXPECT_EQ(tekst(h, "A3"), "Inngående saldo:");
    EXPECT_EQ(tall(h, "C3"), 10000);
    EXPECT_EQ(h.celler.at("C3").format, "#,##0.00");
    EXPECT_EQ(tekst(h, "A4"), "Utgående saldo:");
    // The same figure as C7 on the balance sheet: the ledger's closing balance and the statement
    // must agree.
    EXPECT_EQ(tall(h, "C4"), 5556.8);
    EXPECT_EQ(tekst(h, "A7"), "2-2025");
    EXPECT_EQ(tekst(h, "B7"), "2025-02-01");
    // The side without an amount holds a real 0, because tall would throw on a blank cell.
    EXPECT_EQ(tall(h, "E7"), 0);
    EXPECT_EQ(tall(h, "F7"), 8000);
    // The sum's row also pins the number of lines: rows 7 to 11 lie above it, and one line more or
    // fewer would move it.
    EXPECT_EQ(tekst(h, "D12"), "Sum bevegelse");
    EXPECT_EQ(tall(h, "F12"), 12543.21);
}

// A ledger line's amount is written from its øre: the same number cell its decimal makes, to the
// last bit, up to and past the øre a double holds exactly.
TEST(Arbeidsbok, AnAmountInOereIsTheCellItsDecimalMakes) {
    test::TempMappe mappe;
    const std::vector<std::int64_t> ore = {0,
                                           1,
                                           -1,
                                           5,
                                           10,
                                           12345,
                                           -12345,
                                           99999999999999,
                                           (std::int64_t{1} << 53) - 1,
                                           std::int64_t{1} << 53,
                                           -(std::int64_t{1} << 53),
                                           std::int64_t{1} << 62,
                                           std::numeric_limits<std::int64_t>::max()};
    {
        xlsx::Arbeidsbok bok(mappe.sti() / "ore.xlsx");
        bok.nyttArk("Ark", {});
        for (std::uint32_t r = 0; r < ore.size(); ++r) {
            bok.beloep(r, 0, grunn::Desimal(ore[r]) / 100);
            bok.beloepIOre(r, 1, ore[r]);
        }
        // The workbook is finished and its scope left before the reader opens the file.
        bok.lukk();
    }
    const auto a = test::lesXlsx(mappe.sti() / "ore.xlsx").at(0);
    // The writer counts rows from 0 and cell names count from 1, so row r here holds ore[r - 1].
    // Column A comes from the decimal and is the yardstick for column B.
    for (std::size_t r = 1; r <= ore.size(); ++r) {
        const auto rad = std::to_string(r);
        EXPECT_EQ(a.celler.at("B" + rad).tall, a.celler.at("A" + rad).tall) << ore[r - 1];
        EXPECT_EQ(a.celler.at("B" + rad).format, "#,##0.00");
    }
}

TEST_F(ExcelTest, AYearWithoutAccountsStillHasTheThreeStatements) {
    // Opening balances would otherwise count as something to show, so they are cleared for every
    // account before the empty year is exported.
    tdb.db().kjor("UPDATE konto SET inngaaende_saldo = '0'");
    const auto bok = eksporter(2020);  // before the first year: nothing carried into it
    ASSERT_EQ(bok.size(), 3u);
    EXPECT_EQ(tekst(ark(bok, "Resultatregnskap"), "B5"), "DRIFTSRESULTAT");
    EXPECT_EQ(tall(ark(bok, "Resultatregnskap"), "C7"), 0);
    // With no accounts the sum row follows straight after the header in row 4.
    EXPECT_EQ(tekst(ark(bok, "Saldobalanse"), "B5"), "Sum (0 kontoer)");
}

TEST_F(ExcelTest, SheetNamesAreCutByCharactersAndNeverEndInAnApostrophe) {
    EXPECT_EQ(xlsx::arknavn("1920 Bank: drift/sparing"), "1920 Bank driftsparing");
    // The limit is 31 characters: "4000 " takes 5 and leaves room for 26 letters. Each of those
    // letters is two bytes in UTF-8, so a cut by bytes would come far too early and could split a
    // letter.
    EXPECT_EQ(xlsx::arknavn("4000 Æøåæøåæøåæøåæøåæøåæøåæøåæøå"), "4000 Æøåæøåæøåæøåæøåæøåæøåæøåæø");
    // The forbidden characters are removed without a replacement. The apostrophe before the o
    // stays, since only one at the end is dropped.
    EXPECT_EQ(xlsx::arknavn("6000 Kostnad for [x]*?:\\ 'o'"), "6000 Kostnad for x 'o");
    // The apostrophe is character 31, so it becomes the last one only through the cut. It has to
    // be dropped after cutting, which leaves 30 characters.
    EXPECT_EQ(xlsx::arknavn("7000 Reparasjon og vedlikehold'bygg"), "7000 Reparasjon og vedlikehold");
}

TEST_F(ExcelTest, AFailureHalfWayLeavesTheOldFileAndNoTemporaryFile) {
    const auto mappe = tdb.mappe() / "ut";
    std::filesystem::create_directories(mappe);
    const auto fil = mappe / "rapport.xlsx";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the new write starts.
    std::ofstream(fil) << "forrige";
    try {
        grunn::skrivFilAtomiskVia(fil, [](const std::filesystem::path& midlertidig) {
            xlsx::Arbeidsbok bok(midlertidig);
            bok.nyttArk("Balanse", {10});
            bok.tekst(0, 0, "halvveis");
            bok.nyttArk("Balanse", {10});  // a name already used: the workbook refuses it
        });
        FAIL() << "ingen feil";
    } catch (const xlsx::XlsxFeil& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Kunne ikke skrive Excel-filen: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(test::lesFil(fil), "forrige");
    // The target folder does not exist, so here the whole export fails and not just the workbook
    // code.
    EXPECT_THROW(app::eksporterExcel(tdb.db(), tdb.klokke(), 2025, mappe / "mangler" / "rapport.xlsx"),
                 grunn::BrakvoFeil);
    // Listed after both failures, so a temporary file left by either of them would show up here.
    std::vector<std::string> filer;
    for (const auto& f : std::filesystem::directory_iterator(mappe)) filer.push_back(f.path().filename().string());
    EXPECT_EQ(filer, std::vector<std::string>{"rapport.xlsx"});
}

TEST_F(ExcelTest, FileNameCarriesTheCompanyWithoutPathCharactersAndTheUtcDate) {
    // The slash in the company name becomes a dash here, whereas arknavn removes it.
    EXPECT_EQ(app::excelFilnavn(tdb.db(), 2025, grunn::Dato{2026, 1, 15}),
              "Regnskap-2025-Olsen & Sønn AS-avd. 2-2026-01-15.xlsx");
    tdb.db().kjor("UPDATE firma SET navn = ''");
    // An empty company name takes its separator with it, so no double dash is left.
    EXPECT_EQ(app::excelFilnavn(tdb.db(), 2025, grunn::Dato{2026, 1, 15}), "Regnskap-2025-2026-01-15.xlsx");
}

}  // namespace
