// The one trimming rule: ASCII white space and the two no-break spaces, at both ends only.
#include <gtest/gtest.h>

#include "grunn/Tekst.h"

using brakvo::grunn::trimmet;

TEST(Tekst, TrimmingTakesAsciiBlanksAndNoBreakSpacesFromBothEnds) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"  Oslo \t\n", "Oslo"},
        {" \t\r\n\f\v ", ""},
        {"", ""},
        {"a b", "a b"},
        {"\u00A0Ola Nordmann AS\u00A0", "Ola Nordmann AS"},               // pasted from a web page
        {"\u202F1\u202F250,00\u00A0kr \u00A0", "1\u202F250,00\u00A0kr"},  // inner ones stay
        {"\u00A0\u202F \u00A0", ""},
        {"\u00C5s", "\u00C5s"},    // a letter whose UTF-8 starts with 0xC3 is no blank
        {"\u2003em", "\u2003em"},  // other Unicode spaces are kept
    };
    for (const auto& [inn, ut] : tilfeller) EXPECT_EQ(trimmet(inn), ut) << inn;
}
