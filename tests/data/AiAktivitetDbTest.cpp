// The AI assistant's draft trail: outcomes, and discarding a draft only while it is one.
#include <gtest/gtest.h>

#include "data/AiAktivitetDb.h"
#include "data/FakturaDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"
#include "regler/Fakturastatus.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Follows rows in the AI activity trail from waiting to completed or discarded, and checks what
// discarding does to the draft each row points to. The helpers create an invoice, trip, fixed cost
// or voucher in either its draft or its final state, and `rad` links one to an activity row. The
// tests then call `settStatus` or `forkast` and read both the activity row and the target tables.
// `aktivitet` shares the connection and clock of `tdb`, so `tdb` has to be declared first.
class AiAktivitetDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    AiAktivitetDb aktivitet{db, tdb.klokke()};

    // Each reference is optional, and a row may have none at all. A new row starts in status
    // "venter_bruker", the state the discard tests depend on.
    std::int64_t rad(const std::string& type, std::optional<std::int64_t> bilag, std::optional<std::int64_t> faktura,
                     std::optional<std::int64_t> tur, std::optional<std::int64_t> kostnad) {
        AiAktivitet a;
        a.type = type;
        a.tittel = "Utkast";
        a.refBilagId = bilag;
        a.refFakturaId = faktura;
        a.refKjoringId = tur;
        a.refFastKostnadId = kostnad;
        return aktivitet.opprett(a);
    }
    // Inserts straight into the table, so a voucher can be marked posted without having any lines.
    // The number comes from the row count plus one, which stays unique only while no test removes
    // voucher rows for good.
    std::int64_t bilag(bool postert) {
        const auto n = test::antallRader(db, "bilag") + 1;
        return db
            .kjor(
                "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) "
                "VALUES ($1, $2, 2026, '2026-03-01', 'b', $3, 'x')",
                {std::to_string(n) + "-2026", n, db::flagg(postert)})
            .lastInsertId;
    }
    // A null `bilagsnummer` leaves the invoice as a draft. Otherwise it is moved to Sendt with
    // that voucher number, which makes it count as booked.
    std::int64_t faktura(const char* bilagsnummer) {
        auto id = FakturaDb(db, tdb.klokke())
                      .opprett(test::fakturahode(std::nullopt), {test::fakturalinje("x", "1", "1")})
                      .id;
        if (bilagsnummer)
            FakturaDb(db, tdb.klokke())
                .oppdaterStatus(id, regler::Fakturastatus::Sendt, "2026-03-01T00:00:00.000Z", bilagsnummer);
        return id;
    }
    // A trip counts as booked once `bilag_id` is set, so the booked variant also creates a posted
    // voucher to point at.
    std::int64_t tur(bool bokfort) {
        auto id = db.kjor("INSERT INTO kjorebok (dato, opprettet) VALUES ('2026-03-01', 'x')").lastInsertId;
        if (bokfort) db.kjor("UPDATE kjorebok SET bilag_id = $1 WHERE id = $2", {bilag(true), id});
        return id;
    }
    std::int64_t kostnad(bool aktiv) {
        return db
            .kjor(
                "INSERT INTO fast_kostnad (navn, konto_nr, neste_forfall, aktiv, opprettet) "
                "VALUES ('Abo', 6900, '2026-04-01', $1, 'x')",
                {db::flagg(aktiv)})
            .lastInsertId;
    }
};

TEST_F(AiAktivitetDbTest, NewRowsWaitAndStatusStampsOrClearsTheHandledTime) {
    // With the clock fixed, the handled time can be compared exactly further down.
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-01T10:00:00.000Z"));
    auto id = rad("bilag_utkast", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    auto a = *aktivitet.finn(id);
    EXPECT_EQ(a.status, "venter_bruker");
    EXPECT_EQ(a.kilde, "ai");
    EXPECT_EQ(a.detalj, "");
    aktivitet.settStatus(id, "fullfort");
    EXPECT_EQ(aktivitet.finn(id)->behandletTidspunkt, "2026-03-01T10:00:00.000Z");
    EXPECT_TRUE(aktivitet.ventende().empty());
    // Going back to waiting clears the handled time, so a row never looks both waiting and
    // handled.
    aktivitet.settStatus(id, "venter_bruker");
    EXPECT_FALSE(aktivitet.finn(id)->behandletTidspunkt);
    EXPECT_EQ(aktivitet.ventende().size(), 1u);
    EXPECT_THROW(aktivitet.settStatus(id, "godkjent"), grunn::BrakvoFeil);
}

TEST_F(AiAktivitetDbTest, DiscardRemovesDraftsAndTrashesAnUnpostedVoucher) {
    // All four targets are still drafts: an unsent invoice, an unbooked trip, an inactive fixed
    // cost and an unposted voucher.
    const auto f = faktura(nullptr), t = tur(false), k = kostnad(false), b = bilag(false);
    // The last row points to nothing, so discarding it can only change its own status.
    const auto rader = {rad("faktura_utkast", std::nullopt, f, std::nullopt, std::nullopt),
                        rad("kjorebok_utkast", std::nullopt, std::nullopt, t, std::nullopt),
                        rad("fast_kostnad", std::nullopt, std::nullopt, std::nullopt, k),
                        rad("bilag_utkast", b, std::nullopt, std::nullopt, std::nullopt),
                        rad("kjorebok_utkast", std::nullopt, std::nullopt, std::nullopt, std::nullopt)};
    for (auto id : rader) aktivitet.forkast(id);
    for (auto id : rader) EXPECT_EQ(aktivitet.finn(id)->status, "forkastet");
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
    EXPECT_EQ(test::antallRader(db, "fakturalinje"), 0);
    EXPECT_EQ(test::antallRader(db, "kjorebok"), 0);
    EXPECT_EQ(test::antallRader(db, "fast_kostnad"), 0);
    // The voucher row survives with a deletion time, unlike the other drafts, whose rows are gone.
    // It is in the trash and its number stays taken.
    EXPECT_FALSE(db.hentEn("SELECT slettet_tidspunkt FROM bilag WHERE id = $1", {b})->erNull("slettet_tidspunkt"));
}

TEST_F(AiAktivitetDbTest, DiscardRefusesWhatIsNoLongerADraftAndChangesNothing) {
    struct Tilfelle {
        std::int64_t id;
        const char* melding;
    };
    // Each target has passed the draft stage in its own way, and each gives its own message.
    const Tilfelle tilfeller[] = {
        {rad("faktura_utkast", std::nullopt, faktura("5-2026"), std::nullopt, std::nullopt),
         "Fakturaen er allerede bokført."},
        {rad("kjorebok_utkast", std::nullopt, std::nullopt, tur(true), std::nullopt), "Kjøringen er allerede bokført."},
        {rad("fast_kostnad", std::nullopt, std::nullopt, std::nullopt, kostnad(true)),
         "Den faste kostnaden er allerede aktivert."},
        {rad("bilag_utkast", bilag(true), std::nullopt, std::nullopt, std::nullopt), "Bilaget er allerede postert."},
    };
    for (const auto& t : tilfeller) {
        try {
            aktivitet.forkast(t.id);
            ADD_FAILURE() << t.melding;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(std::string(e.what()), t.melding);
        }
        // A refusal must leave the activity row waiting too, not just spare the target.
        EXPECT_EQ(aktivitet.finn(t.id)->status, "venter_bruker");
    }
    EXPECT_EQ(test::antallRader(db, "faktura"), 1);
    EXPECT_EQ(test::antallRader(db, "kjorebok"), 1);
    EXPECT_EQ(test::antallRader(db, "fast_kostnad"), 1);
    EXPECT_EQ(db.hentEn("SELECT COUNT(*) AS n FROM bilag WHERE slettet_tidspunkt IS NOT NULL")->heltall("n"), 0);

    // This row has no target that could block the discard, so the refusal comes from its completed
    // status alone.
    auto ferdig = rad("bilag_utkast", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    aktivitet.settStatus(ferdig, "fullfort");
    EXPECT_THROW(aktivitet.forkast(ferdig), grunn::BrakvoFeil);
    EXPECT_EQ(aktivitet.finn(ferdig)->status, "fullfort");
}

}  // namespace
