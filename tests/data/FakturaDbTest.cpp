// The invoice repository against a real, migrated database file.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/FakturaDb.h"
#include "data/Kreditnota.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"
#include "regler/Fakturastatus.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Exercises the invoice repository on a temporary database: numbering, all-or-nothing creation and
// editing, status changes, the open list and the draft-only guards, and finally the parsing of the
// credit-note marker. GoogleTest builds a new fixture for each test, so a test starts with its own
// database, one customer and no invoices. The members depend on their declaration order: the
// connection comes from the temporary database, and the repository and the customer need that
// connection. Tests mostly act through the repository and use raw SQL to force a state or to look
// at the stored text.
class FakturaDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    FakturaDb fakturaer{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001);

    // Returns the id and number that the repository assigned. The head's default invoice date is
    // 2026-03-01, which later tests compare against to see that a refused edit changed nothing.
    Opprettet lagFaktura(std::vector<Fakturalinje> linjer = {test::fakturalinje("Arbeid", "2", "500")}) {
        return fakturaer.opprett(test::fakturahode(kunde), linjer);
    }
    // Inserts a settings row, so a test calls it once and changes the start number afterwards with
    // an UPDATE.
    void settStartnummer(std::int64_t start) {
        db.kjor("INSERT INTO konfigurasjon (siste_endret, fakturanummer_start) VALUES ('2026-01-01', $1)", {start});
    }
};

TEST_F(FakturaDbTest, NumbersStartAtTheSettingOnlyWhileNoInvoiceExists) {
    EXPECT_EQ(fakturaer.nesteFakturanummer(), 1001);  // no settings row
    settStartnummer(5000);
    EXPECT_EQ(fakturaer.nesteFakturanummer(), 5000);
    EXPECT_EQ(lagFaktura().nummer, 5000);
    db.kjor("UPDATE konfigurasjon SET fakturanummer_start = 9000");
    // The highest stored number is 5000, so the next is 5001 although the setting now says 9000.
    // The setting counts only while the invoice table is empty.
    EXPECT_EQ(fakturaer.nesteFakturanummer(), 5001);
}

TEST_F(FakturaDbTest, CreatingAllocatesTheNumberItWritesWhateverTheCallerOffered) {
    auto forste = lagFaktura();
    auto hode = test::fakturahode(kunde);
    hode.nummer = forste.nummer;  // a stale offer, already taken
    auto andre = fakturaer.opprett(hode, {test::fakturalinje("Mer", "1", "10")});
    EXPECT_EQ(andre.nummer, forste.nummer + 1);
    // Reading the row back shows that the returned number is the one stored, not just a figure
    // computed for the answer.
    EXPECT_EQ(fakturaer.finn(andre.id)->nummer, andre.nummer);
}

// The assistant connector writes the same file: two writers creating invoices at once must never
// take the same number, because the number is read and used inside one write transaction.
TEST_F(FakturaDbTest, TwoWritersAtOnceGetDistinctNumbers) {
    // The second writer needs its own connection to the same file. With one shared connection the
    // two threads would not compete for the database the way two separate programs do.
    auto annen = db::Tilkobling::aapne(tdb.fil());
    constexpr int kHver = 25;
    // Both threads may increment this, hence the atomic.
    std::atomic<int> feil{0};
    auto skriv = [&](db::Tilkobling& tilkobling) {
        FakturaDb repo(tilkobling, tdb.klokke());
        for (int i = 0; i < kHver; ++i) {
            // An exception that escapes a std::thread function ends the whole process through
            // std::terminate, so failures are counted here and asserted after the joins.
            try {
                repo.opprett(test::fakturahode(kunde), {test::fakturalinje("x", "1", "1")});
            } catch (const std::exception&) {
                ++feil;
            }
        }
    };
    std::thread a([&] { skriv(db); });
    std::thread b([&] { skriv(*annen); });
    a.join();
    b.join();
    EXPECT_EQ(feil, 0);
    // 50 distinct numbers between 1001 and 1050 leave room for neither a duplicate nor a gap. A
    // lock failure in either thread would already show up in the failure count.
    auto rad = db.hentEn("SELECT COUNT(DISTINCT nummer) AS n, MIN(nummer) AS lav, MAX(nummer) AS hoy FROM faktura");
    EXPECT_EQ(rad->heltall("n"), 2 * kHver);
    EXPECT_EQ(rad->heltall("lav"), 1001);
    EXPECT_EQ(rad->heltall("hoy"), 1000 + 2 * kHver);
}

TEST_F(FakturaDbTest, NumberComesBackOnlyAfterTheHighestInvoiceIsDeleted) {
    auto a = lagFaktura();
    auto b = lagFaktura();
    // Deleting the lower invoice leaves 1002 as the highest, so the next number is still 1003 and
    // the gap at 1001 is not filled. Once the second is deleted too, the table is empty and
    // numbering restarts at 1001.
    fakturaer.slett(a.id);
    EXPECT_EQ(fakturaer.nesteFakturanummer(), b.nummer + 1);
    fakturaer.slett(b.id);
    EXPECT_EQ(fakturaer.nesteFakturanummer(), 1001);
}

TEST_F(FakturaDbTest, HeadAndLinesAreStoredWithCanonicalDecimals) {
    // The clock is fixed so that the creation time can be compared as exact text.
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-01T09:30:00.000Z"));
    auto ny = lagFaktura(
        {test::fakturalinje("Arbeid", "2.50", "1250.50", "25", "10.0"), test::fakturalinje("Reise", "1", "300", "0")});
    auto f = fakturaer.finn(ny.id);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->status, "kladd");
    EXPECT_EQ(f->opprettet, "2026-03-01T09:30:00.000Z");
    EXPECT_FALSE(f->epostSendtTidspunkt);
    // Raw SQL shows the text as stored, before any decimal type has parsed it: 2.50 became 2.5,
    // 1250.50 became 1250.5 and 10.0 became 10. The lowest id is the first line given, "Arbeid".
    auto rad = db.hentEn("SELECT antall, pris_per_enhet, rabatt_prosent FROM fakturalinje ORDER BY id LIMIT 1");
    EXPECT_EQ(rad->tekst("antall"), "2.5");
    EXPECT_EQ(rad->tekst("pris_per_enhet"), "1250.5");
    EXPECT_EQ(rad->tekst("rabatt_prosent"), "10");
    auto linjer = fakturaer.linjer(ny.id);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[1].beskrivelse, "Reise");
    EXPECT_EQ(fakturaer.linjerPerFaktura().at(ny.id).size(), 2u);
}

TEST_F(FakturaDbTest, AFailingLineLeavesNoInvoiceAndNoLines) {
    // Makes the database reject a line described as "FEIL". The valid line is given first, so the
    // empty tables below show that neither the head nor an accepted line outlives a later failure.
    test::feilVedBeskrivelse(db, "fakturalinje");
    EXPECT_THROW(lagFaktura({test::fakturalinje("Arbeid", "1", "100"), test::fakturalinje("FEIL", "1", "1")}),
                 db::SqlFeil);
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
    EXPECT_EQ(test::antallRader(db, "fakturalinje"), 0);
}

TEST_F(FakturaDbTest, InvalidDatesAreRefusedBeforeAnythingIsWritten) {
    // The first value has the right shape but names a day that does not exist, and the second has
    // a two-digit year. The invoice date stays valid, so the due date alone causes the refusal.
    for (const char* dato : {"2026-02-30", "26-01-01", ""}) {
        auto hode = test::fakturahode(kunde, "2026-01-01");
        hode.forfallsdato = dato;
        try {
            fakturaer.opprett(hode, {});
            ADD_FAILURE() << dato;
        } catch (const grunn::BrakvoFeil& e) {
            // The message quotes the rejected text unchanged, so the user can see which value was
            // wrong.
            EXPECT_EQ(std::string(e.what()), "Ugyldig dato: \"" + std::string(dato) + "\".");
        }
    }
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
}

TEST_F(FakturaDbTest, EditWithResetTurnsABookedInvoiceBackIntoADraftAndReplacesAllLines) {
    auto ny = lagFaktura();
    // Gives the fields that the edit does not set a recognisable value, so that an accidental
    // overwrite would be noticed.
    db.kjor("UPDATE faktura SET vaar_referanse = 'VR', kid = '123', intern_notat = 'gammel' WHERE id = $1", {ny.id});
    fakturaer.oppdaterStatus(ny.id, regler::Fakturastatus::Sendt, "2026-03-02T10:00:00.000Z", "7-2026");
    FakturaEndring e;
    // An absent customer is written as null, which detaches the invoice from its customer. An
    // absent internal note works the other way and keeps the stored text.
    e.kundeId = std::nullopt;
    e.fakturadato = "2026-04-01";
    e.forfallsdato = "2026-04-15";
    e.notat = "Ny";
    e.reverseCharge = true;
    e.linjer = {test::fakturalinje("A", "1", "1"), test::fakturalinje("B", "1", "2"),
                test::fakturalinje("C", "1", "3")};
    // The last argument asks for the reset: status returns to draft, and the voucher number and
    // sent time are cleared. The invoice number survives, so the invoice keeps its identity when
    // it is booked again.
    fakturaer.oppdater(ny.id, e, true);
    auto f = *fakturaer.finn(ny.id);
    EXPECT_EQ(f.status, "kladd");
    EXPECT_FALSE(f.bilagsnummer);
    EXPECT_FALSE(f.sendtTidspunkt);
    EXPECT_FALSE(f.kundeId);
    EXPECT_TRUE(f.reverseCharge);
    EXPECT_EQ(f.internNotat, "gammel");  // no note given keeps the stored one
    EXPECT_EQ(f.vaarReferanse, "VR");
    EXPECT_EQ(f.kid, "123");
    EXPECT_EQ(f.nummer, ny.nummer);
    // Three lines, not four: the original "Arbeid" line was replaced rather than added to.
    EXPECT_EQ(fakturaer.linjer(ny.id).size(), 3u);
}

TEST_F(FakturaDbTest, AFailingEditLeavesTheOldLines) {
    auto ny = lagFaktura();
    test::feilVedBeskrivelse(db, "fakturalinje");
    FakturaEndring e;
    e.fakturadato = e.forfallsdato = "2026-05-01";
    // The first line is valid and the second is rejected, so the edit fails partway through its
    // new lines. The old line and the old invoice date must both survive, which requires head and
    // lines to change in one transaction.
    e.linjer = {test::fakturalinje("Ny", "1", "1"), test::fakturalinje("FEIL", "1", "1")};
    EXPECT_THROW(fakturaer.oppdater(ny.id, e), db::SqlFeil);
    auto linjer = fakturaer.linjer(ny.id);
    ASSERT_EQ(linjer.size(), 1u);
    EXPECT_EQ(linjer[0].beskrivelse, "Arbeid");
    EXPECT_EQ(fakturaer.finn(ny.id)->fakturadato, "2026-03-01");
}

TEST_F(FakturaDbTest, StatusChangeKeepsStoredVoucherAndSentTimeWhenNoneIsGiven) {
    auto ny = lagFaktura();
    fakturaer.oppdaterStatus(ny.id, regler::Fakturastatus::Sendt, "2026-03-02T10:00:00.000Z", "7-2026");
    // Neither a time nor a voucher number is passed here. Omitted values leave the columns alone,
    // so marking an invoice as paid does not lose its link to the voucher.
    fakturaer.oppdaterStatus(ny.id, regler::Fakturastatus::Betalt);
    auto f = *fakturaer.finn(ny.id);
    EXPECT_EQ(f.status, "betalt");
    EXPECT_EQ(f.bilagsnummer, "7-2026");
    EXPECT_EQ(f.sendtTidspunkt, "2026-03-02T10:00:00.000Z");
    // The time of the e-mail is kept apart from the sent time set by the status change.
    fakturaer.settEpostSendt(ny.id, "2026-03-03T08:00:00.000Z");
    EXPECT_EQ(fakturaer.finn(ny.id)->epostSendtTidspunkt, "2026-03-03T08:00:00.000Z");
}

TEST_F(FakturaDbTest, OpenInvoicesAreTheUnpaidBookedOnesEarliestDueFirst) {
    std::vector<std::pair<std::string, std::string>> rader = {
        {"sendt", "2026-05-01"},         {"kladd", "2026-01-01"},  {"forfalt", "2026-02-01"},
        {"delvis_betalt", "2026-04-01"}, {"betalt", "2026-01-15"}, {"kreditert", "2026-01-20"}};
    for (const auto& [status, forfall] : rader) {
        auto ny = lagFaktura();
        // Raw SQL puts each invoice directly into its state, without depending on the status
        // method under test elsewhere.
        db.kjor("UPDATE faktura SET status = $1, forfallsdato = $2 WHERE id = $3", {status, forfall, ny.id});
    }
    std::vector<std::string> statuser;
    for (const auto& f : fakturaer.aapne()) statuser.push_back(f.status);
    // The draft, paid and credited rows have the three earliest due dates, so a missing status
    // filter would put them first. The rest follow by due date: 1 February, 1 April, 1 May.
    EXPECT_EQ(statuser, (std::vector<std::string>{"forfalt", "delvis_betalt", "sendt"}));
    auto alle = fakturaer.alle();
    ASSERT_EQ(alle.size(), 6u);
    // The full list runs the other way, with the highest invoice number first.
    EXPECT_GT(alle[0].nummer, alle[1].nummer);
}

// The screens edit and delete only drafts; the commands they call refuse the rest.
TEST_F(FakturaDbTest, DirectEditsAndDeletesAreRefusedForAnythingButAnUnbookedDraft) {
    // One stored state with the two messages it must produce. A null voucher number means the
    // invoice is not booked.
    struct Tilfelle {
        const char* status;
        const char* bilagsnummer;
        const char* internNotat;
        const char* redigering;
        const char* sletting;
    };
    // The cases also fix the order of the checks. A draft with a voucher number counts as booked,
    // a paid invoice gets the paid message even though it has a voucher too, and an unbooked draft
    // whose note opens with the credit-note marker is refused as a credit note.
    const Tilfelle tilfeller[] = {
        {"sendt", "3-2026", "", "Fakturaen er bokført. Endringer lagres ved å rebokføre den.",
         "Fakturaen er bokført og kan ikke slettes. Lag en kreditnota i stedet."},
        {"kladd", "3-2026", "", "Fakturaen er bokført. Endringer lagres ved å rebokføre den.",
         "Fakturaen er bokført og kan ikke slettes. Lag en kreditnota i stedet."},
        {"betalt", "3-2026", "", "Betalte fakturaer kan ikke redigeres. Lag en kreditnota i stedet.",
         "Betalte fakturaer kan ikke slettes. Lag en kreditnota i stedet."},
        {"kreditert", nullptr, "", "Krediterte fakturaer og kreditnotaer kan ikke redigeres.",
         "Krediterte fakturaer og kreditnotaer kan ikke slettes."},
        {"kladd", nullptr, "Kreditnota — original: 1001", "Krediterte fakturaer og kreditnotaer kan ikke redigeres.",
         "Krediterte fakturaer og kreditnotaer kan ikke slettes."},
    };
    FakturaEndring e;
    e.fakturadato = e.forfallsdato = "2026-06-01";
    for (const auto& t : tilfeller) {
        auto ny = lagFaktura();
        // The null voucher number is turned into an SQL null explicitly, because building a
        // std::string from a null pointer is undefined behaviour.
        db.kjor("UPDATE faktura SET status = $1, bilagsnummer = $2, intern_notat = $3 WHERE id = $4",
                {std::string(t.status), t.bilagsnummer ? db::Verdi(std::string(t.bilagsnummer)) : db::nullverdi(),
                 std::string(t.internNotat), ny.id});
        try {
            fakturaer.oppdaterKladd(ny.id, e);
            ADD_FAILURE() << t.status;
        } catch (const grunn::BrakvoFeil& f) {
            EXPECT_EQ(std::string(f.what()), t.redigering);
        }
        try {
            fakturaer.slettKladd(ny.id);
            ADD_FAILURE() << t.status;
        } catch (const grunn::BrakvoFeil& f) {
            EXPECT_EQ(std::string(f.what()), t.sletting);
        }
        // Checked after both refusals: the date and the single line are as they were created.
        EXPECT_EQ(fakturaer.finn(ny.id)->fakturadato, "2026-03-01");
        EXPECT_EQ(fakturaer.linjer(ny.id).size(), 1u);
    }
    // The counterpart to the refusals: the same edit passes on a plain draft, and so does the
    // deletion. Deleting it a second time throws instead of passing silently.
    auto kladd = lagFaktura();
    fakturaer.oppdaterKladd(kladd.id, e);
    EXPECT_EQ(fakturaer.finn(kladd.id)->fakturadato, "2026-06-01");
    fakturaer.slettKladd(kladd.id);
    EXPECT_FALSE(fakturaer.finn(kladd.id));
    EXPECT_THROW(fakturaer.slettKladd(kladd.id), grunn::BrakvoFeil);
}

}  // namespace

namespace {

TEST(Kreditnota, MarkerIsReadWithAnyDashAndOptionalBlanksButOnlyAtTheStart) {
    // Em dash, en dash and hyphen are all accepted, and the number ends where the digits do, so
    // 1003 is read although a new line follows it. The word is case-sensitive, and a marker
    // without digits gives no value rather than zero.
    const std::pair<const char*, std::optional<std::int64_t>> tilfeller[] = {
        {"Kreditnota — original: 1001", 1001},
        {"Kreditnota-original:1002", 1002},
        {"Kreditnota – original:  1003\nRedigert", 1003},
        {"kreditnota — original: 1004", std::nullopt},
        {"Redigert\nKreditnota — original: 1005", std::nullopt},
        {"Kreditnota — original: ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [notat, ventet] : tilfeller) EXPECT_EQ(kreditnotaOriginal(notat), ventet) << notat;
}

}  // namespace
