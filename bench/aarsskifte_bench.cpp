// What keeping the years in step costs a posting into a closed year: a book of 1 000 000 posted
// lines over ten accounting years (2017–2026), every year-end run, then a voucher posted into 2020.
// Its write keeps the sums per account and year (the schema's triggers) and the next trial balance
// of 2026 carries 2020's change through six years; both are timed here, each against the target
// of 50 ms.
#include <benchmark/benchmark.h>

#include "Storbok.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/saldo/Saldoberegner.h"

namespace {

constexpr int kAar = 10;
constexpr int kBilagPerAar = 50000;  // two lines each: 1 000 000 lines

struct Bok {
    brakvo::bench::Tempbok bok{"brakvo-aarsskifte-bench-"};
    brakvo::db::Tilkobling& db = bok.db();
    const brakvo::grunn::Klokke& klokke = bok.klokke();
    std::int64_t bankId = 0, leieId = 0;

    Bok() { fyll(); }

    void fyll() {
        {
            brakvo::db::Transaksjon tx(db);
            db.kjorSkript(R"(
                INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Benk ENK', '2017-01-01');
                INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo) VALUES
                  (1500, 'Kundefordringer', 1, '0'), (1920, 'Bankinnskudd', 1, '100000'),
                  (2050, 'Annen egenkapital', 2, '-100000'), (3000, 'Salgsinntekt', 3, '0');
                WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39)
                INSERT INTO konto (nummer, navn, klasse) SELECT 6000 + i * 10, 'Kostnad ' || i, 6 FROM n;
                WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499999)
                INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
                SELECT (i % 50000 + 1) || '-' || (2017 + i / 50000), i % 50000 + 1, 2017 + i / 50000,
                       printf('%d-%02d-%02d', 2017 + i / 50000, 1 + i % 12, 1 + i % 28), 'Bilag', 1,
                       '2017-01-01T00:00:00.000Z'
                FROM n;
                CREATE TEMP TABLE beloep AS
                  SELECT id AS bilag_id, 100 + abs(random()) % 2000000 AS ore, id % 3 AS art FROM bilag;
                INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
                  SELECT bilag_id, (SELECT id FROM konto WHERE nummer = CASE art WHEN 0 THEN 3000 ELSE 6000 + (ore % 40) * 10 END),
                         CASE art WHEN 0 THEN '0' ELSE printf('%d.%02d', ore / 100, ore % 100) END,
                         CASE art WHEN 0 THEN printf('%d.%02d', ore / 100, ore % 100) ELSE '0' END FROM beloep;
                INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit)
                  SELECT bilag_id, (SELECT id FROM konto WHERE nummer = CASE art WHEN 2 THEN 1500 ELSE 1920 END),
                         CASE art WHEN 0 THEN printf('%d.%02d', ore / 100, ore % 100) ELSE '0' END,
                         CASE art WHEN 0 THEN '0' ELSE printf('%d.%02d', ore / 100, ore % 100) END FROM beloep;
                DROP TABLE beloep;
            )");
            tx.commit();
        }
        db.kjorSkript("ANALYZE");
        brakvo::saldo::Saldoberegner sb(db, klokke);
        for (int aar = 2018; aar < 2017 + kAar; ++aar) sb.kjorAarsskifte(aar);
        // The fill's log into the file now, so the first posting timed does not pay for it.
        db.kjorSkript("PRAGMA wal_checkpoint(TRUNCATE)");
        bankId = db.hentEn("SELECT id FROM konto WHERE nummer = 1920")->heltall("id");
        leieId = db.hentEn("SELECT id FROM konto WHERE nummer = 6300")->heltall("id");
    }

    // A rent paid from the bank, posted into 2020, long closed.
    void posterIFjoraaret() {
        brakvo::bilag::BilagBygger b(*brakvo::grunn::Dato::prov("2020-12-31"), "Leie");
        b.debet(leieId, brakvo::grunn::Desimal(4000), "Leie");
        b.kredit(bankId, brakvo::grunn::Desimal(4000), "Bank");
        b.poster(db, klokke);
    }
};

Bok& bok() {
    static Bok b;
    return b;
}

void BM_PosteringILukketAar(benchmark::State& state) {
    // The book is made once, before the clock runs: only the postings are timed.
    Bok& b = bok();
    for (auto _ : state) b.posterIFjoraaret();
    state.counters["linjer"] =
        static_cast<double>(bok().db.hentEn("SELECT count(*) AS n FROM bilagslinje")->heltall("n"));
}

void BM_SaldobalanseSisteAarEtterPostering(benchmark::State& state) {
    brakvo::saldo::Saldoberegner sb(bok().db, bok().klokke);
    for (auto _ : state) {
        state.PauseTiming();
        bok().posterIFjoraaret();
        state.ResumeTiming();
        benchmark::DoNotOptimize(sb.beregnSaldoer(2017 + kAar - 1));
    }
    state.counters["kontoer"] = static_cast<double>(sb.beregnSaldoer(2017 + kAar - 1).size());
}

}  // namespace

BENCHMARK(BM_PosteringILukketAar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaldobalanseSisteAarEtterPostering)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
