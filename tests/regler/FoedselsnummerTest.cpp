// Identity numbers made up for the test: the check digits computed, no real person's number.
#include <gtest/gtest.h>

#include "regler/Foedselsnummer.h"

namespace r = brakvo::regler;

TEST(Foedselsnummer, DateCenturyAndCheckDigits) {
    struct Tilfelle {
        const char* tekst;
        const char* feil;  // nullptr: a number
    };
    const Tilfelle tilfeller[] = {
        {"01010012356", nullptr},                           // 01.01.1900
        {"29020451279", nullptr},                           // 29.02.2004, a leap day
        {"29020051386", nullptr},                           // 29.02.2000: individual 513 says 2000, a leap year
        {"15066060052", nullptr},                           // 15.06.1860: individual 600 with year 60
        {"31128591292", nullptr},                           // 31.12.1985: individual 912
        {"41019023492", nullptr},                           // a D-number: day 41 is the 1st
        {"71019923473", nullptr},                           // a D-number: day 71 is the 31st
        {"29020012380", r::kFoedselsnummerDato},            // individual 123 says 1900, no leap year
        {"01139012328", r::kFoedselsnummerDato},            // month 13
        {"01419012382", r::kFoedselsnummerDato},            // month 41 is no D-number's
        {"00109012319", r::kFoedselsnummerDato},            // day 0
        {"31049012392", r::kFoedselsnummerDato},            // 31 April
        {"72019923402", r::kFoedselsnummerDato},            // D-number day 32
        {"15066075173", r::kFoedselsnummerDato},            // individual 751 gives no year 60
        {"01016080000", r::kFoedselsnummerDato},            // individual 800 gives no year 60
        {"01010012357", r::kFoedselsnummerKontrollsiffer},  // second check digit off
        {"01010012366", r::kFoedselsnummerKontrollsiffer},  // first check digit off
        {"01019010800", r::kFoedselsnummerKontrollsiffer},  // the first check digit would be 10
        {"0101001235", r::kFoedselsnummerLengde},
        {"010100123560", r::kFoedselsnummerLengde},
        {"0101001235a", r::kFoedselsnummerLengde},
        {"010100 12356", r::kFoedselsnummerLengde},
        {"", r::kFoedselsnummerLengde},
    };
    for (const auto& t : tilfeller) {
        const auto feil = r::foedselsnummerFeil(t.tekst);
        if (t.feil)
            EXPECT_EQ(feil, std::optional<std::string>(t.feil)) << t.tekst;
        else
            EXPECT_EQ(feil, std::nullopt) << t.tekst;
    }
}
