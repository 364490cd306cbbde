// The settings' address, postcode and colour fields: what may be stored and what each refusal says.
#include <gtest/gtest.h>

#include "regler/Kontaktfelter.h"

using namespace brakvo::regler;

// Plus signs, dots and subdomains pass, and a top level needs at least two letters: b.co passes,
// firma.n doesn't.
TEST(Kontaktfelter, AnAddressHasOneAtAndADomainWithATopLevel) {
    for (const char* ja : {"post@firma.no", "ola.nordmann+faktura@sub.firma.no", "a@b.co"})
        EXPECT_TRUE(erEpostadresse(ja)) << ja;
    // The entire text must be one plain address, so line breaks, quotes, commas, spaces and a
    // leading hyphen each make it fail.
    for (const char* nei : {"post", "@firma.no", "post@", "post@firma", "post@firma.n", "post@@firma.no",
                            "post@.firma.no", "post@firma..no", "ola nordmann@firma.no", "-x@firma.no",
                            "a@b.no\r\nBcc: c@d.no", "\"x\"@firma.no", "a@b.no>", "a,b@firma.no"})
        EXPECT_FALSE(erEpostadresse(nei)) << nei;
}

// Both checks cover the full length, so one character too few or too many fails. O150 starts with
// a letter, not a zero.
TEST(Kontaktfelter, APostcodeIsFourDigitsAndAColourIsHashAndSixHexDigits) {
    for (const char* ja : {"0150", "9990"}) EXPECT_TRUE(erPostnummer(ja)) << ja;
    for (const char* nei : {"150", "01500", "O150", "01 5"}) EXPECT_FALSE(erPostnummer(nei)) << nei;
    for (const char* ja : {"#0066CC", "#a1b2c3"}) EXPECT_TRUE(erFargeHex(ja)) << ja;
    for (const char* nei : {"red", "#0066C", "#0066CCC", "0066CC", "#00GG00", "red\"><script>", ""})
        EXPECT_FALSE(erFargeHex(nei)) << nei;
}

// The Feil functions return nullopt when the value may be stored, otherwise a message that quotes
// the field name passed in.
TEST(Kontaktfelter, EmptyAddressesAndPostcodesMayBeStoredButNoEmptyColour) {
    EXPECT_EQ(epostFeil("E-post", ""), std::nullopt);
    EXPECT_EQ(postnummerFeil("Postnummer", ""), std::nullopt);
    EXPECT_EQ(epostFeil("E-post", "post"), "«E-post» må være en e-postadresse, som post@firma.no.");
    EXPECT_EQ(postnummerFeil("Postnummer", "15"), "«Postnummer» må være fire siffer, som 0150.");
    EXPECT_EQ(fargeFeil("Primærfarge", ""), "«Primærfarge» må være en farge som #rrggbb, for eksempel #0066CC.");
}
