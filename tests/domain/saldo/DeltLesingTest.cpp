// A book large enough that the year's lines are read by several readers at once gives the same
// figures to the øre, and the same ledger pages in the same order, as the lines read one by one
// in ledger order: the parts' sums are put together without a gap or a double, and every page of
// a ledger, read one after another from the sums kept for the book's state, carries the running
// balance of the lines before it. The expected figures come from SQL over the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/KontoDb.h"
#include "db/Lesere.h"
#include "domain/saldo/Hovedbok.h"
#include "domain/saldo/Saldoberegner.h"
#include "support/Bankbilag.h"
#include "support/TempDb.h"

using namespace brakvo;
using grunn::Desimal;

namespace {

// 70 000 vouchers of three lines each (bank, sales, VAT) over the year's dates in an order that
// is not that of their ids; every 13th a draft, every 17th trashed, every 19th of 2025.
void fyll(db::Tilkobling& db) {
    db::Transaksjon tx(db);
    db.kjorSkript(R"(
        INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Del ENK', '2026-01-01');
        INSERT INTO konto (nummer, navn, klasse) VALUES (1920, 'Bank', 1), (2700, 'Utgående MVA', 2), (3000, 'Salg', 3);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000)
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet, slettet_tidspunkt)
        SELECT i || '-2026', (i * 7919) % 70001, CASE WHEN i % 19 = 0 THEN 2025 ELSE 2026 END,
               date('2026-01-01', '+' || ((i * 37) % 365) || ' days'), 'Bilag ' || i, i % 13 != 0,
               '2026-01-01T08:00:00Z', CASE WHEN i % 17 = 0 THEN '2026-06-01T00:00:00Z' END
        FROM n;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
          SELECT id, (SELECT id FROM konto WHERE nummer = 1920), printf('%d.%02d', id % 9000, id % 100), '0', 'Bank'
          FROM bilag;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
          SELECT id, (SELECT id FROM konto WHERE nummer = 3000), '0', printf('%d.%02d', (id % 9000) * 4 / 5, id % 100),
                 'Salg' FROM bilag;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
          SELECT id, (SELECT id FROM konto WHERE nummer = 2700), '0', printf('%d.%02d', (id % 9000) / 5, 0), 'MVA'
          FROM bilag;
    )");
    tx.commit();
}

constexpr const char* kTelte =
    " FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id"
    " WHERE b.regnskapsaar = 2026 AND b.postert = 1 AND b.slettet_tidspunkt IS NULL";

class DeltLesing : public ::testing::Test {
protected:
    void SetUp() override {
        fyll(tdb.db());
        // The book is read in parts on every machine with more than one core.
        ASSERT_GE(db::lesereFor(tdb.db(), "bilagslinje"), std::min(2u, std::thread::hardware_concurrency()));
    }
    test::TempDb tdb;
};

}  // namespace

using Saldobalanse = std::map<std::int64_t, std::pair<std::string, std::string>>;

// Each account's debit and credit of the year's counted lines, summed by SQL over the file.
Saldobalanse saldobalanseISql(db::Tilkobling& db) {
    Saldobalanse ventet;
    for (const auto& rad : db.hent(
             std::string(
                 "SELECT bl.konto_id AS k, printf('%.2f', sum(CAST(round(bl.debet * 100) AS INTEGER)) / 100.0) AS d,"
                 " printf('%.2f', sum(CAST(round(bl.kredit * 100) AS INTEGER)) / 100.0) AS c") +
             kTelte + " GROUP BY bl.konto_id"))
        ventet[rad.heltall("k")] = {rad.tekst("d"), rad.tekst("c")};
    return ventet;
}

Saldobalanse saldobalanse(test::TempDb& tdb) {
    Saldobalanse sett;
    for (const auto& s : saldo::Saldoberegner(tdb.db(), tdb.klokke()).beregnSaldoer(2026))
        sett[s.konto.id] = {s.sumDebet.medDesimaler(2), s.sumKredit.medDesimaler(2)};
    return sett;
}

TEST_F(DeltLesing, TheTrialBalanceKeepsEveryOereOfEveryPart) {
    EXPECT_EQ(saldobalanse(tdb), saldobalanseISql(tdb.db()));
}

// Vouchers marked in ways the program never writes, by another connection, count as SQL counts
// them: not posted as 1, of a year that is no number among the year's ids, or gone with their
// lines left behind (foreign keys off), which no trial balance or ledger sum may count.
TEST_F(DeltLesing, VouchersOddlyMarkedOrGoneCountAsInSql) {
    const data::Konto bank = *data::KontoDb(tdb.db()).finn(1920);
    struct Tilfelle {
        const char* hva;
        const char* skript;
    };
    const Tilfelle tilfeller[] = {
        {"postert 2", R"(INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
                         VALUES ('80001-2026', 80001, 2026, '2026-03-02', 'To', 2, '2026-03-02T08:00:00Z');
                       INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
                         VALUES (last_insert_rowid(), (SELECT id FROM konto WHERE nummer = 1920), '11.11', '0');)"},
        {"postert as text", "UPDATE bilag SET postert = 'ja' WHERE id = 300;"},
        {"a year that is no number", "UPDATE bilag SET regnskapsaar = 'x' WHERE id = 500;"},
        {"lines without their voucher", "PRAGMA foreign_keys = OFF; DELETE FROM bilag WHERE id = 1000;"},
    };
    saldo::Hovedbok hovedbok(tdb.db(), 2026);
    auto connector = db::Tilkobling::aapne(tdb.fil());
    for (const auto& t : tilfeller) {
        connector->kjorSkript(t.skript);
        EXPECT_EQ(saldobalanse(tdb), saldobalanseISql(tdb.db())) << t.hva;
        const auto bankISql =
            tdb.db().hentEn(std::string("SELECT count(*) AS n") + kTelte + " AND bl.konto_id = $1", {bank.id});
        EXPECT_EQ(hovedbok.side(bank, Desimal(0), 0, 10).antallLinjer, bankISql->heltall("n")) << t.hva;
    }
}

// Every page of the bank's ledger, page after page as the owner scrolls, with the running balance
// summed here from SQL's own rows; then a voucher posted early in the year by another connection
// (as the connector writes) moves every later page, which the next page read shows.
TEST_F(DeltLesing, EveryLedgerPageAndItsRunningBalanceEqualSqlOverTheFile) {
    const data::Konto bank = *data::KontoDb(tdb.db()).finn(1920);
    const Desimal inngaaende = Desimal::fraTekst("1234.56");
    const auto ventet = [&] {
        std::vector<std::string> linjer;
        Desimal saldo = inngaaende;
        for (const auto& rad : tdb.db().hent(std::string("SELECT b.nummer, b.dato, bl.debet, bl.kredit") + kTelte +
                                                 " AND bl.konto_id = $1 ORDER BY b.dato, b.sekvensnummer, bl.id",
                                             {bank.id})) {
            saldo = saldo + Desimal::fraTekst(rad.tekst("debet")) - Desimal::fraTekst(rad.tekst("kredit"));
            linjer.push_back(rad.tekst("nummer") + " " + rad.tekst("dato") + " " +
                             Desimal::fraTekst(rad.tekst("debet")).medDesimaler(2) + " " + saldo.medDesimaler(2));
        }
        return linjer;
    };
    const auto lest = [&](std::int64_t sidestorrelse) {
        std::vector<std::string> linjer;
        saldo::Hovedbok hovedbok(tdb.db(), 2026);
        for (std::int64_t fra = 0;; fra += sidestorrelse) {
            const auto side = hovedbok.side(bank, inngaaende, fra, sidestorrelse);
            for (const auto& p : side.poster)
                linjer.push_back(p.bilagNr + " " + p.dato + " " + saldo::desimalAv(p.debet).medDesimaler(2) + " " +
                                 saldo::desimalAv(p.saldo).medDesimaler(2));
            if (fra + sidestorrelse >= side.antallLinjer) break;
        }
        return linjer;
    };
    const auto foer = ventet();
    ASSERT_GT(foer.size(), 50000u);
    EXPECT_EQ(lest(997), foer);
    EXPECT_EQ(lest(5000), foer);

    test::bankbilagUtenfra(tdb.fil(), 90001, "2026-01-02", "0.01");
    const auto etter = ventet();
    ASSERT_EQ(etter.size(), foer.size() + 1);
    EXPECT_EQ(lest(997), etter);
}

// The page after one read before another connection's commit starts where that page would end
// in the books as they are now, not where it ended before the commit; and pages read from the
// end of the year backwards carry the balance back from the closing one.
TEST_F(DeltLesing, TheNextPageAfterACommitAndPagesReadBackwardsEqualSqlOverTheFile) {
    const data::Konto bank = *data::KontoDb(tdb.db()).finn(1920);
    const Desimal inngaaende = Desimal::fraTekst("-20.5");
    const auto ventet = [&](std::int64_t fra, std::int64_t antall) {
        std::vector<std::string> linjer;
        Desimal saldo = inngaaende;
        std::int64_t nr = 0;
        for (const auto& rad : tdb.db().hent(std::string("SELECT b.nummer, bl.debet, bl.kredit") + kTelte +
                                                 " AND bl.konto_id = $1 ORDER BY b.dato, b.sekvensnummer, bl.id",
                                             {bank.id})) {
            saldo = saldo + Desimal::fraTekst(rad.tekst("debet")) - Desimal::fraTekst(rad.tekst("kredit"));
            if (nr >= fra && nr < fra + antall) linjer.push_back(rad.tekst("nummer") + " " + saldo.medDesimaler(2));
            ++nr;
        }
        return linjer;
    };
    saldo::Hovedbok hovedbok(tdb.db(), 2026);
    const auto lest = [&](std::int64_t fra, std::int64_t antall) {
        std::vector<std::string> linjer;
        for (const auto& p : hovedbok.side(bank, inngaaende, fra, antall).poster)
            linjer.push_back(p.bilagNr + " " + saldo::desimalAv(p.saldo).medDesimaler(2));
        return linjer;
    };

    EXPECT_EQ(lest(0, 400), ventet(0, 400));
    EXPECT_EQ(lest(400, 400), ventet(400, 400));
    test::bankbilagUtenfra(tdb.fil(), 90002, "2026-01-01", "7.25");
    EXPECT_EQ(lest(800, 400), ventet(800, 400));

    const std::int64_t antall = hovedbok.side(bank, inngaaende, 0, 0).antallLinjer;
    for (std::int64_t til = antall; til > antall - 300; til -= 37)
        EXPECT_EQ(lest(til - 37, 37), ventet(til - 37, 37)) << "til " << til;
}

TEST_F(DeltLesing, LedgerPagesFollowTheLedgerOrderAcrossTheParts) {
    const data::Konto bank = *data::KontoDb(tdb.db()).finn(1920);
    std::vector<std::string> ventet;
    for (const auto& rad : tdb.db().hent(std::string("SELECT b.nummer, bl.debet") + kTelte +
                                             " AND bl.konto_id = $1 ORDER BY b.dato, b.sekvensnummer, bl.id",
                                         {bank.id}))
        ventet.push_back(rad.tekst("nummer") + " " + rad.tekst("debet"));

    saldo::Hovedbok hovedbok(tdb.db(), 2026);
    // The first page, one after the first lines kept from the pass, and the last.
    for (const std::int64_t fra :
         {std::int64_t{0}, std::int64_t{6000}, static_cast<std::int64_t>(ventet.size()) - 150}) {
        const auto side = hovedbok.side(bank, Desimal(0), fra, 300);
        EXPECT_EQ(side.antallLinjer, static_cast<std::int64_t>(ventet.size()));
        std::vector<std::string> linjer;
        for (const auto& p : side.poster) linjer.push_back(p.bilagNr + " " + saldo::desimalAv(p.debet).medDesimaler(2));
        const auto slutt = std::min(ventet.size(), static_cast<std::size_t>(fra + 300));
        EXPECT_EQ(linjer,
                  std::vector<std::string>(ventet.begin() + fra, ventet.begin() + static_cast<std::ptrdiff_t>(slutt)))
            << "fra " << fra;
    }
}

// The year's vouchers are read in ledger order as ranges of dates side by side; a voucher whose
// date is no date (as another program may store it) keeps its place in that order, whether the
// ranges can be split (a date no calendar has, among the texts) or not (an empty text, a number
// or bytes, which sort before and after every date).
TEST_F(DeltLesing, OddDatesKeepTheirPlaceInTheLedgerAcrossTheParts) {
    const data::Konto bank = *data::KontoDb(tdb.db()).finn(1920);
    struct Tilfelle {
        const char* hva;
        const char* skript;
    };
    const Tilfelle tilfeller[] = {
        {"a date no calendar has", "UPDATE bilag SET dato = '2026-06-31' WHERE id = 601;"},
        {"an empty date", "UPDATE bilag SET dato = '' WHERE id = 600;"},
        {"a date stored as a number", "UPDATE bilag SET dato = 20260301 WHERE id = 602;"},
        {"a date stored as bytes", "UPDATE bilag SET dato = x'32303236' WHERE id = 603;"},
    };
    saldo::Hovedbok hovedbok(tdb.db(), 2026);
    auto connector = db::Tilkobling::aapne(tdb.fil());
    for (const auto& t : tilfeller) {
        connector->kjorSkript(t.skript);
        std::vector<std::string> ventet;
        for (const auto& rad : tdb.db().hent(std::string("SELECT b.nummer") + kTelte +
                                                 " AND bl.konto_id = $1 ORDER BY b.dato, b.sekvensnummer, bl.id",
                                             {bank.id}))
            ventet.push_back(rad.tekst("nummer"));
        // From a block near the start, where the dates sorting first lie, and one mid-year.
        for (const std::int64_t fra : {std::int64_t{100}, static_cast<std::int64_t>(ventet.size() / 2)}) {
            std::vector<std::string> linjer;
            for (const auto& p : hovedbok.side(bank, Desimal(0), fra, 300).poster) linjer.push_back(p.bilagNr);
            EXPECT_EQ(linjer, std::vector<std::string>(ventet.begin() + fra, ventet.begin() + fra + 300))
                << t.hva << ", fra " << fra;
        }
    }
}
