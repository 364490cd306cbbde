// Start-up seeding: the standard chart, the single company and settings rows, and the upgrades
// of data written by earlier versions.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/KonfigurasjonDb.h"
#include "data/Kontoplan.h"
#include "data/Seeding.h"
#include "grunn/Klokke.h"
#include "regler/Bransjer.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// The tests write rows as an earlier version would have left them, run seedHvisTom, and read the
// result through konfig or plain SQL. konfig is built from tdb, so tdb must stay declared first.
class SeedingTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    KonfigurasjonDb konfig{tdb.db(), tdb.klokke()};

    // Seeding takes the accounting year from the clock, so a fixed date in 2026 makes the expected
    // 2026-01-01 stable.
    void SetUp() override { tdb.klokke().settFast(*grunn::klokke::lesIso("2026-03-15T10:00:00.000Z")); }

    // The query must return a row and name its number n.
    std::int64_t tall(const std::string& sql) { return tdb.db().hentEn(sql)->heltall("n"); }

    // The settings row of a database an earlier version made (no seeding by this one yet).
    std::int64_t gammelKonfigurasjon(const char* seksjoner, bool onboarding) {
        return tdb.db()
            .kjor(
                "INSERT INTO konfigurasjon (siste_endret, synlige_seksjoner, onboarding_fullfort) VALUES"
                " ('2024-01-01T00:00:00.000Z', $1, $2)",
                {std::string(seksjoner), db::flagg(onboarding)})
            .lastInsertId;
    }
    // A voucher with a deletion time is in the trash, one with NULL is live. Seeding treats the
    // two differently when it decides whether the books were in use.
    void bilag(bool iPapirkurven) {
        tdb.db().kjor(
            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet,"
            " slettet_tidspunkt) VALUES ('1-2024', 1, 2024, '2024-05-01', 'x', '2024-05-01', $1)",
            {iPapirkurven ? db::Verdi(std::string("2024-06-01")) : db::nullverdi()});
    }
    std::vector<std::string> komplett() {
        // Kept in a local so that begin and end come from the same object.
        auto p = regler::PRESET_KOMPLETT();
        return {p.begin(), p.end()};
    }
};

TEST_F(SeedingTest, TheChartIsTheStandardList) {
    auto plan = NORSK_STANDARD_KONTOPLAN();
    // The tests below count on the same two numbers: 55 accounts, 24 of them active from the
    // start.
    ASSERT_EQ(plan.size(), 55u);
    EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const auto& k) { return k.standardAktiv; }), 24);
    EXPECT_EQ(plan.front().nummer, 1230);
    EXPECT_EQ(plan.back().navn, "Bank- og kortgebyr (finans)");
    EXPECT_TRUE(
        std::is_sorted(plan.begin(), plan.end(), [](const auto& a, const auto& b) { return a.nummer < b.nummer; }));
    // The class is the first digit of a four-digit number: 1230 / 1000 = 1.
    for (const auto& k : plan) EXPECT_EQ(k.klasse, k.nummer / 1000) << k.nummer;
}

TEST_F(SeedingTest, AnEmptyDatabaseGetsTheChartTheCompanyAndTheSettings) {
    seedHvisTom(tdb.db(), tdb.klokke());
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto"), 55);
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto WHERE aktiv = 1"), 24);
    // All three conditions sit in one query, so a 1 means the account exists, carries its VAT code
    // and is switched off.
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto WHERE nummer = 3100 AND mva_kode = 31 AND aktiv = 0"), 1);
    EXPECT_EQ(tdb.db().hentEn("SELECT regnskapsaar_start AS s FROM firma")->tekst("s"), "2026-01-01");
    auto k = konfig.hent();
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->onboardingFullfort);

    seedHvisTom(tdb.db(), tdb.klokke());  // twice adds nothing
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto"), 55);
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM firma"), 1);
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konfigurasjon"), 1);
}

TEST_F(SeedingTest, ExistingAccountsAreKeptAndMissingOnesComeBack) {
    seedHvisTom(tdb.db(), tdb.klokke());
    // One standard account changed by the user, one deleted and one of the user's own added: the
    // three ways a chart can differ from the standard list.
    tdb.db().kjorSkript(
        "UPDATE konto SET navn = 'Min bank', aktiv = 0 WHERE nummer = 1920;"
        "DELETE FROM konto WHERE nummer = 1921;"
        "INSERT INTO konto (nummer, navn, klasse) VALUES (6551, 'Egen', 6);");
    seedHvisTom(tdb.db(), tdb.klokke());
    EXPECT_EQ(tdb.db().hentEn("SELECT navn, aktiv FROM konto WHERE nummer = 1920")->tekst("navn"), "Min bank");
    EXPECT_EQ(tall("SELECT aktiv AS n FROM konto WHERE nummer = 1920"), 0);
    // A restored account gets the standard list's active flag, unlike 1920, which keeps the user's
    // choice.
    EXPECT_EQ(tall("SELECT aktiv AS n FROM konto WHERE nummer = 1921"), 1);
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto WHERE nummer = 6551"), 1);
    // The 55 standard accounts and 6551. A second 1920 or a missing 1921 would change the sum.
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto"), 56);
}

TEST_F(SeedingTest, AnOlderDatabaseWithBooksCompletesOnboardingOnce) {
    // A live voucher is what marks the database as in use. Without it the onboarding stays open,
    // as the test after this one shows.
    bilag(false);
    auto id = gammelKonfigurasjon(R"(["dashboard","fakturering","kunder","rapporter","innstillinger"])", false);
    seedHvisTom(tdb.db(), tdb.klokke());
    auto k = *konfig.hent();
    EXPECT_TRUE(k.onboardingFullfort);
    EXPECT_EQ(k.synligeSeksjoner, komplett());  // "fradrag" already among them

    // "Vis onboarding på nytt" is not undone by the next start.
    konfig.tilbakestillOnboarding(id);
    // The database again has a live voucher and an open onboarding, just as before the first
    // start. Seeding therefore cannot decide from those two facts alone and has to know that this
    // upgrade is done.
    seedHvisTom(tdb.db(), tdb.klokke());
    EXPECT_FALSE(konfig.hent()->onboardingFullfort);
}

TEST_F(SeedingTest, BooksOnlyInTheTrashOrNoneKeepTheOnboardingOpen) {
    for (bool medSlettet : {true, false}) {
        // Each round has a database of its own, so the trashed voucher of the first does not reach
        // the second.
        test::TempDb egen;
        if (medSlettet)
            egen.db().kjor(
                "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet,"
                " slettet_tidspunkt) VALUES ('1-2024', 1, 2024, '2024-05-01', 'x', '2024-05-01', '2024-06-01')");
        egen.db().kjor("INSERT INTO konfigurasjon (siste_endret, synlige_seksjoner) VALUES ('x', '[\"dashboard\"]')");
        seedHvisTom(egen.db(), egen.klokke());
        auto k = *KonfigurasjonDb(egen.db(), egen.klokke()).hent();
        EXPECT_FALSE(k.onboardingFullfort) << medSlettet;
        // Neither upgrade touches the list: the onboarding was not completed, and there is no
        // bookkeeping or invoicing section for "fradrag" to join.
        EXPECT_EQ(k.synligeSeksjoner, (std::vector<std::string>{"dashboard"})) << medSlettet;
    }
}

TEST_F(SeedingTest, TheDeductionSectionIsAddedBesideBookkeeping) {
    // The onboarding is already done and there are no vouchers, so only the section upgrade
    // applies. It appends "fradrag" and keeps the user's order.
    gammelKonfigurasjon(R"(["dashboard","bokforing","innstillinger"])", true);
    seedHvisTom(tdb.db(), tdb.klokke());
    EXPECT_EQ(konfig.hent()->synligeSeksjoner,
              (std::vector<std::string>{"dashboard", "bokforing", "innstillinger", "fradrag"}));
}

TEST_F(SeedingTest, ADatabaseMadeByThisVersionIsNeverUpgradedLater) {
    seedHvisTom(tdb.db(), tdb.klokke());
    // The voucher comes after the first start, so the database now looks like an older one with
    // books. The onboarding must still stay open, because the settings row was made by this
    // version.
    bilag(false);
    seedHvisTom(tdb.db(), tdb.klokke());
    auto k = *konfig.hent();
    EXPECT_FALSE(k.onboardingFullfort);
    // The standard list holds "fakturering", so "fradrag" joins it as for any user.
    EXPECT_EQ(k.synligeSeksjoner.back(), "fradrag");
}

TEST_F(SeedingTest, AFailureLeavesNothingWritten) {
    // Blocks the settings row only. Accounts and company could be inserted on their own, so the
    // zero counts below show that all of the seeding is one transaction.
    tdb.db().kjorSkript("CREATE TRIGGER stopp BEFORE INSERT ON konfigurasjon BEGIN SELECT RAISE(ABORT, 'stopp'); END;");
    EXPECT_THROW(seedHvisTom(tdb.db(), tdb.klokke()), db::SqlFeil);
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM konto"), 0);
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM firma"), 0);
}

}  // namespace
