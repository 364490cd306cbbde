// The periodic-posting screens' commands as the bridge runs them: the editors' whole-number
// fields, the standard receipt crossing as base64, and the post buttons working on the core's today.
#include <map>
#include <string>

#include "support/KommandoTest.h"

namespace {

// Fixture for the tests of the periodic-posting commands. A command is called by name through ok,
// whose result the tests read directly, or through feil, whose answer carries the Norwegian
// message under "feil". The tests save a plan, asset or fixed cost, run its bokfor command, and
// then read back an overview or the database rows. What counts as due follows the test clock, 10
// March 2026 unless a test moves it.
class PeriodiskeKommandoer : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the first command is sent. The seed then gives each
        // test the chart of accounts, so that numbers such as 1230, 1740 and 6300 can be looked up
        // and posted to.
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
    }
    // The count is taken as Json and not as int, so a test can send a fraction, null or text
    // through the same plan. With 12 the plan is 1200 / 12 = 100 a month, and its first month is
    // the test clock's own month.
    Json plan(Json antallMaaneder) {
        return {{"navn", "Forsikring"},      {"totalBeloep", "1200"},
                {"startDato", "2026-03-01"}, {"antallMaaneder", antallMaaneder},
                {"kontoKostnad", 6300},      {"kontoForskudd", 1740}};
    }
};

TEST_F(PeriodiskeKommandoer, CountsMustBeWholeNumbers) {
    // A fraction, a missing value and digits sent as text are all refused with the same message.
    // "12" would convert cleanly, so the check is on the JSON type and not on whether a number can
    // be read out of it.
    for (const Json& antall : {Json(2.5), Json(nullptr), Json("12")})
        EXPECT_EQ(feil("periodisering.lagre", {{"periodisering", plan(antall)}})["feil"],
                  "Antall måneder må være et helt tall (minst 1).")
            << antall.dump();
    const Json eiendel = {{"navn", "Maskin"}, {"kjopDato", "2026-01-01"}, {"kjopBeloep", "9000"}, {"levetidAar", 1.5}};
    EXPECT_EQ(feil("eiendeler.lagre", {{"eiendel", eiendel}})["feil"], "Levetid må være et helt antall år (minst 1).");
    // A refused save must leave nothing behind: after three failed attempts the list of plans is
    // still empty.
    EXPECT_EQ(ok("periodisering.oversikt")["planer"].size(), 0u);
}

TEST_F(PeriodiskeKommandoer, AnAccrualIsSavedListedAndPostedOnceForTodaysMonth) {
    ok("periodisering.lagre", {{"periodisering", plan(12)}});
    const Json o = ok("periodisering.oversikt");
    // The start month itself counts as elapsed. With a start on 1 March and today in March,
    // forlopt is 1, postert is 0, and the one month between them is forfalte.
    EXPECT_EQ(o["periodeNavn"], "Mar 2026");
    EXPECT_EQ(o["planer"][0]["tilstand"], "lopende");
    EXPECT_EQ(o["planer"][0]["forlopt"], 1);
    EXPECT_EQ(o["planer"][0]["postert"], 0);
    EXPECT_EQ(o["planer"][0]["forfalte"], 1);
    EXPECT_EQ(o["planer"][0]["maanedlig"], "100");
    // The preview multiplies the rounded month: 1000 / 3 gives 333.33, and 3 × 333.33 gives
    // 999.99. So totalt may differ from the amount typed in.
    EXPECT_EQ(ok("periodisering.beregn", {{"totalBeloep", "1000"}, {"antallMaaneder", 3}}),
              (Json{{"perMaaned", "333.33"}, {"totalt", "999.99"}}));
    EXPECT_EQ(ok("periodisering.bokfor")["antall"], 1);
    EXPECT_EQ(ok("periodisering.oversikt")["planer"][0]["postert"], 1);
    // A second run in the same month finds the month already posted. That is an ordinary result
    // with a count of 0 and an empty error list, so pressing the button twice can't post twice.
    const Json igjen = ok("periodisering.bokfor");
    EXPECT_EQ(igjen["antall"], 0);
    EXPECT_EQ(igjen["feil"], Json::array());
}

TEST_F(PeriodiskeKommandoer, TheCardAsksForThePurchaseUntilItsAccountHasADebitOfTheCost) {
    const Json eiendel = {{"navn", "Maskin"}, {"kjopDato", "2026-01-15"}, {"kjopBeloep", "36000"}, {"levetidAar", 3}};
    ok("eiendeler.lagre", {{"eiendel", eiendel}});
    ok("periodisering.lagre", {{"periodisering", plan(12)}});
    // The overview answers with row ids, which the database assigns, so the expected values are
    // looked up by account number. The number must exist in the seeded chart.
    const auto id = [&](int nr) {
        return db()->hentEn("SELECT id FROM konto WHERE nummer = $1", {std::int64_t{nr}})->heltall("id");
    };
    // kjopMangler is a ready proposal for the missing purchase voucher: the full cost as debit on
    // the asset's account, dated at the purchase, and a credit line whose kontoId is null because
    // the paying account is not known here. Once the purchase is found in the books the field is
    // null instead.
    EXPECT_EQ(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"], (Json{{"kontoId", id(1230)},
                                                                             {"kontonummer", 1230},
                                                                             {"beloep", "36000"},
                                                                             {"dato", "2026-01-15"},
                                                                             {"beskrivelse", "Kjøp Maskin"},
                                                                             {"linjer", Json::parse(R"([
        {"kontoId": )" + std::to_string(id(1230)) + R"(, "debet": "36000", "kredit": null, "mvaKode": null},
        {"kontoId": null, "debet": null, "kredit": "36000", "mvaKode": null}])")}}))
        << "no VAT for a company that is not VAT-registered";
    EXPECT_EQ(ok("periodisering.oversikt")["planer"][0]["kjopMangler"]["beskrivelse"], "Forskuddsbetaling Forsikring");

    // The depreciation only credits the asset account, and a smaller debit is not the purchase.
    ok("eiendeler.bokfor");
    int kjopNr = 0;
    // Writes a posted voucher straight into the tables, with a debit on the given account and the
    // same amount credited to 1920. $3 is used in both lines, which keeps the voucher balanced.
    // The running kjopNr gives each call its own number, and sequence numbers from 901 up stay
    // clear of the low ones. The voucher id is returned so that a test can reverse it.
    const auto kjop = [&](int konto, const char* beloep) {
        auto d = db();
        ++kjopNr;
        const auto b = d->kjor(
                            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet,"
                            " postert) VALUES ($1, $2, 2026, '2026-01-15', 'Kjøp', 'x', 1)",
                            {"kjop-" + std::to_string(kjopNr), std::int64_t{900 + kjopNr}})
                           .lastInsertId;
        d->kjor(
            "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, $3, '0'),"
            " ($1, $4, '0', $3)",
            {b, id(konto), std::string(beloep), id(1920)});
        return b;
    };
    kjop(1230, "30000");
    EXPECT_FALSE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    // A purchase reversed is no purchase.
    const std::int64_t reversert = kjop(1230, "36000");
    // One debit of the whole 36000 settles the matter. After the reversal the earlier 30000 is
    // still in the books, and the card asks again until another full debit arrives.
    EXPECT_TRUE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    ok("bilagDb.reverser", {{"id", reversert}});
    EXPECT_FALSE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    kjop(1230, "36000");
    EXPECT_TRUE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    // The asset and the plan are matched separately. Debits on 1230 do nothing for the plan, whose
    // prepaid cost belongs on 1740; a debit of 1200 there clears it.
    EXPECT_FALSE(ok("periodisering.oversikt")["planer"][0]["kjopMangler"].is_null());
    kjop(1740, "1200");
    EXPECT_TRUE(ok("periodisering.oversikt")["planer"][0]["kjopMangler"].is_null());
}

TEST_F(PeriodiskeKommandoer, TheStandardReceiptCrossesAsBase64AndTheListLeavesItsBytesOut) {
    const Json kostnad = {{"navn", "Leie"},
                          {"beloep", "1000"},
                          {"mvaSats", "0"},
                          {"kontoNr", 6300},
                          {"motkontoNr", 1920},
                          {"frekvens", "manedlig"},
                          {"nesteForfall", "2026-03-10"}};
    ok("fasteKostnader.lagre",
       {{"kostnad", kostnad}, {"kvittering", {{"data", "JVBERg=="}, {"filnavn", "avtale.pdf"}}}});
    Json o = ok("fasteKostnader.oversikt");
    // The list gives the size of the receipt and leaves the data field null. Eight base64
    // characters with two of padding stand for 4 bytes.
    EXPECT_EQ(o["kostnader"][0]["kvitteringStorrelse"], 4);
    EXPECT_TRUE(o["kostnader"][0]["kostnad"]["standardKvitteringData"].is_null());
    EXPECT_EQ(o["kostnader"][0]["frekvensNavn"], "Månedlig");
    // A cost whose next due date is today is already due.
    EXPECT_EQ(o["antallForfalte"], 1);
    EXPECT_EQ(o["sumForfalte"], "1000");

    // The text is just long enough to pass the limit: 10485760 / 3 is 3495253 in whole numbers,
    // plus 2 is 3495255 groups of four characters, and at three bytes a group that is 10485765
    // bytes, 5 over 10 MB. Whole groups keep it well-formed base64, so the size is what gets it
    // refused.
    const std::string forStor((10 * 1024 * 1024 / 3 + 2) * 4, 'A');
    EXPECT_EQ(feil("fasteKostnader.lagre", {{"kostnad", kostnad}, {"kvittering", {{"data", forStor}}}})["feil"],
              "Kvitteringen er for stor (over 10 MB). Velg en mindre fil.");

    // The count of 1 also shows that the refused save above added no second cost. Booking moves
    // the due date one month on, to 10 April, which takes the cost out of the due list.
    EXPECT_EQ(ok("fasteKostnader.bokfor")["melding"], "✓ Bokført 1 kostnad");
    o = ok("fasteKostnader.oversikt");
    EXPECT_EQ(o["antallForfalte"], 0);
    EXPECT_EQ(o["kostnader"][0]["kostnad"]["nesteForfall"], "2026-04-10");
}

// A plan edited after postings: what is posted stays, the next runs post what is left of the new
// total over the periods not posted, and the editor is asked first with both outlooks.
TEST_F(PeriodiskeKommandoer, AnAssetEditedAfterPostingsKeepsWhatIsPostedAndPostsOnlyWhatIsLeft) {
    // One edit to try: endring is laid over the saved asset, spurt says whether the editor should
    // be asked first, and bokfort is the full set of postings expected, so an extra year fails as
    // well as a wrong amount.
    struct Tilfelle {
        const char* navn;
        Json endring;
        bool spurt;
        std::map<std::int64_t, std::string> bokfort;  // year → amount, after running through 2029
    };
    // 30 000 over five years from 2024: 6 000 a year, 2024–2026 posted by today (2026-03-10).
    const Tilfelle tilfeller[] = {
        {"cost doubled",
         {{"kjopBeloep", "60000"}},
         true,
         {{2024, "6000"}, {2025, "6000"}, {2026, "6000"}, {2027, "21000"}, {2028, "21000"}}},
        {"life longer",
         {{"levetidAar", 7}},
         true,
         {{2024, "6000"}, {2025, "6000"}, {2026, "6000"}, {2027, "3000"}, {2028, "3000"}, {2029, "3000"}}},
        {"bought a year later",
         {{"kjopDato", "2025-06-01"}},
         true,
         {{2024, "6000"}, {2025, "6000"}, {2026, "6000"}, {2027, "4000"}, {2028, "4000"}, {2029, "4000"}}},
        {"cost below what is posted",
         {{"kjopBeloep", "12000"}},
         true,
         {{2024, "6000"}, {2025, "6000"}, {2026, "6000"}}},
        {"only the name",
         {{"navn", "Gravemaskin"}},
         false,
         {{2024, "6000"}, {2025, "6000"}, {2026, "6000"}, {2027, "6000"}, {2028, "6000"}}},
    };
    // The books began in 2024, so every year of the asset's plan is open to posting.
    db()->kjor("UPDATE firma SET regnskapsaar_start = '2024-01-01'");
    // In each case 18000 is posted before the edit. Doubled cost: 60000 − 18000 = 42000 over 2027
    // and 2028 is 21000 each. Seven years: 12000 over 2027–2030 is 3000, and the run stops at
    // 2029. Bought in 2025: 12000 over 2027–2029 is 4000. A cost of 12000 is already exceeded, so
    // nothing more is posted and nothing is taken back.
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // The clock is set back because the previous case left it in 2029; otherwise the first run
        // would post years that should still be open when the edit comes.
        kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"));
        Json eiendel = {{"navn", t.navn}, {"kjopDato", "2024-06-01"}, {"kjopBeloep", "30000"}, {"levetidAar", 5}};
        // The returned id goes into the asset, which makes the later save an edit of the same row.
        eiendel["id"] = ok("eiendeler.lagre", {{"eiendel", eiendel}});
        ok("eiendeler.bokfor");
        eiendel.update(t.endring);
        // The question has to be asked before the save, while the stored asset still holds the old
        // values to compare with. It is text when postings are affected and null when the editor
        // can save at once.
        EXPECT_EQ(ok("eiendeler.endringSporsmaal", {{"eiendel", eiendel}}).is_string(), t.spurt);
        ok("eiendeler.lagre", {{"eiendel", eiendel}});

        kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2029-03-10T12:00:00.000Z"));
        // A single run catches up on the years that have fallen due since 2026.
        ok("eiendeler.bokfor");
        // Assets from earlier cases are still in the database, so the rows are picked by this
        // asset's id.
        std::map<std::int64_t, std::string> bokfort;
        for (const auto& rad : db()->hent("SELECT periode_aar, beloep FROM avskrivning WHERE eiendel_id = $1",
                                          {eiendel["id"].get<std::int64_t>()}))
            bokfort[rad.heltall("periode_aar")] = rad.tekst("beloep");
        EXPECT_EQ(bokfort, t.bokfort);
    }
}

TEST_F(PeriodiskeKommandoer, TheQuestionBeforeAnEditSaysWhatStaysAndWhatIsPostedBeforeAndAfter) {
    db()->kjor("UPDATE firma SET regnskapsaar_start = '2024-01-01'");
    Json eiendel = {{"navn", "Maskin"}, {"kjopDato", "2024-06-01"}, {"kjopBeloep", "30000"}, {"levetidAar", 5}};
    // There is no question without an id, nor for a saved asset without postings: in both cases no
    // booked amount would have to stay.
    EXPECT_EQ(ok("eiendeler.endringSporsmaal", {{"eiendel", eiendel}}), nullptr) << "a new asset";
    eiendel["id"] = ok("eiendeler.lagre", {{"eiendel", eiendel}});
    eiendel["kjopBeloep"] = "60000";
    EXPECT_EQ(ok("eiendeler.endringSporsmaal", {{"eiendel", eiendel}}), nullptr) << "nothing posted yet";
    ok("eiendeler.bokfor");
    // Three years of 6000 make the 18000 that stays. The old plan has 2 × 6000 = 12000 left; the
    // new one has 60000 − 18000 = 42000, or 21000 a year. The text is compared exactly, with
    // non-breaking spaces in the amounts and before kr.
    EXPECT_EQ(ok("eiendeler.endringSporsmaal", {{"eiendel", eiendel}}),
              "Eiendelen har bokførte avskrivninger for 2024, 2025 og 2026, til sammen 18\u00A0000,00\u00A0kr. Det "
              "som er bokført, blir stående.\n\nBokføres heretter før endringen: 2027: 6\u00A0000,00\u00A0kr, 2028: "
              "6\u00A0000,00\u00A0kr (til sammen 12\u00A0000,00\u00A0kr).\nBokføres heretter etter endringen: 2027: "
              "21\u00A0000,00\u00A0kr, 2028: 21\u00A0000,00\u00A0kr (til sammen 42\u00A0000,00\u00A0kr).\n\nLagre "
              "endringen?");

    // An accrual the same way: 1 200 over twelve months from January, three months posted.
    Json p = plan(12);
    p["startDato"] = "2026-01-01";
    p["id"] = ok("periodisering.lagre", {{"periodisering", p}});
    ok("periodisering.bokfor");
    p["totalBeloep"] = "2400";
    const auto sporsmaal = ok("periodisering.endringSporsmaal", {{"periodisering", p}}).get<std::string>();
    EXPECT_TRUE(sporsmaal.starts_with("Periodiseringen har bokførte måneder for Jan 2026, Feb 2026 og Mar 2026"))
        << sporsmaal;
    // Three months of 100 are posted, so 2400 − 300 = 2100 is left over nine months: 233.33 from
    // April.
    EXPECT_NE(sporsmaal.find("etter endringen: Apr 2026: 233,33"), std::string::npos) << sporsmaal;
    ok("periodisering.lagre", {{"periodisering", p}});
    // Moving the clock one month on makes just April due, and its stored amount must match what
    // the question announced.
    kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-04-10T12:00:00.000Z"));
    ok("periodisering.bokfor");
    EXPECT_EQ(db()->hentEn("SELECT beloep FROM periodisering_postering WHERE periode_maaned = 4")->tekst("beloep"),
              "233.33");
}

}  // namespace
