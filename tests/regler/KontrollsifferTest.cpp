#include <gtest/gtest.h>

#include <string>

#include "regler/Kontrollsiffer.h"

namespace r = brakvo::regler;

TEST(Kontrollsiffer, OrganisasjonsnummerMod11) {
    struct Tilfelle {
        const char* tekst;
        bool gyldig;
    };
    const Tilfelle tilfeller[] = {
        {"923609016", true},    {"923 609 016", true},
        {"974760673", true},    {"923609017", false},  // last digit off by one
        {"123456789", false},   {"92360901", false},   // eight digits
        {"9236090160", false},                         // ten digits
        {"923-609-016", false}, {"", false},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(r::erGyldigOrganisasjonsnummer(t.tekst), t.gyldig) << t.tekst;
}

TEST(Kontrollsiffer, KontonummerMod11) {
    struct Tilfelle {
        const char* tekst;
        bool gyldig;
    };
    const Tilfelle tilfeller[] = {
        {"12345678903", true},    {"1234.56.78903", true},
        {"1234 56 78903", true},  {"8601.11.17947", true},
        {"1234 56 78901", false},  // wrong check digit
        {"1234.56.7890", false},   // ten digits
        {"1234,56,78903", false}, {"", false},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(r::erGyldigKontonummer(t.tekst), t.gyldig) << t.tekst;
}

TEST(Kontrollsiffer, KontrollsifferTi) {
    // 4 × 3 leaves a remainder of 1, so the check digit would be 10: no last digit makes it valid.
    for (char siste = '0'; siste <= '9'; ++siste)
        EXPECT_FALSE(r::erGyldigOrganisasjonsnummer(std::string("40000000") + siste)) << siste;
}
