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

TEST(Tekst, CaseChangesAsciiLatin1AndLatinExtendedAKeepingTheLength) {
    const struct {
        const char* tekst;
        const char* sma;
        const char* store;
    } tilfeller[] = {
        {"Oslo", "oslo", "OSLO"},
        {"ÆØÅ æøå", "æøå æøå", "ÆØÅ ÆØÅ"},
        {"Éric Müller", "éric müller", "ÉRIC MÜLLER"},
        {"× ÷", "× ÷", "× ÷"},  // signs, not letters
        {"Łukasz Wójcik", "łukasz wójcik", "ŁUKASZ WÓJCIK"},
        {"Čapek Šťastný Žižka", "čapek šťastný žižka", "ČAPEK ŠŤASTNÝ ŽIŽKA"},
        {"Ąę Śź Ōū", "ąę śź ōū", "ĄĘ ŚŹ ŌŪ"},
        {"ĸ ŉ", "ĸ ŉ", "ĸ ŉ"},           // no pair
        {"Σ € 中", "Σ € 中", "Σ € 中"},  // other scripts and signs as they are
        {"\xC3", "\xC3", "\xC3"},        // a cut sequence stays
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(brakvo::grunn::minuskler(t.tekst), t.sma) << t.tekst;
        EXPECT_EQ(brakvo::grunn::versaler(t.tekst), t.store) << t.tekst;
        EXPECT_EQ(brakvo::grunn::minuskler(t.tekst).size(), std::string(t.tekst).size());
    }
}
