/*
 * Runs the yearly depreciation posting over assets in a test database and checks the vouchers,
 * postings and messages it leaves. Each test adds assets, calls bokforAvskrivninger with the last
 * year to cover, and reads the returned result, the tables or both. The run starts at the purchase
 * year and posts what is missing, so it can be repeated without posting a year twice. Bad data on
 * one asset is reported and passed over, while a database failure stops the run.
 */
#include <gtest/gtest.h>

#include "domain/periodisk/AvskrivningBokforing.h"
#include "domain/periodisk/PeriodiskFixtur.h"

using brakvo::periodisk::AvskrivningBokforing;
using P = brakvo::test::Postering;

namespace {

class Avskrivningsbokforing : public brakvo::test::PeriodiskFixtur {
protected:
    AvskrivningBokforing tjeneste{db(), klokke()};
};

TEST_F(Avskrivningsbokforing, SkippedYearsAreCaughtUpEachInItsOwnYear) {
    eiendel("Maskin", "2022-06-15", "50000.00", 3);
    const auto k = tjeneste.bokforAvskrivninger(2025);
    EXPECT_EQ(k.antall, 3);
    EXPECT_EQ(k.melding, "✓ Bokført 3 avskrivninger t.o.m. 2025, totalt 50\u00a0000,00\u00a0kr");
    EXPECT_EQ(bilagsnumre(), (std::vector<std::string>{"1-2022", "1-2023", "1-2024"}));
    // 50000 / 3 is rounded to 16666.67 for the first two years, and the last year takes the rest,
    // 50000 - 33333.34 = 16666.66, so the postings add up to the purchase price. The June purchase
    // still gets a full first year.
    const char* beloep[] = {"16666.67", "16666.67", "16666.66"};
    for (int i = 0; i < 3; ++i) {
        const std::string nr = "1-" + std::to_string(2022 + i);
        SCOPED_TRACE(nr);
        const auto b = bilag(nr);
        EXPECT_EQ(b->tekst("dato"), std::to_string(2022 + i) + "-12-31");
        EXPECT_EQ(b->heltall("regnskapsaar"), 2022 + i);
        EXPECT_EQ(b->tekst("beskrivelse"), "Avskrivning Maskin (år " + std::to_string(i + 1) + " av 3)");
        EXPECT_EQ(posteringer(nr),
                  (std::vector<P>{{6020, beloep[i], "0", "Maskin"}, {1230, "0", beloep[i], "Avskrivning Maskin"}}));
    }
    const auto igjen = tjeneste.bokforAvskrivninger(2025);
    EXPECT_EQ(igjen.antall, 0);
    EXPECT_EQ(igjen.melding, "✓ Bokført 0 avskrivninger t.o.m. 2025, totalt 0,00\u00a0kr");
    EXPECT_EQ(antall("bilag"), 3);
}

TEST_F(Avskrivningsbokforing, PlansUpToTheYear) {
    struct Tilfelle {
        const char* kjopt;
        const char* beloep;
        std::int64_t levetid;
        int aar;
        std::vector<std::string> ventet;  // the vouchers' dates
    };
    // The plan ends at the asked year or with the lifetime, whichever comes first: two years from
    // 2024 stop at 2025 though 2030 is asked for. For 0.05 over 10 years, 0.005 is rounded to 0.01
    // a year, so five years use it up.
    const Tilfelle tilfeller[] = {
        {"2026-02-01", "40000", 5, 2026, {"2026-12-31"}},  // bought this year: this year at once
        {"2024-02-29", "40000", 2, 2030, {"2024-12-31", "2025-12-31"}},
        {"2027-01-01", "40000", 3, 2026, {}},  // bought after the year
        // A tiny amount over many years: the later years have nothing left to post.
        {"2020-01-01", "0.05", 10, 2030, {"2020-12-31", "2021-12-31", "2022-12-31", "2023-12-31", "2024-12-31"}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.kjopt);
        db().kjorSkript("DELETE FROM eiendel; DELETE FROM bilag;");
        eiendel("Utstyr", t.kjopt, t.beloep, t.levetid);
        tjeneste.bokforAvskrivninger(t.aar);
        std::vector<std::string> datoer;
        for (const auto& r : db().hent("SELECT dato FROM bilag ORDER BY dato")) datoer.push_back(r.tekst("dato"));
        EXPECT_EQ(datoer, t.ventet);
    }
}

TEST_F(Avskrivningsbokforing, AMissingAccountPassesThatAssetOverAndTheOthersArePosted) {
    eiendel("A-bil", "2026-01-10", "300000", 5);
    eiendel("B-maskin", "2026-01-10", "60000", 3);
    // A-bil is moved to its own account 6010 below, so deleting 6020 hits B-maskin alone. The
    // message names both of that asset's accounts although just one is gone.
    slettKonto(6020);
    db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (6010, 'Avskrivning bil', 6)");
    db().kjorSkript("UPDATE eiendel SET konto_avskrivning = 6010 WHERE navn = 'A-bil';");
    const auto k = tjeneste.bokforAvskrivninger(2026);
    EXPECT_EQ(k.antall, 1);
    EXPECT_EQ(k.feil, (std::vector<std::string>{"Mangler kontoer for B-maskin (1230 eller 6020)"}));
}

TEST_F(Avskrivningsbokforing, AFailureAfterTheVoucherPostsNothingOfThatYearAndTheRunResumes) {
    eiendel("Maskin", "2024-03-01", "30000", 3);
    // The second year's row fails: the first year stays posted, the second leaves nothing.
    db().kjorSkript(
        "CREATE TRIGGER test_feil_avskrivning BEFORE INSERT ON avskrivning WHEN NEW.periode_aar = 2025 "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
    // 2026 is not posted either: the run stops at the failing year rather than leaving a gap in
    // the plan.
    const auto k = tjeneste.bokforAvskrivninger(2026);
    EXPECT_TRUE(k.stoppet);
    EXPECT_EQ(k.antall, 1);
    EXPECT_EQ(bilagsnumre(), (std::vector<std::string>{"1-2024"}));
    fjernFeil("avskrivning");
    // The failed year is taken up again first and gets number 1-2025, so the undone attempt used
    // up no voucher number.
    EXPECT_EQ(tjeneste.bokforAvskrivninger(2026).antall, 2);
    EXPECT_EQ(bilagsnumre(), (std::vector<std::string>{"1-2024", "1-2025", "1-2026"}));
}

TEST_F(Avskrivningsbokforing, AnUnreadablePurchaseDateIsSaidAndPassedOver) {
    const auto id = eiendel("Gammel", "2024-01-01", "9000", 3);
    // Written with SQL after a valid insert, so that month 13 is met by the run itself.
    db().kjor("UPDATE eiendel SET kjop_dato = '2024-13-01' WHERE id = $1", {id});
    const auto k = tjeneste.bokforAvskrivninger(2026);
    EXPECT_EQ(k.antall, 0);
    EXPECT_EQ(k.feil, (std::vector<std::string>{"Gammel: Ugyldig dato: \"2024-13-01\"."}));
}

}  // namespace
