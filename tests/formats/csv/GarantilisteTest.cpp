// The warranty-work CSV, byte for byte.
#include <gtest/gtest.h>

#include "formats/csv/CsvFelt.h"
#include "formats/csv/Garantiliste.h"

using brakvo::grunn::Desimal;
using namespace brakvo::csv;

namespace {

// Compares the whole warranty list with its expected bytes, and tests the quoting of a single text
// by itself. Dates and numbers are written bare and the texts in quotes, with an apostrophe put
// before a text that a spreadsheet would take for a formula.
TEST(Garantiliste, WritesBomHeaderAndRecordsWithExactNumbersAndQuotedTexts) {
    const std::vector<Garantirad> rader = {
        {"2026-03-02", "Bad \"Storgata\"", Desimal::fraTekst("1.25"), Desimal::fraTekst("1000"),
         "Lekkasje;\nny pakning"},
        {"2026-03-01", "=HYPERLINK(\"x\")", Desimal::fraTekst("0.125"), Desimal::fraTekst("100.5"), ""},
        {"2026-02-28", "Tak", Desimal(3), Desimal::fraTekst("-2.5"), "-1 time trukket"},
    };
    // Hours get two decimals and amounts whole kroner, halves away from zero: 0.125 becomes 0.13,
    // 100.5 becomes 101 and -2.5 becomes -3. The negative amount gets no apostrophe, as that is
    // for texts.
    EXPECT_EQ(garantiliste(rader),
              "\xEF\xBB\xBF"
              "Dato;Prosjekt;Timer;Estimert verdi (kr);Beskrivelse\n"
              "2026-03-02;\"Bad \"\"Storgata\"\"\";1.25;1000;\"Lekkasje;\nny pakning\"\n"
              "2026-03-01;\"'=HYPERLINK(\"\"x\"\")\";0.13;101;\"\"\n"
              "2026-02-28;\"Tak\";3.00;-3;\"'-1 time trukket\"");
}

TEST(Garantiliste, AnEmptyListIsTheBomAndTheHeaderWithoutALineFeed) {
    // Line feeds stand between records and not after them, so the header alone ends without one.
    EXPECT_EQ(garantiliste({}),
              "\xEF\xBB\xBF"
              "Dato;Prosjekt;Timer;Estimert verdi (kr);Beskrivelse");
}

TEST(CsvFelt, EveryFormulaStartIsGuardedAndOtherTextsAreOnlyQuoted) {
    // Just the first character counts: "a=b" and " =1" are left unguarded. A lone quote becomes
    // four, doubled inside the enclosing pair.
    const std::pair<const char*, const char*> tilfeller[] = {
        {"=1+2", "\"'=1+2\""}, {"+47 900", "\"'+47 900\""}, {"-5", "\"'-5\""}, {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"a=b", "\"a=b\""},    {" =1", "\" =1\""},          {"", "\"\""},      {"\"", "\"\"\"\""},
    };
    for (const auto& [inn, ut] : tilfeller) EXPECT_EQ(sitertTekst(inn), ut) << inn;
}

}  // namespace
