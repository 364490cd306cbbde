/*
 * Books single trips from the mileage log and checks the voucher, its two postings and the link
 * written back to the trip. A trip is inserted with plain SQL, the service turns it into a posted
 * voucher with travel cost in debit and the private account in credit, and the trip then holds the
 * voucher's id. That link is what makes a second booking fail. The remaining tests cover refusals
 * and a failure halfway, where voucher and link must stand or fall together.
 */
#include <gtest/gtest.h>

#include "domain/kjorebok/KjoringBokforing.h"
#include "support/BokforingFixtur.h"

using brakvo::kjorebok::KjoringBokforing;
using brakvo::kjorebok::KjoringBokforingFeil;
using brakvo::test::BokforingFixtur;
using brakvo::test::forventFeil;
using P = brakvo::test::Postering;

namespace {

class Kjoringbokforing : public BokforingFixtur {
protected:
    KjoringBokforing tjeneste{db(), klokke()};

    // Inserting straight into the table goes round the checks made when a trip is saved. That
    // allows rows such as an impossible date, an empty purpose or an amount that does not follow
    // from the kilometres.
    std::int64_t tur(const char* dato, const char* km, const char* beloep, const char* formal = "") {
        return db()
            .kjor(
                "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) "
                "VALUES ($1, 'A', 'B', $2, $3, '3.5', $4, '2026-01-01T00:00:00.000Z')",
                {std::string(dato), std::string(formal), std::string(km), std::string(beloep)})
            .lastInsertId;
    }
    // Empty until the trip is booked. The trip itself must exist, since the row is used without a
    // check.
    std::optional<std::int64_t> bilagId(std::int64_t turId) {
        return db().hentEn("SELECT bilag_id FROM kjorebok WHERE id = $1", {turId})->valgfrittHeltall("bilag_id");
    }
};

TEST_F(Kjoringbokforing, ATripBecomesTravelCostOwedToThePrivateAccount) {
    struct Tilfelle {
        const char* km;
        const char* beloep;
        const char* formal;
        const char* beskrivelse;
        std::vector<P> ventet;
    };
    // Kilometres are rounded to whole numbers in the texts only, 12.5 to 13 and 12.345 to 12,
    // while the amount is the stored one rounded to øre: 43.2075 becomes 43.21 on both sides, so
    // the voucher balances. A purpose, when given, replaces the standard text on the cost line.
    const Tilfelle tilfeller[] = {
        {"12.5",
         "43.75",
         "",
         "Kjørebok: 13 km A → B",
         {{7140, "43.75", "0", "13 km kjøring (statens sats)"}, {2060, "0", "43.75", "Kjørebok-utlegg"}}},
        {"40",
         "140",
         "Kundemøte",
         "Kjørebok: 40 km A → B",
         {{7140, "140", "0", "Kundemøte"}, {2060, "0", "140", "Kjørebok-utlegg"}}},
        // The stored allowance may carry more decimals than øre.
        {"12.345",
         "43.2075",
         "",
         "Kjørebok: 12 km A → B",
         {{7140, "43.21", "0", "12 km kjøring (statens sats)"}, {2060, "0", "43.21", "Kjørebok-utlegg"}}},
    };
    int n = 0;
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.km);
        const auto id = tur("2026-02-10", t.km, t.beloep, t.formal);
        const std::string nummer = tjeneste.bokforKjoring(id);
        // The trips share a year and a database, so the vouchers are numbered 1-2026, 2-2026 and
        // 3-2026 in turn.
        EXPECT_EQ(nummer, std::to_string(++n) + "-2026");
        EXPECT_EQ(posteringer(nummer), t.ventet);
        const auto b = bilag(nummer);
        EXPECT_EQ(b->tekst("beskrivelse"), t.beskrivelse);
        EXPECT_EQ(b->tekst("dato"), "2026-02-10");
        EXPECT_TRUE(b->flagg("postert"));
        EXPECT_TRUE(b->erNull("prosjekt_id"));
        EXPECT_EQ(bilagId(id), b->heltall("id"));
    }
}

TEST_F(Kjoringbokforing, TheVoucherYearFollowsTheTripDate) {
    // The last day of the year, so both the number series and the accounting year must come from
    // the trip's own date.
    const auto id = tur("2025-12-31", "10", "35");
    EXPECT_EQ(tjeneste.bokforKjoring(id), "1-2025");
    EXPECT_EQ(bilag("1-2025")->heltall("regnskapsaar"), 2025);
}

TEST_F(Kjoringbokforing, RefusalsWriteNothing) {
    struct Tilfelle {
        const char* navn;
        std::function<std::int64_t()> forbered;
        const char* melding;
        const char* kode;
    };
    const Tilfelle tilfeller[] = {
        {"no trip", [] { return std::int64_t{999}; }, "Kjøringen finnes ikke.", "ikke_funnet"},
        {"booked already",
         [&] {
             const auto id = tur("2026-02-10", "10", "35");
             tjeneste.bokforKjoring(id);
             return id;
         },
         "Kjøringen er allerede bokført.", "allerede_bokfort"},
        {"no travel cost account",
         [&] {
             // Both accounts are missing here, and the message names 7140, which shows that the
             // cost account is checked first.
             slettKonto(7140);
             slettKonto(2060);
             return tur("2026-02-10", "10", "35");
         },
         "Mangler konto 7140 (Reisekostnad). Aktiver den i Kontoplan.", "mangler_konto"},
        {"no private account",
         [&] {
             slettKonto(2060);
             return tur("2026-02-10", "10", "35");
         },
         "Mangler konto 2060 (Privatuttak). Aktiver den i Kontoplan.", "mangler_konto"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // Each case runs inside a savepoint, so accounts deleted for one are back for the next.
        db().kjorSkript("SAVEPOINT tilfelle;");
        const auto id = t.forbered();
        // Counted after the preparation, because the case that is booked already posts a voucher
        // of its own.
        const auto foer = antall("bilag");
        forventFeil<KjoringBokforingFeil>([&] { tjeneste.bokforKjoring(id); }, t.melding, t.kode);
        EXPECT_EQ(antall("bilag"), foer);
        // Rolling back to a savepoint leaves it open, so it has to be released as well before the
        // next case sets one with the same name.
        db().kjorSkript("ROLLBACK TO tilfelle; RELEASE tilfelle;");
    }
}

TEST_F(Kjoringbokforing, AFailedLinkLeavesNoVoucherAndTheRetryPostsOnce) {
    const auto id = tur("2026-02-10", "10", "35");
    // Makes the update of the trip fail, which is the step that stores the link to the voucher.
    feilVedOppdatering("kjorebok");
    EXPECT_THROW(tjeneste.bokforKjoring(id), brakvo::db::SqlFeil);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_FALSE(bilagId(id));

    fjernFeil("kjorebok");
    // The retry gets number 1, so the rolled-back attempt used none. The next call then finds the
    // link and is refused.
    EXPECT_EQ(tjeneste.bokforKjoring(id), "1-2026");
    EXPECT_THROW(tjeneste.bokforKjoring(id), KjoringBokforingFeil);
    EXPECT_EQ(antall("bilag"), 1);
}

TEST_F(Kjoringbokforing, AnInvalidTripDateIsRefusedBeforeWriting) {
    // 30 February has the right form but is no date, so checking the pattern alone would let it
    // through.
    const auto id = tur("2026-02-30", "10", "35");
    EXPECT_THROW(tjeneste.bokforKjoring(id), brakvo::grunn::BrakvoFeil);
    EXPECT_EQ(antall("bilag"), 0);
}

}  // namespace
