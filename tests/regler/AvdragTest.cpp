/*
 * Runs avdragNr over hand-written payment plans and adds up what it returns. Each case gives a
 * total, a number of instalments and the expected amount per zero-based index. The loop compares
 * every instalment, then the sum, then the two indexes just outside the plan.
 */
#include <gtest/gtest.h>

#include "regler/Avdrag.h"

namespace r = brakvo::regler;
using brakvo::grunn::Desimal;

namespace {

// Each plan's instalments in order; they always add up to the total, never pass it on the way.
TEST(Avdrag, InstalmentsAddUpToTheTotal) {
    struct Tilfelle {
        const char* total;
        int antall;
        // Must hold antall entries, since the loop reads one per instalment.
        std::vector<const char*> ventet;
    };
    // 100 over 7 is 14.29 six times, 85.74, so the last is 14.26.
    const Tilfelle tilfeller[] = {
        {"12000", 12, {"1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000"}},
        {"1000", 3, {"333.33", "333.33", "333.34"}},
        {"50000", 3, {"16666.67", "16666.67", "16666.66"}},
        {"100", 7, {"14.29", "14.29", "14.29", "14.29", "14.29", "14.29", "14.26"}},
        {"0.10", 12, {"0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0", "0"}},
        {"0.05", 10, {"0.01", "0.01", "0.01", "0.01", "0.01", "0", "0", "0", "0", "0"}},
        {"0.01", 3, {"0", "0", "0.01"}},
        {"5", 1, {"5"}},
        {"0", 3, {"0", "0", "0"}},
        {"-300", 3, {"0", "0", "0"}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.total) + " / " + std::to_string(t.antall));
        Desimal sum;
        for (int i = 0; i < t.antall; ++i) {
            const Desimal a = r::avdragNr(Desimal::fraTekst(t.total), t.antall, i);
            EXPECT_EQ(a, Desimal::fraTekst(t.ventet[static_cast<std::size_t>(i)])) << i;
            sum += a;
        }
        // The -300 plan is all zeros, so it can't sum to its total.
        if (Desimal::fraTekst(t.total).erPositiv()) {
            EXPECT_EQ(sum, Desimal::fraTekst(t.total));
        }
        EXPECT_EQ(r::avdragNr(Desimal::fraTekst(t.total), t.antall, t.antall), 0);
        EXPECT_EQ(r::avdragNr(Desimal::fraTekst(t.total), t.antall, -1), 0);
    }
    // Zero instalments give 0, not a division by zero.
    EXPECT_EQ(r::likeAvdrag(Desimal::fraTekst("100"), 0), 0);
}

}  // namespace
