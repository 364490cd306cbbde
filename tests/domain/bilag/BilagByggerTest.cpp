/*
 * Tests a voucher builder in two ways: in memory, where lines are added and the sums and the
 * balance check are read directly, and against a temporary database, where the voucher is posted
 * and read back. Lines are collected through chained calls, and the builder first meets a database
 * in poster, which refuses a voucher out of balance. The database tests share a fixture with two
 * accounts and a clock held at one instant, so that voucher numbers and timestamps can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "data/BilagDb.h"
#include "domain/bilag/BilagBygger.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

using brakvo::bilag::BilagBygger;
using brakvo::bilag::UbalansertBilagFeil;
using brakvo::grunn::Dato;
using brakvo::grunn::Desimal;

namespace {
Desimal d(const char* s) { return Desimal::fraTekst(s); }
}  // namespace

TEST(BilagBygger, BalanceCheckAllowsOneOereAndNamesBothSumsBeyondIt) {
    struct Tilfelle {
        const char* debet;
        const char* kredit;
        const char* melding;  // nullptr: balances
    };
    // The tolerance includes its limit and works both ways: a gap of 0.01 passes whichever side is
    // larger, while 100.00 against 99.98 fails. Signs count too, so -1250 against 1250 is a gap of
    // 2500. The message writes 100.00 as 100.
    const Tilfelle tilfeller[] = {
        {"100.00", "100.00", nullptr}, {"100.00", "99.99", nullptr},
        {"99.99", "100.00", nullptr},  {"100.00", "99.98", "Kan ikke postere bilag: debet (100) ≠ kredit (99.98)."},
        {"-1250", "-1250", nullptr},   {"-1250", "1250", "Kan ikke postere bilag: debet (-1250) ≠ kredit (1250)."},
    };
    for (const auto& t : tilfeller) {
        BilagBygger b(Dato{2026, 3, 1}, "Test");
        // The account ids 1 and 2 need not exist, since the balance check is given no database.
        b.debet(1, d(t.debet), "").kredit(2, d(t.kredit), "");
        if (!t.melding) {
            EXPECT_NO_THROW(b.sjekkBalanse()) << t.debet << " / " << t.kredit;
            continue;
        }
        // Caught by hand because the message, code and field are read from the exception; if
        // nothing is thrown, ADD_FAILURE marks the row.
        try {
            b.sjekkBalanse();
            ADD_FAILURE() << "balanserte: " << t.debet << " / " << t.kredit;
        } catch (const UbalansertBilagFeil& e) {
            EXPECT_STREQ(e.what(), t.melding);
            EXPECT_EQ(e.kode(), "ubalanse");
            EXPECT_EQ(e.felt()["beskrivelse"], "Test");
        }
    }
}

class BilagByggerSkriver : public ::testing::Test {
protected:
    BilagByggerSkriver() {
        tdb.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-03-15T10:00:00Z"));
        // The class is the account number's first digit, by whole division: 1500 / 1000 = 1.
        for (int nr : {1500, 3000})
            tdb.db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, 'K', $2)",
                          {std::int64_t{nr}, std::int64_t{nr / 1000}});
        kundefordring = tdb.db().hentEn("SELECT id FROM konto WHERE nummer = 1500")->heltall("id");
        inntekt = tdb.db().hentEn("SELECT id FROM konto WHERE nummer = 3000")->heltall("id");
    }
    ~BilagByggerSkriver() override { tdb.klokke().settFast(std::nullopt); }
    std::int64_t antallBilag() { return tdb.db().hentEn("SELECT COUNT(*) AS n FROM bilag")->heltall("n"); }

    brakvo::test::TempDb tdb;
    std::int64_t kundefordring = 0;
    std::int64_t inntekt = 0;
};

TEST_F(BilagByggerSkriver, WritesOnePostedVoucherWithTheYearsNextNumberAndItsLines) {
    BilagBygger b(Dato{2025, 12, 30}, "Faktura 1001 — Kari");
    b.prosjekt(std::nullopt).debet(kundefordring, d("-1250"), "Kari").kredit(inntekt, d("-1250"), "Kari", 3);
    const auto forste = b.poster(tdb.db(), tdb.klokke());
    // The same builder is posted again, now marked as reversing the first voucher. It is given the
    // voucher's number, not its id, and takes the next number of the year.
    const auto andre = b.reverserer(forste.nummer).poster(tdb.db(), tdb.klokke());
    // The clock stands in March 2026, so the year in the number comes from the voucher's date.
    EXPECT_EQ(forste.nummer, "1-2025");
    EXPECT_EQ(andre.nummer, "2-2025");

    brakvo::data::BilagDb bilagDb(tdb.db(), tdb.klokke());
    const auto bilag = bilagDb.finn(forste.id);
    ASSERT_TRUE(bilag);
    EXPECT_EQ(bilag->dato, "2025-12-30");
    EXPECT_EQ(bilag->regnskapsaar, 2025);
    EXPECT_EQ(bilag->beskrivelse, "Faktura 1001 — Kari");
    EXPECT_TRUE(bilag->postert);
    EXPECT_EQ(bilag->postertTidspunkt, "2026-03-15T10:00:00.000Z");
    EXPECT_FALSE(bilag->reverseringAv);
    EXPECT_EQ(bilagDb.finn(andre.id)->reverseringAv, "1-2025");
    const auto linjer = bilagDb.linjer(forste.id);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].kontoId, kundefordring);
    // A negative amount stays on the side it was entered on; it is not turned into a positive one
    // on the other side.
    EXPECT_EQ(linjer[0].debet.tekst(), "-1250");
    EXPECT_EQ(linjer[1].kredit.tekst(), "-1250");
    EXPECT_EQ(linjer[1].mvaKode, 3);
}

TEST_F(BilagByggerSkriver, NothingIsWrittenWhenItDoesNotBalanceOrTheCallerRollsBack) {
    BilagBygger skjev(Dato{2026, 3, 1}, "Skjev");
    skjev.debet(kundefordring, d("100"), "").kredit(inntekt, d("99.98"), "");
    EXPECT_THROW(skjev.poster(tdb.db(), tdb.klokke()), UbalansertBilagFeil);
    EXPECT_EQ(antallBilag(), 0);

    {
        brakvo::db::Transaksjon tx(tdb.db());
        BilagBygger b(Dato{2026, 3, 1}, "Rulles tilbake");
        b.debet(kundefordring, d("100"), "").kredit(inntekt, d("100"), "");
        // The refused voucher above used up no number: this one, in the same year, is still the
        // first.
        EXPECT_EQ(b.poster(tdb.db(), tdb.klokke()).nummer, "1-2026");
    }  // not committed
    EXPECT_EQ(antallBilag(), 0);
    EXPECT_EQ(tdb.db().hentEn("SELECT COUNT(*) AS n FROM bilagslinje")->heltall("n"), 0);
}

TEST(BilagBygger, SumsAddEveryLineOnItsSideWithoutRounding) {
    BilagBygger b(Dato{2026, 1, 31}, "Fast kostnad");
    // More than two decimals must survive the sum: 100.005 + 25.00125 = 125.00625. Rounding each
    // line to øre would miss it.
    b.debet(1, d("100.005"), "a").debet(2, d("25.00125"), "b").kredit(3, d("125.00625"), "c");
    EXPECT_EQ(b.sumDebet(), d("125.00625"));
    EXPECT_EQ(b.sumKredit(), d("125.00625"));
    ASSERT_EQ(b.linjer().size(), 3u);
    EXPECT_TRUE(b.linjer()[0].kredit.erNull());
    EXPECT_TRUE(b.linjer()[2].debet.erNull());
    EXPECT_EQ(b.regnskapsaar(), 2026);
    // The year follows the date until iRegnskapsaar sets another.
    EXPECT_EQ(b.iRegnskapsaar(2025).regnskapsaar(), 2025);
}
