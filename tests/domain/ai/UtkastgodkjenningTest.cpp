// Approving the assistant's drafts. The drafts are written the way the connector program writes
// them: through a connection of its own to the same file, an unposted voucher, a draft invoice, a
// trip without a voucher and an inactive fixed cost, each announced by one waiting row.
#include <gtest/gtest.h>

#include <functional>

#include "data/AiAktivitetDb.h"
#include "data/BilagDb.h"
#include "domain/ai/AiAktivitetPanel.h"
#include "domain/ai/Utkastgodkjenning.h"
#include "domain/faktura/FakturaBokforing.h"
#include "domain/kjorebok/KjoringBokforing.h"
#include "support/BokforingFixtur.h"

using namespace brakvo;
using namespace brakvo::ai;

namespace {

// The connector's writes: plain statements on its own connection, numbers taken as highest plus one.
class Koblingsprogram {
public:
    // Opens a second connection to the file, so drafts reach the code under test as another
    // connection's commits and not through the fixture's own handle.
    explicit Koblingsprogram(const std::filesystem::path& fil) : db_(db::Tilkobling::aapne(fil)) {}

    // Each line is account number, debit and credit, the amounts as text. Nothing checks that they
    // balance, which lets a test write a voucher that must be refused.
    std::int64_t bilag(std::vector<std::tuple<int, const char*, const char*>> linjer) {
        // MAX without GROUP BY gives one row even when no voucher matches, so the INSERT always
        // has a row to write: an empty 2026 yields sequence 1 and number 1-2026.
        const auto id = db_->kjor(
                               "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, "
                               "opprettet) SELECT (COALESCE(MAX(sekvensnummer), 0) + 1) || '-2026', "
                               "COALESCE(MAX(sekvensnummer), 0) + 1, 2026, '2026-03-12', 'Kvittering fra AI', 0, "
                               "'2026-03-12T09:00:00.000Z' FROM bilag WHERE regnskapsaar = 2026")
                            .lastInsertId;
        // The account is looked up by number, and a number that is not in konto gives a NULL
        // konto_id instead of an error. The tests use 9999 to get a line without an account.
        for (auto [konto, debet, kredit] : linjer)
            db_->kjor(
                "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse) VALUES ($1, (SELECT id "
                "FROM konto WHERE nummer = $2), $3, $4, 'AI')",
                {id, std::int64_t{konto}, std::string(debet), std::string(kredit)});
        return id;
    }
    // With medLinje false the invoice has no lines, the case that approval refuses. The first
    // invoice in an empty table gets number 1001.
    std::int64_t faktura(bool medLinje = true) {
        const auto id = db_->kjor(
                               "INSERT INTO faktura (nummer, fakturadato, forfallsdato, status, opprettet) SELECT "
                               "COALESCE(MAX(nummer), 1000) + 1, '2026-03-12', '2026-03-26', 'kladd', "
                               "'2026-03-12T09:00:00.000Z' FROM faktura")
                            .lastInsertId;
        if (medLinje)
            db_->kjor(
                "INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats) VALUES ($1, "
                "'Arbeid', '5', '800', '25')",
                {id});
        return id;
    }
    // No bilag_id is given, and a trip counts as booked once that column is filled.
    std::int64_t tur() {
        return db_
            ->kjor(
                "INSERT INTO kjorebok (dato, fra, til, kilometer, beloep, opprettet) VALUES ('2026-03-11', "
                "'Oslo', 'Drammen', '40', '140', '2026-03-12T09:00:00.000Z')")
            .lastInsertId;
    }
    // Written with aktiv 0; approval is what turns it to 1.
    std::int64_t fastKostnad() {
        return db_
            ->kjor(
                "INSERT INTO fast_kostnad (navn, beloep, mva_sats, konto_nr, neste_forfall, aktiv, opprettet) "
                "VALUES ('Programvare', '199', '25', 6540, '2026-04-01', 0, '2026-03-12T09:00:00.000Z')")
            .lastInsertId;
    }
    // ref is the name of the column that points at the draft. A column name cannot be bound as a
    // parameter, so it is joined into the SQL, while the values are bound. An empty id writes
    // NULL, a row that points at no draft. Status is not among the columns, so the table decides
    // it.
    std::int64_t rad(const char* type, const char* ref, std::optional<std::int64_t> id,
                     const char* opprettet = "2026-03-12T09:00:00.000Z") {
        return db_
            ->kjor(std::string("INSERT INTO ai_aktivitet (type, tittel, ") + ref +
                       ", opprettet) VALUES ($1, 'Utkast', $2, $3)",
                   {std::string(type), db::valgfri(id), std::string(opprettet)})
            .lastInsertId;
    }

private:
    std::unique_ptr<db::Tilkobling> db_;
};

class UtkastgodkjenningTest : public test::BokforingFixtur {
protected:
    // The drafts post to 6540 and the fixed cost names it, so the account has to exist before any
    // test writes one.
    UtkastgodkjenningTest() { db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (6540, 'Inventar', 6)"); }
    // The base class is constructed before this member, so fil() can be asked for here.
    Koblingsprogram ai{fil()};

    // The row must exist, as the result of finn is dereferenced unchecked.
    std::string status(std::int64_t rad) { return data::AiAktivitetDb(db(), klokke()).finn(rad)->status; }
    // The query has to name its result column n.
    std::int64_t tall(const std::string& sql) { return db().hentEn(sql)->heltall("n"); }
};

TEST_F(UtkastgodkjenningTest, EachKindOfDraftIsFinishedByItsOwnServiceAndTheRowMarkedDone) {
    // One case per kind of row. The draft is a function and not a ready id, so it is written
    // inside the loop, after the previous case has been approved, and takes its voucher number
    // from the books as they then stand.
    struct Tilfelle {
        const char* type;
        const char* ref;
        std::function<std::int64_t()> utkast;
        const char* ferdig;  // SQL giving 1 once the draft is in effect
    };
    // The last case is an oppgave row that refers to a voucher: approving it must post that
    // voucher just as for a receipt.
    const Tilfelle tilfeller[] = {
        {"bilag_kvittering", "ref_bilag_id",
         [&] {
             return ai.bilag({{6540, "100", "0"}, {1920, "0", "100"}});
         },
         "SELECT postert AS n FROM bilag WHERE id = $1"},
        {"faktura_utkast", "ref_faktura_id", [&] { return ai.faktura(); },
         "SELECT status = 'sendt' AND bilagsnummer IS NOT NULL AS n FROM faktura WHERE id = $1"},
        {"kjorebok_tur", "ref_kjoring_id", [&] { return ai.tur(); },
         "SELECT bilag_id IS NOT NULL AS n FROM kjorebok WHERE id = $1"},
        {"fast_kostnad_forslag", "ref_fast_kostnad_id", [&] { return ai.fastKostnad(); },
         "SELECT aktiv AS n FROM fast_kostnad WHERE id = $1"},
        {"oppgave", "ref_bilag_id",
         [&] {
             return ai.bilag({{6540, "50", "0"}, {1920, "0", "50"}});
         },
         "SELECT postert AS n FROM bilag WHERE id = $1"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.type);
        const auto utkast = t.utkast();
        const auto rad = ai.rad(t.type, t.ref, utkast);
        // The result, the row's status and the draft itself are checked separately, since a row
        // marked done says nothing about whether the booking took place.
        EXPECT_EQ(godkjennUtkast(db(), klokke(), rad), Godkjenning::Utfort);
        EXPECT_EQ(status(rad), "fullfort");
        EXPECT_EQ(db().hentEn(t.ferdig, {utkast})->heltall("n"), 1);
        // A second click finds it done and posts nothing more.
        const auto bilag = antall("bilag");
        EXPECT_EQ(godkjennUtkast(db(), klokke(), rad), Godkjenning::AlleredeGjort);
        EXPECT_EQ(antall("bilag"), bilag);
    }
}

TEST_F(UtkastgodkjenningTest, ADraftFinishedElsewhereMeanwhileCountsAsDone) {
    // Each draft is finished by another route while its row still waits. Approval must then report
    // AlleredeGjort and close the row, not book a second time.
    const auto faktura = ai.faktura(), tur = ai.tur(), kostnad = ai.fastKostnad();
    const auto bilag = ai.bilag({{6540, "100", "0"}, {1920, "0", "100"}});
    const std::int64_t rader[] = {
        ai.rad("faktura_utkast", "ref_faktura_id", faktura), ai.rad("kjorebok_tur", "ref_kjoring_id", tur),
        ai.rad("fast_kostnad", "ref_fast_kostnad_id", kostnad), ai.rad("bilag_utkast", "ref_bilag_id", bilag)};
    faktura::FakturaBokforing(db(), klokke()).bokforFaktura(faktura);
    kjorebok::KjoringBokforing(db(), klokke()).bokforKjoring(tur);
    db().kjor("UPDATE fast_kostnad SET aktiv = 1");
    data::BilagDb(db(), klokke()).poster(bilag);
    // Counted after the invoice and the trip are booked, so a difference at the end can only come
    // from the approvals.
    const auto foer = antall("bilag");
    for (auto rad : rader) {
        EXPECT_EQ(godkjennUtkast(db(), klokke(), rad), Godkjenning::AlleredeGjort);
        EXPECT_EQ(status(rad), "fullfort");
    }
    EXPECT_EQ(antall("bilag"), foer);
}

TEST_F(UtkastgodkjenningTest, ARefusedApprovalChangesNothingAndTheRowWaits) {
    struct Tilfelle {
        std::int64_t rad;
        const char* melding;
    };
    // This voucher and the discarded row each need a second step after being written, so they are
    // prepared ahead of the table.
    const auto iPapirkurven = ai.bilag({{6540, "10", "0"}, {1920, "0", "10"}});
    data::BilagDb(db(), klokke()).slett(iPapirkurven);
    const auto forkastet = ai.rad("bilag_utkast", "ref_bilag_id", ai.bilag({{6540, "1", "0"}, {1920, "0", "1"}}));
    data::AiAktivitetDb(db(), klokke()).settStatus(forkastet, "forkastet");
    const Tilfelle tilfeller[] = {
        {ai.rad("bilag_utkast", "ref_bilag_id", ai.bilag({{6540, "100", "0"}, {1920, "0", "90"}})),
         "Kan ikke bokføre: debet (100) ≠ kredit (90)."},
        {ai.rad("bilag_utkast", "ref_bilag_id", ai.bilag({{6540, "100", "0"}, {9999, "0", "100"}})),
         "Kan ikke bokføre: minst én linje mangler konto."},
        {ai.rad("bilag_utkast", "ref_bilag_id", iPapirkurven), "Bilaget ligger i papirkurven."},
        {ai.rad("faktura_utkast", "ref_faktura_id", ai.faktura(false)), "Fakturaen har ingen linjer."},
        {ai.rad("kjorebok_tur", "ref_kjoring_id", std::nullopt), "Utkastet finnes ikke lenger. Forkast det i stedet."},
        {forkastet, "Utkastet er allerede behandlet."},
        {9999, "AI-aktiviteten finnes ikke."},
    };
    // Taken once the table is built, because its entries write vouchers of their own.
    const auto bilag = antall("bilag");
    for (const auto& t : tilfeller) {
        try {
            // Only a BrakvoFeil with the exact message passes. A normal return is reported by the
            // next line, and an exception of another type leaves the loop and fails the test.
            godkjennUtkast(db(), klokke(), t.rad);
            ADD_FAILURE() << t.melding;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(std::string(e.what()), t.melding);
        }
        // Two cases are left out: 9999 has no row for status() to read, and the discarded row was
        // never waiting.
        if (t.rad != 9999 && t.rad != forkastet) {
            EXPECT_EQ(status(t.rad), "venter_bruker") << t.melding;
        }
    }
    EXPECT_EQ(antall("bilag"), bilag);
    // No voucher at all may be posted, which also covers a refusal that comes after the posting
    // has begun.
    EXPECT_EQ(tall("SELECT COUNT(*) AS n FROM bilag WHERE postert = 1"), 0);
}

TEST_F(UtkastgodkjenningTest, TheBookingAndTheRowsStatusStandOrFallTogether) {
    const auto faktura = ai.faktura();
    const auto rad = ai.rad("faktura_utkast", "ref_faktura_id", faktura);
    // Makes updates of ai_aktivitet fail, so the invoice can be booked but its row cannot be
    // marked. The booking must then be undone: no voucher, and the invoice a kladd again.
    feilVedOppdatering("ai_aktivitet");
    EXPECT_THROW(godkjennUtkast(db(), klokke(), rad), std::exception);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(hentFaktura(faktura).status, "kladd");
    fjernFeil("ai_aktivitet");
    // With the fault removed the same row can be approved, and the single voucher shows that the
    // failed attempt left nothing behind.
    EXPECT_EQ(godkjennUtkast(db(), klokke(), rad), Godkjenning::Utfort);
    EXPECT_EQ(antall("bilag"), 1);
}

TEST_F(UtkastgodkjenningTest, ThePanelShowsTheTwelveNewestAndCountsTheWaitingAmongThem) {
    std::vector<std::int64_t> rader;
    // Row i is created at minute i, so rader[19] is the newest. Odd rows are trips and even rows
    // invoices, and none refers to a draft.
    for (int i = 0; i < 20; ++i) {
        char tid[40];  // room for any int, so no truncation warning
        // Two digits for the minute keep the order of the texts the same as the order of the
        // times.
        std::snprintf(tid, sizeof tid, "2026-03-12T09:%02d:00.000Z", i);
        rader.push_back(ai.rad(i % 2 ? "kjorebok_tur" : "fakturautkast", i % 2 ? "ref_kjoring_id" : "ref_faktura_id",
                               std::nullopt, tid));
    }
    data::AiAktivitetDb aktiviteter(db(), klokke());
    // Rows 19 and 18 are the two newest and no longer wait, so they are shown but not counted. Row
    // 0 falls outside the twelve.
    aktiviteter.settStatus(rader[19], "fullfort");
    aktiviteter.settStatus(rader[18], "feil");
    aktiviteter.settStatus(rader[0], "forkastet");  // not among the 12
    const auto panel = lagAiPanel(db(), klokke());
    ASSERT_EQ(panel.rader.size(), 12u);
    EXPECT_EQ(panel.rader.front().aktivitet.id, rader[19]);
    // Twelve rows counted down from 19 end at 8.
    EXPECT_EQ(panel.rader.back().aktivitet.id, rader[8]);
    // Twelve shown less the two settled ones gives 10. A count over the whole table would give 17.
    EXPECT_EQ(panel.venter, 10u);
    EXPECT_EQ(panel.rader.front().art, data::AiArt::Kjorebok);
    // This is row 18, whose type is written fakturautkast without an underscore and must still be
    // taken as an invoice.
    EXPECT_EQ(panel.rader[1].art, data::AiArt::Faktura);
    EXPECT_FALSE(panel.rader.front().harReferanse);
}

// Polled every 5 seconds over a trail that only grows: the newest rows come from the index on the
// creation time, never from a sort of the whole table.
TEST_F(UtkastgodkjenningTest, ThePanelsPollReadsOnlyTheRowsItShows) {
    std::string plan;
    for (const auto& r :
         db().hent("EXPLAIN QUERY PLAN SELECT * FROM ai_aktivitet ORDER BY opprettet DESC, id DESC LIMIT 12"))
        plan += r.tekst("detail") + "\n";
    // Naming the index is not enough, since SQLite may use one and still sort afterwards. It
    // reports such a sort as a TEMP B-TREE, so the plan must also be free of that.
    EXPECT_NE(plan.find("idx_ai_aktivitet_opprettet"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST_F(UtkastgodkjenningTest, ThePreviewShowsADraftsLinesAsTheOwnerReadsThem) {
    // The third line has no account and no amount. It must still be listed, with a text in place
    // of the account name.
    const auto bilag = ai.bilag({{6540, "100", "0"}, {1920, "0", "100"}, {9999, "0", "0"}});
    const auto bilagsrad = ai.rad("bilag_kvittering", "ref_bilag_id", bilag);
    const auto fakturarad = ai.rad("faktura_utkast", "ref_faktura_id", ai.faktura());
    // The trip exists and is referred to, so an empty preview here comes from the kind of draft
    // and not from a missing one.
    const auto tomrad = ai.rad("kjorebok_tur", "ref_kjoring_id", ai.tur());

    const auto b = forhandsvis(db(), klokke(), bilagsrad);
    EXPECT_FALSE(b.faktura);
    ASSERT_EQ(b.bilagslinjer.size(), 3u);
    EXPECT_EQ(b.bilagslinjer[0].konto, "6540 Inventar");
    EXPECT_EQ(b.bilagslinjer[0].debet, grunn::Desimal(100));
    EXPECT_EQ(b.bilagslinjer[1].konto, "1920 Bankinnskudd");
    EXPECT_EQ(b.bilagslinjer[2].konto, "(ingen konto)");

    const auto f = forhandsvis(db(), klokke(), fakturarad);
    EXPECT_TRUE(f.faktura);
    ASSERT_EQ(f.fakturalinjer.size(), 1u);
    EXPECT_EQ(f.fakturalinjer[0].linjesum, grunn::Desimal(5000));  // 5 × 800 plus 25 %

    EXPECT_TRUE(forhandsvis(db(), klokke(), tomrad).bilagslinjer.empty());
    const auto panel = lagAiPanel(db(), klokke());
    // The panel's flag must agree with the previews above: true for the voucher and the invoice,
    // false for the trip.
    for (const auto& r : panel.rader) EXPECT_EQ(r.kanForhandsvises, r.aktivitet.id != tomrad) << r.aktivitet.type;
}

}  // namespace
