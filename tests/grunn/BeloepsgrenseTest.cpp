// Money from outside: plain decimals within 10^13 kr, never exponent form.
#include <gtest/gtest.h>

#include "grunn/Beloepsgrense.h"

using brakvo::grunn::Desimal;
using brakvo::grunn::DesimalFeil;
using brakvo::grunn::lesBeloep;
using brakvo::grunn::provBeloep;

// The bound itself is refused in both directions: 9999999999999.99 passes and 10000000000000 does
// not.
TEST(Beloepsgrense, PlainDecimalsWithinTheBoundPassAndNothingElse) {
    const struct {
        const char* tekst;
        const char* verdi;  // nullptr: refused
    } tilfeller[] = {
        {"1250.50", "1250.5"},
        {"-3", "-3"},
        {"+2", "2"},
        {"0.001", "0.001"},
        {"9999999999999.99", "9999999999999.99"},
        {"10000000000000", nullptr},
        {"-10000000000000", nullptr},
        {"1e999999", nullptr},
        {"1E3", nullptr},
        {"1.5e2", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {".5", nullptr},
        {"5.", nullptr},
        {"1 000", nullptr},
        {"1,5", nullptr},
        {"NaN", nullptr},
        {"inf", nullptr},
        {"1.2.3", nullptr},
    };
    for (const auto& t : tilfeller) {
        auto d = provBeloep(t.tekst);
        if (t.verdi) {
            ASSERT_TRUE(d) << t.tekst;
            // The value prints in its shortest form, so the trailing zero of "1250.50" and the
            // sign of "+2" are gone.
            EXPECT_EQ(d->tekst(), t.verdi);
        } else {
            EXPECT_FALSE(d) << t.tekst;
        }
    }
}

// lesBeloep throws where provBeloep gives back nothing, and its message tells a malformed text
// from a figure that is too large.
TEST(Beloepsgrense, RefusalNamesTheField) {
    try {
        // The exponent is refused as bad form, so the message speaks of an invalid amount, not of
        // the range.
        lesBeloep("1e999999", "debet");
        FAIL();
    } catch (const DesimalFeil& e) {
        EXPECT_STREQ(e.what(), "Ugyldig beløp i debet: \"1e999999\".");
    }
    try {
        // Plain digits, but 7.07 times 10^13 is past the bound, hence the other message.
        lesBeloep("70700000000000", "beløp");
        FAIL();
    } catch (const DesimalFeil& e) {
        EXPECT_STREQ(e.what(), "Beløpet i beløp er utenfor gyldig område: \"70700000000000\".");
    }
    EXPECT_EQ(lesBeloep("12.5", "x"), Desimal::fraTekst("12.5"));
}
