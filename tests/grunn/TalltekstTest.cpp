// Number texts from files: the plain signed decimal of structured files never reads a decimal
// comma as grouping, and the owner's form reads grouping only where it is plainly grouping.
#include <gtest/gtest.h>

#include "grunn/Talltekst.h"

using namespace brakvo;

// Comma and point both mean decimal here, so 0,125 is an eighth and not 125. Grouping, exponents,
// units and a separator lacking digits on either side are refused; a sign is optional and single.
TEST(Talltekst, StructuredAmountsArePlainSignedDecimals) {
    const std::pair<const char*, const char*> godtatt[] = {
        {"0,125", "0.125"}, {"-1250,50", "-1250.5"}, {"+3", "3"}, {"1250.00", "1250"}, {"-0.01", "-0.01"}};
    for (auto [tekst, verdi] : godtatt) {
        const auto d = grunn::lesFortegnsdesimal(tekst);
        // Stops the test here on a refusal, since the next line dereferences the result.
        ASSERT_TRUE(d) << tekst;
        EXPECT_EQ(d->tekst(), verdi) << tekst;
    }
    for (const char* tekst : {"", "-", "1.234,50", "1 234", "1e3", "12,", ",5", "kr 12", "1,2,3", "--1"})
        EXPECT_FALSE(grunn::lesFortegnsdesimal(tekst)) << tekst;
}

namespace {

using Utfall = grunn::Beloepskolonne::Utfall;

// Builds a column that has been shown the given cells in order. What se gathers about the
// separators is what les later reads an unclear cell by; an empty list gives a column with no
// evidence.
grunn::Beloepskolonne kolonne(std::initializer_list<const char*> celler) {
    grunn::Beloepskolonne k;
    for (const char* c : celler) k.se(c);
    return k;
}

}  // namespace

// The column has seen no cells, so each text must settle its own separators. With two kinds, the
// last is decimal: 1.234,50 is 1234.5. A repeated one groups, as in 1.234.567. A single one is
// decimal where grouping cannot fit, as in 1234.500 with four digits in front or 0.125 with a
// leading zero. Parentheses and U+2212 make the amount negative.
TEST(Talltekst, AColumnReadsNorwegianAndInternationalFormsAlike) {
    const grunn::Beloepskolonne k;
    const std::pair<const char*, const char*> tilfeller[] = {{"1.234,50", "1234.5"},
                                                             {"-1.234,50", "-1234.5"},
                                                             {"1,234.50", "1234.5"},
                                                             {"1 234,50", "1234.5"},
                                                             {"1\u00A0234,50", "1234.5"},
                                                             {"1\u2007234,50", "1234.5"},
                                                             {"1\u3000234,50", "1234.5"},
                                                             {"1\u202F234,50", "1234.5"},
                                                             {"1234,5", "1234.5"},
                                                             {"-0,125", "-0.125"},
                                                             {"1.234.567", "1234567"},
                                                             {"1,234,567.8", "1234567.8"},
                                                             {"kr 1 234,50", "1234.5"},
                                                             {"100 NOK", "100"},
                                                             {"100,-", "100"},
                                                             {"(100)", "-100"},
                                                             {"(1.234,50)", "-1234.5"},
                                                             {"\u2212"
                                                              "12",
                                                              "-12"},
                                                             {"+3", "3"},
                                                             {"1234.500", "1234.5"},
                                                             {"0.125", "0.125"},
                                                             {"9999999999999,99", "9999999999999.99"}};
    for (auto [tekst, verdi] : tilfeller) {
        const auto lest = k.les(tekst);
        EXPECT_EQ(lest.utfall, Utfall::Lest) << tekst << ": " << lest.feil;
        EXPECT_EQ(lest.verdi.tekst(), verdi) << tekst;
    }
}

TEST(Talltekst, AColumnRefusesWhatIsNoAmountWithItsReason) {
    const grunn::Beloepskolonne k;
    // Groups must hold three digits, so 1.2,50 and 12,34,5 fail. The limit lies between
    // 9999999999999,99, which the test above reads, and 10000000000000, refused here with either
    // sign. A 24-digit number counts as out of range, not malformed, and blank cells are kept
    // apart from bad ones.
    const std::pair<const char*, Utfall> tilfeller[] = {{"", Utfall::Tom},
                                                        {"  ", Utfall::Tom},
                                                        {"abc", Utfall::Ugyldig},
                                                        {"1.2,50", Utfall::Ugyldig},
                                                        {"12,34,5", Utfall::Ugyldig},
                                                        {"1,2.3,4", Utfall::Ugyldig},
                                                        {"12,", Utfall::Ugyldig},
                                                        {"--1", Utfall::Ugyldig},
                                                        {"1e3", Utfall::Eksponent},
                                                        {"1,23E+05", Utfall::Eksponent},
                                                        {"10000000000000", Utfall::UtenforGrense},
                                                        {"-10 000 000 000 000,00", Utfall::UtenforGrense},
                                                        {"123456789012345678901234", Utfall::UtenforGrense}};
    for (auto [tekst, utfall] : tilfeller) EXPECT_EQ(k.les(tekst).utfall, utfall) << tekst;
    // An exponent and an amount out of range get reasons of their own, while abc is just quoted.
    EXPECT_EQ(k.les("1e3").feil, "Ugyldig beløp «1e3» (tall med eksponent leses ikke)");
    EXPECT_EQ(k.les("10000000000000").feil, "Beløpet «10000000000000» er utenfor gyldig område");
    EXPECT_EQ(k.les("abc").feil, "Ugyldig beløp «abc»");
}

TEST(Talltekst, TheFilesOtherCellsDecideWhatOneSeparatorWithThreeDigitsMeans) {
    // Alone, "1.234" could be either; the file's own cells settle it, or it is refused by name.
    EXPECT_EQ(kolonne({}).les("1.234").utfall, Utfall::Tvetydig);
    // The message names both readings and the separator in question, so the reader learns what the
    // file fails to show.
    EXPECT_EQ(kolonne({}).les("1,234").feil,
              "Beløpet «1,234» kan leses både som 1234 og 1,234 — filen viser ikke om «,» er desimaltegn eller "
              "tusenskille");
    // The cell 12,50 makes the comma decimal, and 1.000.000 agrees by grouping with the point;
    // 1.234 proves nothing by itself. The same text then changes meaning by column: 1.234 is 1234
    // here but stays 1.234 in the English one below.
    const auto norsk = kolonne({"1.234", "12,50", "1.000.000"});
    EXPECT_EQ(norsk.desimaltegn(), std::optional<char>(','));
    EXPECT_EQ(norsk.les("1.234").verdi.tekst(), "1234");
    EXPECT_EQ(norsk.les("1,234").verdi.tekst(), "1.234");
    const auto engelsk = kolonne({"1,234", "12.50"});
    EXPECT_EQ(engelsk.les("1,234").verdi.tekst(), "1234");
    EXPECT_EQ(engelsk.les("1.234").verdi.tekst(), "1.234");
    // Cells that disagree settle nothing; the cells that show their form still read.
    const auto blandet = kolonne({"12,50", "12.50"});
    // 12,50 and 12.50 contradict each other, so no decimal sign is reported and 1.234 stays
    // ambiguous.
    EXPECT_EQ(blandet.desimaltegn(), std::nullopt);
    EXPECT_EQ(blandet.les("1.234").utfall, Utfall::Tvetydig);
    EXPECT_EQ(blandet.les("12,50").verdi.tekst(), "12.5");
}

// Receipt texts: the separator that comes last is decimal, and so is a lone one followed by two
// digits or, after a digit, by one ("12,5 kr"); a thousands group always has three.
TEST(Talltekst, ReceiptNumberTextsReadTheirDecimalSeparatorByOneRule) {
    // The result is text, so 1234.50 keeps its zero. Unlike the column, this rule takes a lone
    // separator before three digits as grouping: 1,234 gives 1234. In 1,5,00 the comma is not
    // alone, so both are dropped. With no digit in front, ,5 loses its comma while ,50 turns it
    // into a point.
    const std::pair<const char*, const char*> tilfeller[] = {
        {"1.234,50", "1234.50"}, {"1,234.50", "1234.50"},
        {"12,50", "12.50"},      {"12.50", "12.50"},
        {"12,5", "12.5"},        {"1.5", "1.5"},
        {"1,234", "1234"},       {"1,234,567", "1234567"},
        {"1,5,00", "1500"},      {",5", "5"},
        {",50", ".50"},          {"1250", "1250"},
    };
    for (auto [tekst, ut] : tilfeller) EXPECT_EQ(grunn::normaliserTallTekst(tekst), ut) << tekst;
}
