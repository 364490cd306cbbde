// The quote's status table: the stored texts and which hand-set step each status offers.
#include <gtest/gtest.h>

#include "regler/Statuser.h"
#include "regler/Tilbudstatus.h"

using namespace brakvo::regler;

namespace {

using S = Tilbudstatus;

// Loops over the rules' own table, so a new status is covered without a change here. It also holds
// that table and the separate label table to the same wording.
TEST(Tilbudstatus, StoredTextsAndLabelsRoundTrip) {
    for (const auto& r : tilbudstatuser()) {
        EXPECT_EQ(tilbudstatus(r.tekst), r.status);
        EXPECT_EQ(etikettFor(TilbudStatusVisning(), r.tekst), r.etikett);
    }
    EXPECT_EQ(etikett(S::Avslatt), "Avslått");
    EXPECT_FALSE(tilbudstatus("ukjent"));
}

// A draft may go straight to accepted or rejected without being sent first. From Sendt only the
// answer remains, and the other four statuses offer no step by hand.
TEST(Tilbudstatus, HandSetStepsFollowTheStatusLife) {
    struct Tilfelle {
        S fra;
        bool sendt, akseptert, avslatt;
    };
    const Tilfelle tabell[] = {
        {S::Kladd, true, true, true},      {S::Sendt, false, true, true},    {S::Akseptert, false, false, false},
        {S::Avslatt, false, false, false}, {S::Utlopt, false, false, false}, {S::Konvertert, false, false, false},
    };
    for (const auto& t : tabell) {
        SCOPED_TRACE(std::string(tekst(t.fra)));
        EXPECT_EQ(statushandlingTillatt(t.fra, S::Sendt), t.sendt);
        EXPECT_EQ(statushandlingTillatt(t.fra, S::Akseptert), t.akseptert);
        EXPECT_EQ(statushandlingTillatt(t.fra, S::Avslatt), t.avslatt);
        // Neither is ever set by hand: the sweep and the conversion set them.
        EXPECT_FALSE(statushandlingTillatt(t.fra, S::Utlopt));
        EXPECT_FALSE(statushandlingTillatt(t.fra, S::Konvertert));
        // No status leads back to a draft, not even Kladd itself.
        EXPECT_FALSE(statushandlingTillatt(t.fra, S::Kladd));
    }
    // Conversion is a separate permission, not a hand-set step, and a converted quote is closed to
    // changes.
    EXPECT_TRUE(tillater(S::Akseptert).konverter);
    EXPECT_FALSE(tillater(S::Konvertert).endre);
}

}  // namespace
