// Handing items to a thread of their own in batches: every item handled once, in order, each
// keeping its memory; a failure on either side ends both without a hang.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Partioverlevering.h"

using brakvo::app::Partioverlevering;

TEST(Partioverlevering, EveryItemIsHandledOnceInOrderAcrossBatchesAndPartBatches) {
    for (const int antall : {0, 1, 3, 4, 25}) {
        std::vector<int> handtert;
        Partioverlevering<int> over(3, [&](int& i) { handtert.push_back(i); });
        for (int i = 0; i < antall; ++i) over.neste() = i;
        over.fullfor();
        std::vector<int> ventet;
        for (int i = 0; i < antall; ++i) ventet.push_back(i);
        EXPECT_EQ(handtert, ventet) << antall << " elementer";
    }
}

TEST(Partioverlevering, AnItemComesBackAsItWasLeftSoItsMemoryIsKept) {
    // Three batches of two: the seventh item is the first one filled again.
    std::vector<std::string> sett;
    Partioverlevering<std::string> over(2, [&](std::string& s) { sett.push_back(s); });
    for (int i = 0; i < 6; ++i) over.neste() = "element " + std::to_string(i);
    EXPECT_EQ(over.neste().rfind("element ", 0), 0u);
    over.neste() = "siste";
    over.fullfor();
    EXPECT_EQ(sett.back(), "siste");
}

TEST(Partioverlevering, TheHandlersFailureReachesTheGiverAndStopsTheHandling) {
    int handtert = 0;
    const auto gi = [&] {
        Partioverlevering<int> over(2, [&](int& i) {
            if (i == 3) throw std::runtime_error("feil ved 3");
            ++handtert;
        });
        for (int i = 0; i < 1000; ++i) over.neste() = i;
        over.fullfor();
    };
    EXPECT_THROW(
        {
            try {
                gi();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "feil ved 3");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(handtert, 3);
}

TEST(Partioverlevering, AGiverThatGivesUpEndsTheThreadWithoutTheRest) {
    std::vector<int> handtert;
    {
        Partioverlevering<int> over(2, [&](int& i) { handtert.push_back(i); });
        for (int i = 0; i < 7; ++i) over.neste() = i;
    }
    // What was handled is where the items began, never more than was handed over.
    ASSERT_LE(handtert.size(), 6u);
    for (std::size_t i = 0; i < handtert.size(); ++i) EXPECT_EQ(handtert[i], static_cast<int>(i));
}
