// The start screen's figures for a book of two years, read from the accounts' amount index, equal
// SQL over the same file to the øre: this year's bank, revenue and costs, last year's revenue and
// the 12 months (whole kroner). Drafts, trashed vouchers, a voucher of the year before last dated
// inside the 12 months, vouchers dated in another year than their accounting year, amounts with
// one decimal, and lines without an account or with an account id outside the chart (the
// connector program writes lines too; one of 2^62 once sized an array) are among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "domain/dashboard/Oversikt.h"
#include "support/TempDb.h"

using namespace brakvo;
using grunn::Desimal;

namespace {

void fyll(db::Tilkobling& db) {
    db::Transaksjon tx(db);
    db.kjorSkript(R"(
        INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Sum ENK', '2025-01-01');
        INSERT INTO konto (nummer, navn, klasse) VALUES (1500, 'Kunder', 1), (1920, 'Bank', 1), (1950, 'Skattetrekk', 1),
          (2700, 'Utgående MVA', 2), (3000, 'Salg', 3), (3200, 'Salg utenfor', 3), (4000, 'Varer', 4),
          (6300, 'Leie', 6), (7999, 'Annet', 7), (8050, 'Renter', 8);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet, slettet_tidspunkt)
        SELECT i || '-x', i, CASE WHEN i % 3 = 0 THEN 2025 WHEN i % 101 = 0 THEN 2024 ELSE 2026 END,
               CASE WHEN i % 97 = 0 THEN '2025-12-30' WHEN i % 3 = 0 THEN date('2025-01-01', '+' || ((i * 37) % 365) || ' days')
                    WHEN i % 101 = 0 THEN '2025-09-01' ELSE date('2026-01-01', '+' || ((i * 53) % 365) || ' days') END,
               'Bilag ' || i, i % 13 != 0, '2026-01-01T08:00:00Z', CASE WHEN i % 17 = 0 THEN '2026-06-01T00:00:00Z' END
        FROM n;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
          SELECT id, (SELECT id FROM konto WHERE nummer = CASE id % 4 WHEN 0 THEN 3000 WHEN 1 THEN 3200 WHEN 2 THEN 4000
                                                                   ELSE 6300 END),
                 CASE WHEN id % 4 >= 2 THEN printf('%d.%02d', (id * 7919) % 90000, id % 100) ELSE '0' END,
                 CASE WHEN id % 4 < 2 THEN printf('%d.%02d', (id * 104729) % 90000, id % 97) ELSE '0' END
          FROM bilag;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
          SELECT id, (SELECT id FROM konto WHERE nummer = CASE id % 5 WHEN 0 THEN 1500 WHEN 1 THEN 1950 WHEN 2 THEN 2700
                                                                   WHEN 3 THEN 8050 ELSE 1920 END),
                 printf('%d.%02d', (id * 31) % 50000, id % 89), printf('%d.%02d', (id * 17) % 20000, id % 83)
          FROM bilag;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
          SELECT id, (SELECT id FROM konto WHERE nummer = 7999), printf('%d.%d', id % 500, id % 10), '0' FROM bilag WHERE id % 7 = 0;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT id, NULL, '999', '0' FROM bilag WHERE id % 11 = 0;
        INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep)
          VALUES ((SELECT id FROM konto WHERE nummer = 1920), 2026, '1234.56');
    )");
    tx.commit();
    // Written as another program may, with the foreign keys off.
    db.kjorSkript("PRAGMA foreign_keys = OFF");
    db.kjorSkript(
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT id, 4611686018427387904, '5', '0' FROM "
        "bilag"
        " WHERE id % 10 = 1;"
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT id, -3, '0', '7' FROM bilag WHERE id % 10 "
        "= 2");
    db.kjorSkript("PRAGMA foreign_keys = ON");
}

// Debit − credit in øre over the counted lines of the accounts numbered fra–til, of the given
// accounting years and, when given, of dates in one month ("2026-03").
std::int64_t ore(db::Tilkobling& db, const std::string& aar, int fra, int til, const std::string& maaned = "") {
    return db
        .hentEn(
            "SELECT coalesce(sum(CAST(round(bl.debet * 100) AS INTEGER) - CAST(round(bl.kredit * 100) AS INTEGER)),"
            " 0) AS n FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id JOIN konto k ON k.id = bl.konto_id"
            " WHERE b.regnskapsaar IN (" +
                aar +
                ") AND b.postert = 1 AND b.slettet_tidspunkt IS NULL AND k.nummer BETWEEN $1 AND $2"
                " AND ($3 = '' OR substr(b.dato, 1, 7) = $3)",
            {std::int64_t{fra}, std::int64_t{til}, maaned})
        ->heltall("n");
}

Desimal kroner(std::int64_t ore) { return Desimal(ore) / 100; }

// The overview's figures against SQL over the file as it is now.
void sammenlign(db::Tilkobling& db, const dashboard::Oversikt& o) {
    // 2026 opens where 2025 (the first year) closed; the 1234.56 typed for 2026 is only shown beside it.
    EXPECT_EQ(o.bankSaldo, kroner(ore(db, "2025, 2026", 1900, 1929)));
    EXPECT_EQ(o.omsetning, -kroner(ore(db, "2026", 3000, 3999)));
    EXPECT_EQ(o.kostnaderYTD, kroner(ore(db, "2026", 4000, 7999)));
    EXPECT_EQ(o.omsetningIfjor, -kroner(ore(db, "2025", 3000, 3999)));
    ASSERT_EQ(o.maaneder.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const grunn::Dato m = grunn::Dato{2025, 7, 1}.leggTilMaaneder(i);
        const std::string mm = m.tekst().substr(0, 7);
        SCOPED_TRACE(mm);
        EXPECT_EQ(o.maaneder[static_cast<std::size_t>(i)].inntekt,
                  (-kroner(ore(db, "2025, 2026", 3000, 3999, mm))).avrund(0));
        EXPECT_EQ(o.maaneder[static_cast<std::size_t>(i)].kostnad,
                  kroner(ore(db, "2025, 2026", 4000, 7999, mm)).avrund(0));
    }
}

}  // namespace

TEST(OversiktMotSql, TheFiguresFromTheIndexEqualSqlOverTheFile) {
    test::TempDb tdb;
    fyll(tdb.db());
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-06-15T10:00:00Z"));
    sammenlign(tdb.db(), dashboard::lagOversikt(tdb.db(), tdb.klokke()));
}

// The figures kept between two openings of the overview are those of the books as they are: a
// voucher posted by another connection (as the connector posts) and an amount changed on this
// one are both in the next overview.
TEST(OversiktMotSql, TheOverviewOpenedAgainAfterAWriteHasTheWrittenFigures) {
    test::TempDb tdb;
    fyll(tdb.db());
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-06-15T10:00:00Z"));
    auto& db = tdb.db();
    const auto foer = dashboard::lagOversikt(db, tdb.klokke());
    sammenlign(db, dashboard::lagOversikt(db, tdb.klokke()));

    auto connector = db::Tilkobling::aapne(tdb.fil());
    connector->kjorSkript(R"(
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
          VALUES ('sen-x', 90001, 2026, '2026-03-03', 'Sen', 1, '2026-03-03T08:00:00Z');
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
          VALUES (last_insert_rowid(), (SELECT id FROM konto WHERE nummer = 3000), '0', '1000.01');
    )");
    const auto etterConnector = dashboard::lagOversikt(db, tdb.klokke());
    EXPECT_EQ(etterConnector.omsetning, foer.omsetning + Desimal::fraTekst("1000.01"));
    sammenlign(db, etterConnector);

    ASSERT_EQ(db.kjor("UPDATE bilagslinje SET debet = '12.34' WHERE id = (SELECT min(bl.id) FROM bilagslinje bl"
                      " JOIN konto k ON k.id = bl.konto_id JOIN bilag b ON b.id = bl.bilag_id WHERE k.nummer BETWEEN "
                      "4000 AND 7999"
                      " AND b.regnskapsaar = 2026 AND b.postert = 1 AND b.slettet_tidspunkt IS NULL)")
                  .rowsAffected,
              1);
    const auto etterEndring = dashboard::lagOversikt(db, tdb.klokke());
    EXPECT_NE(etterEndring.kostnaderYTD, etterConnector.kostnaderYTD);
    sammenlign(db, etterEndring);
}
