// The learned vendors as the settings card lists and forgets them: most used first, unreadable
// entries left out, and forgetting by the key the list gives, which reaches learned entries only.
#include <gtest/gtest.h>

#include "support/KommandoTest.h"

namespace {

class LaerteLeverandorer : public brakvo::test::KommandoTest {
protected:
    brakvo::grunn::LokalLagring& lager = kontekst.lager();
};

TEST_F(LaerteLeverandorer, AreListedMostUsedFirstAndForgottenOnlyAmongThemselves) {
    lager.sett("ocr-laert-leverandor:rema1000",
               R"({"leverandor":"REMA 1000","kontoId":7,"antallGanger":2,"sistBrukt":"2026-03-01"})");
    lager.sett("ocr-laert-leverandor:elkjop",
               R"({"leverandor":"Elkjøp","kontoId":9,"antallGanger":5,"sistBrukt":"2026-02-01"})");
    lager.sett("ocr-laert-leverandor:odelagt", "{ikke json");
    lager.sett("brakvo:tema", "dark");
    Json liste = ok("laerteLeverandorer.alle");
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0]["nokkel"], "elkjop");
    EXPECT_EQ(liste[0]["leverandor"], "Elkjøp");
    EXPECT_EQ(liste[1]["kontoId"], 7);
    EXPECT_EQ(liste[1]["sistBrukt"], "2026-03-01");

    // A key of another item names no learned entry.
    ok("laerteLeverandorer.glem", {{"nokkel", "brakvo:tema"}});
    EXPECT_EQ(lager.hent("brakvo:tema"), "dark");
    ok("laerteLeverandorer.glem", {{"nokkel", "elkjop"}});
    EXPECT_EQ(ok("laerteLeverandorer.alle").size(), 1u);
    ok("laerteLeverandorer.glemAlle");
    EXPECT_TRUE(ok("laerteLeverandorer.alle").empty());
    EXPECT_EQ(lager.hent("brakvo:tema"), "dark");
    EXPECT_FALSE(lager.hent("ocr-laert-leverandor:odelagt").has_value());
}

TEST_F(LaerteLeverandorer, AnEntryWhoseNameDoesNotLeadBackToItsKeyIsStillForgotten) {
    // Without a name, and under a name whose own key is another one.
    lager.sett("ocr-laert-leverandor:rema1000", R"({"kontoId":7,"antallGanger":1,"sistBrukt":"2026-03-01"})");
    lager.sett("ocr-laert-leverandor:coop", R"({"leverandor":"Obs Bygg","kontoId":8,"antallGanger":3})");
    Json liste = ok("laerteLeverandorer.alle");
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1]["leverandor"], "");
    for (const Json& l : liste) ok("laerteLeverandorer.glem", {{"nokkel", l["nokkel"]}});
    EXPECT_TRUE(ok("laerteLeverandorer.alle").empty());
}

// The page can store any text under a learned vendor's key; a value nested 200 000 levels deep
// (in a field, or as the whole value) is left out of the list, and the host goes on answering.
TEST_F(LaerteLeverandorer, AValueNestedDeepOrOfTheWrongTypesIsLeftOutAndTheListStillAnswers) {
    const std::string dyp = std::string(200000, '[') + std::string(200000, ']');
    lager.sett("ocr-laert-leverandor:dyp", dyp);
    lager.sett("ocr-laert-leverandor:dypfelt", R"({"kontoId":1,"leverandor":)" + dyp + "}");
    lager.sett("ocr-laert-leverandor:typer",
               R"({"leverandor":{"a":[1]},"kontoId":3,"antallGanger":"mange","sistBrukt":["2026"]})");
    lager.sett("ocr-laert-leverandor:rema1000", R"({"leverandor":"REMA 1000","kontoId":7,"antallGanger":2})");
    Json liste = ok("laerteLeverandorer.alle");
    ASSERT_EQ(liste.size(), 2u) << liste;
    EXPECT_EQ(liste[0]["nokkel"], "rema1000");
    EXPECT_EQ(liste[1],
              Json({{"nokkel", "typer"}, {"leverandor", ""}, {"kontoId", 3}, {"antallGanger", 1}, {"sistBrukt", ""}}));
    ok("laerteLeverandorer.glemAlle");
    EXPECT_TRUE(ok("laerteLeverandorer.alle").empty());
}

}  // namespace
