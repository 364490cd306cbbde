/*
 * Checks how counts and byte sizes are worded in Norwegian, comparing whole texts from small
 * tables of edge cases.
 */
#include "grunn/Tekstformat.h"

#include <gtest/gtest.h>

namespace brakvo::grunn {

TEST(Tekstformat, ACountTakesTheSingularOnlyForOne) {
    const struct {
        std::size_t antall;
        const char* tekst;
    } tilfeller[] = {
        {0, "0 kjøringer"}, {1, "1 kjøring"}, {2, "2 kjøringer"}, {11, "11 kjøringer"}, {21, "21 kjøringer"}};
    for (const auto& t : tilfeller) EXPECT_EQ(antallAv(t.antall, "kjøring", "kjøringer"), t.tekst) << t.antall;
}

TEST(Tekstformat, ASizeReadsInTheLargestWholeUnitWithOneDecimalBelowTen) {
    // One byte short of 10 kB is 9.999 kB, which rounds to ten and so shows no decimal.
    const struct {
        std::uint64_t byte;
        const char* tekst;
    } tilfeller[] = {{0, "0 byte"},        {1023, "1023 byte"},          {1024, "1 kB"},
                     {1536, "1,5 kB"},     {10 * 1024 - 1, "10 kB"},     {744 * 1024 + 100, "744 kB"},
                     {64u << 20, "64 MB"}, {(23u << 20) / 10, "2,3 MB"}, {3ull << 40, "3 TB"}};
    for (const auto& t : tilfeller) {
        std::string vent = t.tekst;
        // The formatter puts a no-break space before the unit, where the table has a plain one.
        vent.replace(vent.find(' '), 1, "\u00a0");
        EXPECT_EQ(bytestorrelse(t.byte), vent) << t.byte;
    }
}

}  // namespace brakvo::grunn
