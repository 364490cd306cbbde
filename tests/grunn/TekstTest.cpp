// The one trimming rule: ASCII white space and every Unicode space separator, at both ends only.
#include <gtest/gtest.h>

#include "grunn/Mellomrom.h"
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
        {"\u00C5s", "\u00C5s"},                      // a letter whose UTF-8 starts with 0xC3 is no blank
        {"\u3000Tokyo\u3000", "Tokyo"},              // the ideographic space
        {"\u2003em\u2009\u200A\u205F\u1680", "em"},  // the other space separators
        {"\u2003a\u2003b\u2003", "a\u2003b"},
        {"\u200Bnull\u2060", "\u200Bnull\u2060"},  // zero-width characters are no spaces
        {"\u3001x\u3001", "\u3001x\u3001"},        // nor the ideographic comma beside U+3000
        {"\xE3\x80", "\xE3\x80"},                  // a cut sequence is left as it is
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

// The receipts' blank inside a line is the same set, so an amount grouped with any of them reads.
TEST(Tekst, TheSpaceSeparatorsAreTheOnesTheCoreTrims) {
    using brakvo::grunn::mellomromVed;
    for (const char* blank : {" ", "\u00A0", "\u202F", "\u3000", "\u2000", "\u200A", "\u205F", "\u1680"})
        EXPECT_EQ(mellomromVed(std::string("x") + blank + "y", 1), std::string_view(blank).size()) << blank;
    for (const char* ikke : {"\t", "\n", "\u200B", "\u00C5", "\u3001", "a"})
        EXPECT_EQ(mellomromVed(std::string("x") + ikke + "y", 1), 0u) << ikke;
}
