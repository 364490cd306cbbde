// The balance engine on a large book: one accounting year of 100,000 posted vouchers with three
// lines each (a cost, its input VAT, the bank), plus a year before it and some drafts and trashed
// vouchers that must be skipped.
#include <benchmark/benchmark.h>

#include "Storbok.h"
#include "domain/saldo/Saldoberegner.h"

namespace {

constexpr int kBilag = 100000;

// Holds the book the three benchmarks share. The constructor fills it completely, so a reference
// from bok() already points at finished data with its account ids looked up.
struct Bok {
    brakvo::bench::Tempbok bok{"brakvo-saldo-bench-"};
    // References into the member above, which must stay declared first: members are initialised in
    // declaration order.
    brakvo::db::Tilkobling& db = bok.db();
    const brakvo::grunn::Klokke& klokke = bok.klokke();
    std::int64_t bankId = 0;
    std::int64_t kostnadId = 0;

    Bok() { fyll(); }

    void fyll() {
        // One transaction around the whole script, so the inserts are not committed one by one.
        brakvo::db::Transaksjon tx(db);
        // Of the 110000 vouchers of 2026, i % 22 = 0 makes 5000 drafts and i % 22 = 11 makes 5000
        // trashed ones, leaving 100000 that count. Days stop at 28, so each date exists in its
        // month. The temporary table fixes each random net amount once, so the three lines of a
        // voucher agree: 12345 øre gives cost 123.45, VAT 30.86 and bank 154.31. The inner rtrim
        // drops trailing zeros and the outer one the bare point: 120.00 becomes 120. and then 120.
        db.kjorSkript(R"(
            INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Benk ENK', '2025-01-01');
            INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo) VALUES
              (1920, 'Bankinnskudd', 1, '250000'), (2050, 'Annen egenkapital', 2, '-250000'),
              (2710, 'Inngående MVA', 2, '0'), (3000, 'Salgsinntekt', 3, '0');
            WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39)
            INSERT INTO konto (nummer, navn, klasse) SELECT 6000 + i * 10, 'Kostnad ' || i, 6 FROM n;
            -- Vouchers of 2026 (posted), of 2025, and drafts and trashed ones of 2026.
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 110000)
            INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet, slettet_tidspunkt)
            SELECT i || '-2026', i, 2026, printf('2026-%02d-%02d', 1 + i % 12, 1 + i % 28), 'Kjøp ' || i,
                   CASE WHEN i % 22 = 0 THEN 0 ELSE 1 END, '2026-01-01T00:00:00.000Z',
                   CASE WHEN i % 22 = 11 THEN '2026-06-01T00:00:00.000Z' END
            FROM n;
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
            INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
            SELECT i || '-2025', i, 2025, printf('2025-%02d-%02d', 1 + i % 12, 1 + i % 28), 'Kjøp ' || i, 1,
                   '2025-01-01T00:00:00.000Z'
            FROM n;
            -- Net amount in øre, VAT a quarter of it; amounts as canonical decimal text.
            CREATE TEMP TABLE beloep AS
              SELECT id AS bilag_id, 100 + abs(random()) % 2000000 AS netto, sekvensnummer AS s FROM bilag;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
              SELECT bilag_id, (SELECT id FROM konto WHERE nummer = 6000 + (s % 40) * 10),
                     rtrim(rtrim(printf('%d.%02d', netto / 100, netto % 100), '0'), '.'), '0', 'Kostnad' FROM beloep;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
              SELECT bilag_id, (SELECT id FROM konto WHERE nummer = 2710),
                     rtrim(rtrim(printf('%d.%02d', netto / 400, (netto / 4) % 100), '0'), '.'), '0', 'MVA' FROM beloep;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
              SELECT bilag_id, (SELECT id FROM konto WHERE nummer = 1920), '0',
                     rtrim(rtrim(printf('%d.%02d', (netto + netto / 4) / 100, (netto + netto / 4) % 100), '0'), '.'),
                     'Bank' FROM beloep;
            DROP TABLE beloep;
        )");
        tx.commit();
        // Gathers table statistics for the query planner, after the rows are in place.
        db.kjorSkript("ANALYZE");
        bankId = db.hentEn("SELECT id FROM konto WHERE nummer = 1920")->heltall("id");
        // Vouchers with s % 40 = 10 post to account 6100, which gives it 2500 counting lines in
        // 2026 against the bank's 100000.
        kostnadId = db.hentEn("SELECT id FROM konto WHERE nummer = 6100")->heltall("id");
    }
};

// Built on the first call and kept for the process, so later benchmarks and repetitions read the
// same amounts. Another run draws new ones, but the row counts stay.
Bok& bok() {
    static Bok b;
    return b;
}

void BM_Saldobalanse(benchmark::State& state) {
    // This call to bok() comes before the timed loop, which keeps the filling out of the
    // measurement.
    brakvo::saldo::Saldoberegner sb(bok().db, bok().klokke);
    for (auto _ : state) benchmark::DoNotOptimize(sb.beregnSaldoer(2026));
    // One more calculation after the loop, untimed, just to count the accounts.
    state.counters["kontoer"] = static_cast<double>(sb.beregnSaldoer(2026).size());
}

// The heavy ledger case: every voucher has a bank line.
void BM_HovedbokBank(benchmark::State& state) {
    brakvo::saldo::Saldoberegner sb(bok().db, bok().klokke);
    for (auto _ : state) benchmark::DoNotOptimize(sb.hentHovedbokLinjer(bok().bankId, 2026));
    state.counters["linjer"] = static_cast<double>(sb.hentHovedbokLinjer(bok().bankId, 2026).size());
}

// The same ledger call on an account with a fortieth of the lines, to show how the cost follows
// the line count.
void BM_HovedbokKostnadskonto(benchmark::State& state) {
    brakvo::saldo::Saldoberegner sb(bok().db, bok().klokke);
    for (auto _ : state) benchmark::DoNotOptimize(sb.hentHovedbokLinjer(bok().kostnadId, 2026));
    state.counters["linjer"] = static_cast<double>(sb.hentHovedbokLinjer(bok().kostnadId, 2026).size());
}

}  // namespace

BENCHMARK(BM_Saldobalanse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HovedbokBank)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HovedbokKostnadskonto)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
