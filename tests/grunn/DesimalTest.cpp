/*
 * Checks decimal numbers mostly by what they print: operands are read from text, worked on and
 * compared through tekst(), so one check covers parsing, arithmetic and the canonical form.
 * Parsing keeps digits beyond twenty, while sums, products and quotients are rounded to twenty
 * significant digits. Text that is no number, and division by zero, throw DesimalFeil.
 */
#include <gtest/gtest.h>

#include "grunn/Desimal.h"

using brakvo::grunn::Avrunding;
using brakvo::grunn::Desimal;
using brakvo::grunn::DesimalFeil;

// Canonical text drops trailing zeros, a plus sign and the sign of zero. Plain notation runs up to
// 21 whole digits and down to 0.000001; beyond that, 1e21 prints as 1e+21 and 0.0000001 as 1e-7.
// The 24-digit case shows that reading does not round.
TEST(Desimal, CanonicalTextOfStoredAndTypedForms) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"1250.50", "1250.5"},
        {"0", "0"},
        {"-0", "0"},
        {"-0.000", "0"},
        {"3.5", "3.5"},
        {"007", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"+2", "2"},
        {"1e3", "1000"},
        {"1E-2", "0.01"},
        {"0.000001", "0.000001"},
        {"0.0000001", "1e-7"},
        {"-0.00000015", "-1.5e-7"},
        {"1e20", "100000000000000000000"},
        {"1e21", "1e+21"},
        {"123456789012345678901234", "1.23456789012345678901234e+23"},
        {"-12.340", "-12.34"},
    };
    for (auto [inn, ut] : tilfeller) EXPECT_EQ(Desimal::fraTekst(inn).tekst(), ut) << inn;
}

TEST(Desimal, RefusesWhatIsNotANumber) {
    // A comma, blanks at either end, a mantissa or exponent without digits and a huge exponent are
    // refused, not read in part.
    for (const char* s : {"", " 1", "1 ", "1,5", "abc", "1.2.3", "--1", "1e", "e5", ".", "1e9999999", "NaN"})
        EXPECT_THROW(Desimal::fraTekst(s), DesimalFeil) << s;
    try {
        Desimal::fraTekst("12,5");
        FAIL() << "12,5 was read as a number";
    } catch (const DesimalFeil& e) {
        EXPECT_STREQ(e.what(), "Ugyldig tall: \"12,5\".");
    }
}

TEST(Desimal, RoundingModes) {
    struct Tilfelle {
        const char* inn;
        int d;
        Avrunding m;
        const char* ut;
    };
    // Halves tell the modes apart: HalvOpp goes away from zero, so -100.005 gives -100.01, while
    // HalvMotPlussUendelig takes -12.5 up to -12 but -12.51 to -13. Ned cuts towards zero, Gulv
    // goes down and Tak up. A negative count rounds left of the point: with -2, 1234.5 is 12.345
    // hundreds and gives 1200.
    const Tilfelle tilfeller[] = {
        {"100.005", 2, Avrunding::HalvOpp, "100.01"},
        {"-100.005", 2, Avrunding::HalvOpp, "-100.01"},
        {"25.0025", 2, Avrunding::HalvOpp, "25"},
        {"12.5", 0, Avrunding::HalvMotPlussUendelig, "13"},
        {"-12.5", 0, Avrunding::HalvMotPlussUendelig, "-12"},
        {"-12.51", 0, Avrunding::HalvMotPlussUendelig, "-13"},
        {"0.3", 0, Avrunding::HalvMotPlussUendelig, "0"},
        {"-0.4", 0, Avrunding::HalvOpp, "0"},
        {"2.99", 0, Avrunding::Ned, "2"},
        {"-2.99", 0, Avrunding::Ned, "-2"},
        {"-2.01", 0, Avrunding::Gulv, "-3"},
        {"2.01", 0, Avrunding::Tak, "3"},
        {"1234.5", -2, Avrunding::HalvOpp, "1200"},
        {"7", 2, Avrunding::HalvOpp, "7"},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(Desimal::fraTekst(t.inn).avrund(t.d, t.m).tekst(), t.ut) << t.inn;
}

TEST(Desimal, FixedDecimalsForDisplayAndFiles) {
    EXPECT_EQ(Desimal::fraTekst("1250.5").medDesimaler(2), "1250.50");
    // The sign is dropped when rounding leaves zero; -0.005 below is a half, goes away from zero
    // and keeps its sign.
    EXPECT_EQ(Desimal::fraTekst("-0.004").medDesimaler(2), "0.00");
    EXPECT_EQ(Desimal::fraTekst("-0.005").medDesimaler(2), "-0.01");
    EXPECT_EQ(Desimal::fraTekst("0.5").medDesimaler(0), "1");
    EXPECT_EQ(Desimal::fraTekst("1e21").medDesimaler(1), "1000000000000000000000.0");
    EXPECT_EQ(Desimal::fraTekst("0.0000001").medDesimaler(2), "0.00");
}

TEST(Desimal, ArithmeticIsExactDecimalNotBinary) {
    EXPECT_EQ((Desimal::fraTekst("0.1") + Desimal::fraTekst("0.2")).tekst(), "0.3");
    EXPECT_EQ(Desimal::fraDouble(0.1).tekst(), "0.1");
    EXPECT_EQ((Desimal(3) * Desimal::fraTekst("33.335")).tekst(), "100.005");
    EXPECT_EQ((Desimal::fraTekst("1250.5") - Desimal::fraTekst("1250.5")).tekst(), "0");
    // The exact difference is thirty nines after the point, which becomes 1 when rounded to twenty
    // digits.
    EXPECT_EQ((Desimal(1) - Desimal::fraTekst("1e-30")).tekst(), "1");
    EXPECT_EQ((Desimal::fraTekst("1e-30") + Desimal(1)).tekst(), "1");
}

TEST(Desimal, DivisionCarriedToTwentySignificantDigits) {
    // Multiplied first, this is 36500000 / 183: six digits before the point leave fourteen after
    // it. Leading zeros do not count, so 1 / 3 gets twenty threes.
    EXPECT_EQ((Desimal(100000) * Desimal(365) / Desimal(183)).tekst(), "199453.55191256830601");
    EXPECT_EQ((Desimal(1) / Desimal(3)).tekst(), "0.33333333333333333333");
    EXPECT_EQ((Desimal(2) / Desimal(3)).tekst(), "0.66666666666666666667");
    EXPECT_EQ((Desimal(-2) / Desimal(3)).tekst(), "-0.66666666666666666667");
    EXPECT_EQ((Desimal(10) / Desimal(4)).tekst(), "2.5");
    EXPECT_THROW(Desimal(1) / Desimal(0), DesimalFeil);
}

TEST(Desimal, ResultsKeepTwentySignificantDigits) {
    const Desimal stor = Desimal::fraTekst("12345678901234567890");
    // The exact sum ends in 890.5 and has 21 digits, so the half goes up to 891. The product below
    // also prints 21 digits, but its last zero is not significant and nothing is lost.
    EXPECT_EQ((stor + Desimal::fraTekst("0.5")).tekst(), "12345678901234567891");
    EXPECT_EQ((stor * Desimal(10)).tekst(), "123456789012345678900");
}

TEST(Desimal, OrderingAndEquality) {
    EXPECT_EQ(Desimal::fraTekst("1.50"), Desimal::fraTekst("1.5"));
    EXPECT_LT(Desimal::fraTekst("-2"), Desimal::fraTekst("-1.5"));
    EXPECT_LT(Desimal::fraTekst("0.009"), Desimal::fraTekst("0.01"));
    // The 21 nines must be read unrounded: at twenty digits they would become 1e21 and the two
    // would be equal.
    EXPECT_GT(Desimal::fraTekst("1e21"), Desimal::fraTekst("999999999999999999999"));
    EXPECT_LT(Desimal::fraTekst("-1e21"), Desimal::fraTekst("-999999999999999999999"));
    EXPECT_TRUE(Desimal::fraTekst("-0.0").erNull());
    EXPECT_GT((Desimal::fraTekst("100.01") - Desimal(100)).abs(), Desimal::fraTekst("0.001"));
}

// Mantissas up to 64 bits take a shorter way to and from text than wider ones; values on either
// side of that width, of 19 and 20 digits, and sums that cross it read, write and round alike.
TEST(Desimal, SameTextOnEitherSideOfSixtyFourBits) {
    const std::pair<const char*, const char*> tekster[] = {
        {"9999999999999999999", "9999999999999999999"},     {"10000000000000000000", "10000000000000000000"},
        {"18446744073709551615", "18446744073709551615"},   {"-18446744073709551615", "-18446744073709551615"},
        {"18446744073709551616", "18446744073709551616"},   {"-18446744073709551616", "-18446744073709551616"},
        {"1844674407370955161.5", "1844674407370955161.5"}, {"0.18446744073709551616", "0.18446744073709551616"},
        {"-1234567890123456789.0", "-1234567890123456789"}, {"99999999999999999990", "99999999999999999990"},
    };
    for (auto [inn, ut] : tekster) EXPECT_EQ(Desimal::fraTekst(inn).tekst(), ut) << inn;

    struct Sum {
        const char* a;
        const char* b;
        const char* ut;
    };
    // The first two sums cross 2^64 - 1, one in each direction. In the last, counted in tenths,
    // 18446744073709551615 + 5 passes 64 bits before the trailing zero goes.
    const Sum summer[] = {
        {"18446744073709551615", "1", "18446744073709551616"},
        {"18446744073709551616", "-1", "18446744073709551615"},
        {"-18446744073709551615", "-1", "-18446744073709551616"},
        {"9999999999999999999", "1", "10000000000000000000"},
        {"99999999999999999999", "1", "100000000000000000000"},
        // Twenty-one digits are rounded to twenty, half away from zero.
        {"99999999999999999999", "0.5", "100000000000000000000"},
        {"-99999999999999999999", "-0.5", "-100000000000000000000"},
        {"1844674407370955161.5", "0.5", "1844674407370955162"},
    };
    for (const auto& s : summer)
        EXPECT_EQ((Desimal::fraTekst(s.a) + Desimal::fraTekst(s.b)).tekst(), s.ut) << s.a << " + " << s.b;
}
