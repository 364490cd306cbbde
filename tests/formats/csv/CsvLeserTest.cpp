// The CSV reader: separators, quoting, line endings, blank lines and line numbers, and the
// decoding of files saved as UTF-8 (with or without a byte-order mark) or as Windows-1252.
#include <gtest/gtest.h>

#include "formats/csv/CsvLeser.h"

using namespace brakvo;
using csv::parseCsv;

// Feeds small texts to the CSV reader and checks the header, the fields and the line number of
// each row, then the column lookup and the decoding of raw bytes. Parsing works on text, so
// dekodCsv is tested apart, with bytes in and UTF-8 out. Line numbers count the file's own lines,
// blank ones included, which lets a row be traced back to its place in the file.
TEST(CsvLeser, SplitsQuotedFieldsAndKeepsLineNumbersAcrossBlankLinesAndEveryLineEnding) {
    const auto fil =
        parseCsv("Konto;Beskrivelse,tekst\r\n1920;\"Bank; \"\"hoved\"\"\"\r\n\r\n   \n3000 ;  Salg\r4000;x\"y;z\"\n");
    EXPECT_EQ(fil.headers, (std::vector<std::string>{"Konto", "Beskrivelse,tekst"}))
        << "a ';' anywhere in the header makes ';' the separator";
    ASSERT_EQ(fil.rader.size(), 3u);
    EXPECT_EQ(fil.rader[0].kolonner, (std::vector<std::string>{"1920", "Bank; \"hoved\""}));
    EXPECT_EQ(fil.rader[0].linjenr, 2);
    EXPECT_EQ(fil.rader[1].kolonner, (std::vector<std::string>{"3000", "Salg"}));
    EXPECT_EQ(fil.rader[1].linjenr, 5) << "blank lines are skipped but counted";
    EXPECT_EQ(fil.rader[2].kolonner, (std::vector<std::string>{"4000", "xy;z"})) << "a quote opens a run mid-field";
    EXPECT_EQ(fil.rader[2].linjenr, 6);
}

TEST(CsvLeser, CommaSeparatesWithoutSemicolonInTheHeaderAndAQuotedRunEndsWithItsLine) {
    // The quote before 2 is never closed. It still protects the comma in "2,3", but the line feed
    // ends it, so the next line is read as a row of its own.
    const auto fil = parseCsv("a,b\n1,\"2,3\n4,5");
    EXPECT_EQ(fil.rader[0].kolonner, (std::vector<std::string>{"1", "2,3"}));
    EXPECT_EQ(fil.rader[1].kolonner, (std::vector<std::string>{"4", "5"}));
}

TEST(CsvLeser, AnEmptyFirstLineIsAnEmptyFile) {
    // The first line decides: rows further down do not help, and a line of spaces counts as empty.
    for (const char* tekst : {"", "\nKonto;Bilag\n1920;1", "  \r\n1920"}) {
        try {
            parseCsv(tekst);
            ADD_FAILURE() << "godtok «" << tekst << "»";
        } catch (const csv::CsvFeil& e) {
            EXPECT_STREQ(e.what(), "Filen er tom.");
        }
    }
}

TEST(CsvLeser, ColumnsAreFoundWithoutRegardToCaseNorwegianLettersIncluded) {
    const std::vector<std::string> h{"konto", "BELØP (NOK)", "Beløp (nok)"};
    EXPECT_EQ(csv::finnKolonne(h, "Konto"), 0u);
    EXPECT_EQ(csv::finnKolonne(h, "Beløp (NOK)"), 1u) << "the first match counts";
    EXPECT_FALSE(csv::finnKolonne(h, "Bilag"));
    const csv::CsvRad kort{{"1920"}, 2};
    EXPECT_FALSE(csv::verdi(kort, 1u)) << "a short row has no value there";
}

TEST(CsvLeser, DecodesUtf8WithoutItsMarkElseWindows1252) {
    // In the first case the mark and "Bel" are separate literals because B is a hexadecimal digit
    // and would otherwise be read into the escape before it.
    struct Tilfelle {
        std::string bytes, tekst;
    } tilfeller[] = {
        {"\xEF\xBB\xBF"
         "Bel\xC3\xB8p",
         "Beløp"},
        {"Bel\xC3\xB8p", "Beløp"},
        {"Bel\xF8p \x80 \x96", "Beløp € –"},
        {"\xC3\x28", "Ã("},            // broken UTF-8 is read as the code page
        {"\xED\xA0\x80", "í\u00A0€"},  // an encoded surrogate is no UTF-8
        {"\x81", "\uFFFD"},            // a byte the code page leaves undefined
    };
    for (const auto& t : tilfeller) EXPECT_EQ(csv::dekodCsv(t.bytes), t.tekst) << t.tekst;
}
