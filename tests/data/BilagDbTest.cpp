// The voucher repository against a real, migrated database file.
#include <gtest/gtest.h>

#include "data/BilagDb.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Drives the voucher repository through numbering, balance checks, posting, trash, reversal and
// the repair of lines that lost their account. `SetUp` creates three accounts whose row ids the
// tests put on lines; `linje` and `nytt` build vouchers in memory, and `opprett` stores them.
// Refusals are mostly checked by their exact text through `melding`, followed by a look at what is
// left in the tables. Numbers depend on what was created earlier in the same test, so adding or
// reordering a voucher shifts the expected values.
class BilagDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    BilagDb bilag{tdb.db(), tdb.klokke()};
    std::int64_t bank = 0, kostnad = 0, gebyr = 0;

    void SetUp() override {
        bank = konto(1920, "Bank");
        kostnad = konto(6540, "Inventar");
        gebyr = konto(7770, "Gebyr");
    }

    // Returns the row id, not the account number; lines refer to accounts by this id. The class is
    // the leading digit, by integer division: 6540 / 1000 gives 6.
    std::int64_t konto(std::int64_t nummer, const std::string& navn) {
        return tdb.db()
            .kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, $2, $3)", {nummer, navn, nummer / 1000})
            .lastInsertId;
    }

    // Amounts are passed as text so that they become exact decimals. A missing account is allowed
    // here, since several tests need a line without one.
    static Bilagslinje linje(std::optional<std::int64_t> konto, const char* debet, const char* kredit,
                             std::string tekst = "") {
        Bilagslinje l;
        l.kontoId = konto;
        l.debet = grunn::Desimal::fraTekst(debet);
        l.kredit = grunn::Desimal::fraTekst(kredit);
        l.beskrivelse = std::move(tekst);
        return l;
    }

    // Sets no number of its own, so `opprett` assigns the next one in the year. The date is 15
    // March of the same year, which keeps date and accounting year in agreement.
    NyttBilag nytt(std::int64_t aar, bool postert, std::vector<Bilagslinje> linjer, std::string beskrivelse = "Kjøp") {
        NyttBilag b;
        b.regnskapsaar = aar;
        b.dato = std::to_string(aar) + "-03-15";
        b.beskrivelse = std::move(beskrivelse);
        b.postert = postert;
        b.linjer = std::move(linjer);
        return b;
    }

    // A balanced two-line voucher: the cost account is debited and the bank credited with the same
    // amount.
    OpprettetBilag postert(std::int64_t aar = 2026, const char* beloep = "100") {
        return bilag.opprett(nytt(aar, true, {linje(kostnad, beloep, "0", "stol"), linje(bank, "0", beloep, "bank")}));
    }

    std::int64_t antallRader(const char* tabell) {
        return tdb.db().hentEn(std::string("SELECT COUNT(*) AS n FROM ") + tabell)->heltall("n");
    }

    // Returns the text of the exception, or a fixed placeholder when nothing is thrown, so a
    // missing refusal shows up as a failed text comparison.
    template <class F>
    static std::string melding(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(ingen feil)";
    }
};

TEST_F(BilagDbTest, NumbersCountTheTrashAndComeBackOnlyAfterAPermanentDelete) {
    EXPECT_EQ(bilag.nesteBilagsnummer(2026).nummer, "1-2026");
    std::vector<OpprettetBilag> laget;
    for (int i = 0; i < 5; ++i) laget.push_back(bilag.opprett(nytt(2026, false, {})));
    EXPECT_EQ(laget.front().nummer, "1-2026");
    EXPECT_EQ(laget.back().nummer, "5-2026");
    // Each year has its own series, so the five vouchers in 2026 do not affect 2025.
    EXPECT_EQ(bilag.nesteBilagsnummer(2025).nummer, "1-2025");

    bilag.slett(laget.back().id);
    // Number 5 is in the trash but still taken, so the next is 6. Only the permanent delete below
    // frees it.
    EXPECT_EQ(bilag.nesteBilagsnummer(2026).nummer, "6-2026");
    bilag.endeligSlett(laget.back().id);
    auto neste = bilag.nesteBilagsnummer(2026);
    EXPECT_EQ(neste.sekvens, 5);
    EXPECT_EQ(bilag.opprett(nytt(2026, false, {})).nummer, "5-2026");
}

TEST_F(BilagDbTest, AnOfferedNumberIsIgnoredUnlessTheVoucherBringsItsOwn) {
    auto b = nytt(2026, false, {});
    EXPECT_EQ(bilag.opprett(b).nummer, "1-2026");
    // A voucher that brings both number and sequence keeps them as they are, as an imported one
    // does.
    b.nummer = "A-17";
    b.sekvensnummer = 17;
    auto importert = bilag.opprett(b);
    EXPECT_EQ(importert.nummer, "A-17");
    EXPECT_EQ(bilag.finn(importert.id)->sekvensnummer, 17);
    // The next number builds on the stored sequence, 17 + 1, and not on the text "A-17".
    EXPECT_EQ(bilag.nesteBilagsnummer(2026).nummer, "18-2026");
}

TEST_F(BilagDbTest, BalanceToleranceIsOneOere) {
    struct Tilfelle {
        const char* kredit;
        bool ok;
    };
    // Against a debit of 100.00, a difference of 0.01 passes in either direction, while 0.02 is
    // refused.
    for (auto t : {Tilfelle{"99.99", true}, Tilfelle{"100.01", true}, Tilfelle{"99.98", false}}) {
        auto b = nytt(2026, true, {linje(kostnad, "100.00", "0"), linje(bank, "0", t.kredit)});
        if (t.ok) {
            EXPECT_NO_THROW(bilag.opprett(b)) << t.kredit;
        } else {
            EXPECT_EQ(melding([&] { bilag.opprett(b); }), "Kan ikke postere bilag: debet (100) ≠ kredit (99.98).");
        }
    }
    // A draft may be saved out of balance. The same check meets it at posting, with a different
    // wording.
    auto kladd = bilag.opprett(nytt(2026, false, {linje(kostnad, "100.00", "0"), linje(bank, "0", "99.98")}));
    EXPECT_EQ(melding([&] { bilag.poster(kladd.id); }), "Kan ikke bokføre: debet (100) ≠ kredit (99.98).");
}

TEST_F(BilagDbTest, PostedVoucherNeedsAnAccountOnEveryLineUnlessItIsAReversal) {
    auto utenKonto = nytt(2026, true, {linje(std::nullopt, "50", "0"), linje(bank, "0", "50")});
    EXPECT_EQ(melding([&] { bilag.opprett(utenKonto); }), "Kan ikke postere bilag: minst én linje mangler konto.");
    // A reversal has to mirror lines whose account is gone, so it is exempt from the account
    // check. The voucher named here does not exist, and creating the reversal does not require it
    // to.
    utenKonto.reverseringAv = "9-2025";
    EXPECT_NO_THROW(bilag.opprett(utenKonto));
    EXPECT_NO_THROW(bilag.opprett(nytt(2026, true, {})));  // an empty line list passes
}

TEST_F(BilagDbTest, AFailingLineLeavesNothingWritten) {
    auto b = nytt(2026, false, {linje(kostnad, "10", "0"), linje(999999, "0", "10")});
    // The unknown account is named before the voucher is written, not left to the foreign key.
    EXPECT_EQ(melding([&] { bilag.opprett(b); }), "Fant ikke kontoen.");
    EXPECT_EQ(antallRader("bilag"), 0);
    EXPECT_EQ(antallRader("bilagslinje"), 0);
    // The failed attempt uses up no number.
    EXPECT_EQ(bilag.nesteBilagsnummer(2026).nummer, "1-2026");
}

// An import's vouchers written together are the rows `opprett` writes for each in turn, ids
// going on past a voucher deleted for good as AUTOINCREMENT would; one voucher that fails (its
// check before anything is written, or the schema on its lines) writes none of them.
TEST_F(BilagDbTest, VouchersWrittenTogetherAreTheRowsWrittenOneByOneOrNone) {
    // Builds a varied but repeatable import. Odd numbers fall in 2026 and even ones in 2025, and
    // every third voucher is a draft: number 3 is a 2026 draft of 3.5, number 4 a posted 2025
    // voucher of 4.5.
    const auto importerte = [&](std::int64_t antall) {
        std::vector<NyttBilag> ut;
        for (std::int64_t i = 1; i <= antall; ++i) {
            const std::string beloep = std::to_string(i) + ".5";
            auto b = nytt(2025 + i % 2, i % 3 != 0,
                          {linje(kostnad, beloep.c_str(), "0", "stol " + std::to_string(i)),
                           linje(bank, "0", beloep.c_str(), "bank")});
            b.nummer = "F-" + std::to_string(i);
            b.sekvensnummer = i;
            ut.push_back(std::move(b));
        }
        return ut;
    };
    // Dumps each row as text, including the AUTOINCREMENT counters in sqlite_sequence, so two
    // databases compare equal only if their next ids agree too.
    const auto rader = [](db::Tilkobling& db) {
        std::vector<std::string> ut;
        for (const char* sql : {"SELECT * FROM bilag ORDER BY id", "SELECT * FROM bilagslinje ORDER BY id",
                                "SELECT * FROM sqlite_sequence WHERE name IN ('bilag', 'bilagslinje') ORDER BY name"})
            for (const auto& r : db.hent(sql)) {
                std::string rad;
                for (std::size_t i = 0; i < r.antall(); ++i) rad += r.tekst(r.kolonner()[i]) + "|";
                ut.push_back(rad);
            }
        return ut;
    };
    test::TempDb hver;
    BilagDb hverForSeg{hver.db(), hver.klokke()};
    for (auto* t : {&tdb, &hver}) {
        // Both databases get the same fixed time, otherwise the stored timestamps could differ and
        // spoil the row comparison.
        t->klokke().settFast(grunn::klokke::lesIso("2026-03-01T12:00:00.000Z"));
        // `SetUp` has already put these accounts in the fixture's own database, where the conflict
        // clause skips them. The second database gets them here.
        t->db().kjorSkript(
            "INSERT INTO konto (id, nummer, navn, klasse) VALUES (1, 1920, 'Bank', 1), (2, 6540, 'Inventar', 6)"
            " ON CONFLICT DO NOTHING");
    }
    // The lines built below go into both databases, so the account ids must be valid in both.
    bank = 1, kostnad = 2;
    // Leaves voucher 1 in place and uses up id 2 on a draft that is then deleted for good. Taking
    // the highest remaining id plus one would give 2 again, while AUTOINCREMENT goes on to 3.
    for (auto* b : {&bilag, &hverForSeg}) {
        b->opprett(nytt(2026, true, {linje(kostnad, "1", "0"), linje(bank, "0", "1")}));
        b->endeligSlett(b->opprett(nytt(2026, false, {linje(kostnad, "2", "0")})).id);
    }
    const auto nye = importerte(41);  // one statement of 32 rows, one of 8, one of 1
    const auto skrevne = bilag.opprettFlere(nye);
    for (const auto& b : nye) hverForSeg.opprett(b);
    ASSERT_EQ(skrevne.size(), 41u);
    EXPECT_EQ(skrevne.front().id, 3) << "past the voucher deleted for good";
    EXPECT_EQ(skrevne.back().nummer, "F-41");
    EXPECT_EQ(rader(tdb.db()), rader(hver.db()));

    const auto foer = rader(tdb.db());
    auto ubalansert = importerte(50);
    // A new prefix keeps these apart from the stored "F-" numbers, so a repeated number text
    // cannot be the cause of the failure.
    for (auto& b : ubalansert) b.nummer = "G" + *b.nummer;
    // Index 21 is voucher 22, which is posted since 22 % 3 is 1. Its debit is 22.5 against a
    // credit of 1, so the balance check stops it. On a draft the difference would be accepted.
    ubalansert[21].linjer[1].kredit = grunn::Desimal::fraTekst("1");
    EXPECT_THROW(bilag.opprettFlere(ubalansert), BilagFeil);
    auto ukjentKonto = importerte(50);
    for (auto& b : ukjentKonto) b.nummer = "H" + *b.nummer;
    // Voucher 46 sits well into the batch, so many valid vouchers come before it. The error is a
    // `SqlFeil` from the schema, unlike the message `opprett` gives for an unknown account.
    ukjentKonto[45].linjer[0].kontoId = 999999;
    EXPECT_THROW(bilag.opprettFlere(ukjentKonto), db::SqlFeil);
    EXPECT_EQ(rader(tdb.db()), foer);
}

TEST_F(BilagDbTest, AnInvalidDateIsRefusedBeforeWriting) {
    auto b = nytt(2026, false, {});
    // The date has the right form but does not exist, so checking the pattern alone would let it
    // through.
    b.dato = "2026-02-30";
    EXPECT_EQ(melding([&] { bilag.opprett(b); }), "Ugyldig dato: \"2026-02-30\".");
    EXPECT_EQ(antallRader("bilag"), 0);
}

TEST_F(BilagDbTest, PostingChecksInOrderAndLeavesAPostedVoucherAlone) {
    EXPECT_EQ(melding([&] { bilag.poster(12345); }), "Bilaget finnes ikke.");
    auto tom = bilag.opprett(nytt(2026, false, {}));
    EXPECT_EQ(melding([&] { bilag.poster(tom.id); }), "Kan ikke bokføre: bilaget har ingen linjer.");
    auto utenKonto = bilag.opprett(nytt(2026, false, {linje(std::nullopt, "5", "0"), linje(bank, "0", "5")}));
    EXPECT_EQ(melding([&] { bilag.poster(utenKonto.id); }), "Kan ikke bokføre: minst én linje mangler konto.");
    // The line still lacks an account, yet the trash is what gets reported, so that check comes
    // before the ones on the lines.
    bilag.slett(utenKonto.id);
    EXPECT_EQ(melding([&] { bilag.poster(utenKonto.id); }), "Bilaget ligger i papirkurven.");

    tdb.klokke().settFast(*grunn::klokke::lesIso("2026-03-15T10:00:00.000Z"));
    auto kladd = bilag.opprett(nytt(2026, false, {linje(kostnad, "5", "0"), linje(bank, "0", "5")}));
    bilag.poster(kladd.id);
    EXPECT_EQ(bilag.finn(kladd.id)->postertTidspunkt, "2026-03-15T10:00:00.000Z");
    tdb.klokke().settFast(*grunn::klokke::lesIso("2026-04-01T08:00:00.000Z"));
    // Posting again is accepted silently but must keep the first posting time, even though the
    // clock has moved on.
    bilag.poster(kladd.id);
    EXPECT_EQ(bilag.finn(kladd.id)->postertTidspunkt, "2026-03-15T10:00:00.000Z");
}

TEST_F(BilagDbTest, PostedVouchersAreNeverDeletedForGood) {
    auto p = postert();
    auto kladd1 = bilag.opprett(nytt(2026, false, {}));
    auto kladd2 = bilag.opprett(nytt(2026, false, {}));
    // A posted voucher may be put in the trash; it just cannot leave it by a permanent delete.
    for (auto id : {p.id, kladd1.id, kladd2.id}) bilag.slett(id);
    EXPECT_EQ(bilag.antallSlettede(), 3);
    EXPECT_EQ(melding([&] { bilag.endeligSlett(p.id); }),
              "Posterte (bokførte) bilag kan ikke slettes permanent — de må bevares (bokføringsloven §13). "
              "Reverser med motbilag i stedet.");
    // Emptying the trash removes the two drafts and passes over the posted voucher without
    // failing. The count covers only what was deleted.
    EXPECT_EQ(bilag.tomPapirkurv(), 2);
    auto igjen = bilag.slettede();
    ASSERT_EQ(igjen.size(), 1u);
    EXPECT_EQ(igjen[0].id, p.id);
    bilag.gjenopprett(p.id);
    EXPECT_EQ(bilag.antallSlettede(), 0);
    EXPECT_EQ(bilag.alle().size(), 1u);
}

TEST_F(BilagDbTest, ListsLeaveTheTrashOutAndOrderBySequence) {
    // These become 1-2025, 1-2026 and 2-2026. With the middle one in the trash, sequence 2 is
    // listed before sequence 1.
    auto a = postert(2025);
    auto b = postert(2026);
    auto c = postert(2026);
    bilag.slett(b.id);
    auto alle = bilag.alle();
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].nummer, "2-2026");
    EXPECT_EQ(bilag.iAar(2026).size(), 1u);
    EXPECT_FALSE(bilag.finnByNummer(b.nummer));
    EXPECT_TRUE(bilag.finn(b.id));  // by id the trash is included
    // The map is keyed by voucher id and leaves the trash out; lines of trashed vouchers come from
    // the separate call at the end.
    auto perBilag = bilag.linjerPerBilag();
    EXPECT_EQ(perBilag.size(), 2u);
    EXPECT_EQ(perBilag.at(c.id).size(), 2u);
    EXPECT_EQ(bilag.linjerPerBilag(2025).count(a.id), 1u);
    EXPECT_EQ(bilag.linjerPerBilag(2025).count(c.id), 0u);
    EXPECT_EQ(bilag.linjerPerBilagSlettede().count(b.id), 1u);
}

TEST_F(BilagDbTest, ReversalMirrorsTheLinesInTheOriginalsYear) {
    postert(2025);
    postert(2025);
    auto tre = postert(2025, "250.50");
    postert(2026);
    auto nr = bilag.reverser(tre.id);
    // The number follows the three vouchers in 2025, although the newest voucher is in 2026.
    EXPECT_EQ(nr, "4-2025");
    auto r = bilag.finnByNummer(nr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->dato, "2025-03-15");
    EXPECT_EQ(r->reverseringAv, "3-2025");
    EXPECT_EQ(r->beskrivelse, "Reversering av bilag 3-2025: Kjøp");
    EXPECT_TRUE(r->postert);
    auto l = bilag.linjer(r->id);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].kontoId, kostnad);
    // The cost line was debited 250.50, so the mirror credits it and has zero in debit. The text
    // form drops the trailing zero.
    EXPECT_EQ(l[0].kredit.tekst(), "250.5");
    EXPECT_TRUE(l[0].debet.erNull());
    EXPECT_EQ(l[0].beskrivelse, "Reversering: stol");

    EXPECT_EQ(melding([&] { bilag.reverser(tre.id); }), "Bilag 3-2025 er allerede reversert.");
    // With its reversal in the trash, the original can be reversed once more. Number 4 stays taken
    // there, so the new reversal is 5-2025.
    bilag.slett(r->id);
    EXPECT_EQ(bilag.reverser(tre.id), "5-2025");
}

TEST_F(BilagDbTest, ReversalRefusals) {
    auto kladd = bilag.opprett(nytt(2026, false, {linje(kostnad, "1", "0"), linje(bank, "0", "1")}));
    // A voucher may be posted with no lines, and this one meets no earlier refusal than the one
    // about missing lines.
    auto tom = bilag.opprett(nytt(2026, true, {}));
    auto slettet = postert();
    bilag.slett(slettet.id);
    auto rev = bilag.reverser(postert().id);
    struct Tilfelle {
        std::int64_t id;
        const char* melding;
    };
    const Tilfelle tilfeller[] = {
        {424242, "Original bilag ikke funnet."},
        {kladd.id, "Kan kun reversere posterte bilag."},
        {bilag.finnByNummer(rev)->id, "Dette er allerede et reverseringsbilag."},
        {slettet.id, "Kan ikke reversere et slettet bilag."},
        {tom.id, "Originalt bilag har ingen linjer."},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(melding([&] { bilag.reverser(t.id); }), t.melding);
}

// Adds vouchers that were valid when posted and lost accounts afterwards, a state `opprett`
// refuses to create directly unless the voucher is a reversal.
class HerreloesTest : public BilagDbTest {
protected:
    // A posted voucher whose two cost lines lost their account when it was deleted.
    OpprettetBilag herreloest() {
        auto midlertidig = konto(6999, "Slettes");
        auto b = bilag.opprett(nytt(
            2026, true,
            {linje(midlertidig, "60", "0", "a"), linje(midlertidig, "40", "0", "b"), linje(bank, "0", "100", "bank")},
            "Innkjøp"));
        // Deleting the account empties the reference on the 60 and 40 lines but keeps the lines.
        // The voucher still balances at 100, and only the accounts are missing. Number 6999 is
        // then free for another call.
        tdb.db().kjor("DELETE FROM konto WHERE id = $1", {midlertidig});
        return b;
    }
};

TEST_F(HerreloesTest, RepairWritesAReversalAndACorrectedCopy) {
    auto b = herreloest();
    EXPECT_EQ(bilag.antallHerreloese(), 1);
    auto funnet = bilag.finnHerreloese();
    ASSERT_EQ(funnet.size(), 1u);
    EXPECT_EQ(funnet[0].utenKonto.size(), 2u);
    EXPECT_EQ(funnet[0].linjer.size(), 3u);

    // One account is not spread over several lines; with two lines missing theirs, the caller must
    // choose for each.
    EXPECT_EQ(melding([&] { bilag.rettHerreloestBilag(b.id, kostnad); }),
              "Bilaget har flere linjer uten konto — angi konto per linje.");
    using Liste = std::vector<std::optional<std::int64_t>>;
    // The list must match the lines without an account one to one: neither a short list nor an
    // empty entry is accepted.
    EXPECT_EQ(melding([&] { bilag.rettHerreloestBilag(b.id, Liste{kostnad}); }),
              "Antall valgte kontoer (1) matcher ikke antall linjer uten konto (2).");
    EXPECT_EQ(melding([&] {
                  bilag.rettHerreloestBilag(b.id, Liste{kostnad, std::nullopt});
              }),
              "Alle linjer uten konto må tildeles en konto.");

    // The accounts are handed out in line order: the 60 line gets `kostnad` and the 40 line
    // `gebyr`. The bank line already has an account and takes nothing from the list.
    auto res = bilag.rettHerreloestBilag(b.id, Liste{kostnad, gebyr});
    EXPECT_EQ(res.motbilag, "2-2026");
    EXPECT_EQ(res.korrigert, "3-2026");
    auto mot = *bilag.finnByNummer(res.motbilag);
    auto kor = *bilag.finnByNummer(res.korrigert);
    EXPECT_EQ(mot.beskrivelse, "Reversering (retting) av bilag 1-2026");
    EXPECT_EQ(mot.reverseringAv, "1-2026");
    EXPECT_EQ(kor.beskrivelse, "Innkjøp (rettet konto)");
    // The corrected copy is an ordinary voucher. Only the mirror refers back to the original.
    EXPECT_FALSE(kor.reverseringAv);
    EXPECT_EQ(mot.postertTidspunkt, kor.postertTidspunkt);
    auto korLinjer = bilag.linjer(kor.id);
    EXPECT_EQ(korLinjer[0].kontoId, kostnad);
    EXPECT_EQ(korLinjer[1].kontoId, gebyr);
    EXPECT_EQ(korLinjer[2].kontoId, bank);
    EXPECT_FALSE(bilag.linjer(mot.id)[0].kontoId);  // the mirror keeps the missing account

    // The original and its mirror still have lines without an account, but neither counts any
    // longer: one has been reversed and the other is a reversal.
    EXPECT_EQ(bilag.antallHerreloese(), 0);
    EXPECT_EQ(melding([&] {
                  bilag.rettHerreloestBilag(b.id, Liste{kostnad, gebyr});
              }),
              "Bilag 1-2026 er allerede reversert.");
}

TEST_F(HerreloesTest, AFailedCorrectedCopyTakesTheReversalWithIt) {
    auto b = herreloest();
    using Liste = std::vector<std::optional<std::int64_t>>;
    // The first account is valid and the second unknown. Only the original voucher remains
    // afterwards and it still counts as needing repair, so the repair can be tried again.
    EXPECT_EQ(melding([&] { bilag.rettHerreloestBilag(b.id, Liste{kostnad, 987654}); }), "Fant ikke kontoen.");
    EXPECT_EQ(antallRader("bilag"), 1);
    EXPECT_EQ(bilag.antallHerreloese(), 1);
}

TEST_F(HerreloesTest, RepairRefusals) {
    // A draft may lack an account without needing repair, as only posted vouchers qualify.
    auto kladd = bilag.opprett(nytt(2026, false, {linje(std::nullopt, "1", "0")}));
    auto helt = postert();
    auto slettet = herreloest();
    bilag.slett(slettet.id);
    // The repair's own reversal keeps the lines without account, yet is no voucher to repair.
    using Liste = std::vector<std::optional<std::int64_t>>;
    const auto mot = bilag.rettHerreloestBilag(herreloest().id, Liste{kostnad, gebyr}).motbilag;
    struct Tilfelle {
        std::int64_t id;
        const char* melding;
    };
    // The trashed voucher does have lines without an account, so its refusal is due to the trash
    // alone. `helt` is posted and has an account on every line, which leaves nothing to repair.
    const Tilfelle tilfeller[] = {
        {777777, "Bilag ikke funnet."},
        {kladd.id, "Kan kun rette posterte bilag."},
        {bilag.finnByNummer(mot)->id, "Dette er allerede et reverseringsbilag."},
        {slettet.id, "Kan ikke rette et slettet bilag."},
        {helt.id, "Bilaget har ingen linjer uten konto."},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(melding([&] { bilag.rettHerreloestBilag(t.id, kostnad); }), t.melding);
}

// Tests the line building on its own, without a database. A single id fills the line that lacks an
// account, while the reversal keeps the gap. With an empty list the first such line finds no
// account, and the call must throw instead of leaving it blank.
TEST(ByggRettingsLinjer, ListRunsOut) {
    std::vector<Bilagslinje> linjer(2);
    linjer[0].beskrivelse = "x";
    linjer[1].kontoId = 3;
    auto r = BilagDb::byggRettingsLinjer(linjer, std::int64_t{9});
    EXPECT_EQ(r.korrekt[0].kontoId, 9);
    EXPECT_EQ(r.reversering[0].beskrivelse, "Reversering: x");
    EXPECT_FALSE(r.reversering[0].kontoId);
    try {
        BilagDb::byggRettingsLinjer(linjer, std::vector<std::optional<std::int64_t>>{});
        ADD_FAILURE();
    } catch (const BilagFeil& e) {
        EXPECT_STREQ(e.what(), "Mangler konto for en av linjene uten konto.");
    }
}

}  // namespace
