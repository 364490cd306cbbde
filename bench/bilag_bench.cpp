// Creating and reading vouchers: 10,000 vouchers of three lines each, written one voucher per
// transaction as the program does, then listed by year with their lines.
#include <benchmark/benchmark.h>

#include "Storbok.h"
#include "data/BilagDb.h"

using namespace brakvo;

namespace {

// Times three uses of the voucher store on a temporary book: filling it, listing a year with its
// lines, and asking for the next voucher number. BenkDb opens the book and inserts the three
// accounts that its vouchers post to, so it must be constructed before fyll runs. The write
// benchmark takes a new book each round, while the two read benchmarks fill one before their timed
// loop and reuse it.
constexpr int kAntallBilag = 10000;

struct BenkDb {
    bench::Tempbok bok{"brakvo-bench-"};
    // References into bok, so bok must stay declared above them: members are initialised in
    // declaration order.
    brakvo::db::Tilkobling& db = bok.db();
    const grunn::Klokke& klokke = bok.klokke();
    std::int64_t kostnad = 0, mva = 0, bank = 0;

    BenkDb() {
        auto konto = [&](int nr) {
            return db
                .kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, 'k', $2)",
                      {std::int64_t{nr}, std::int64_t{nr / 1000}})
                .lastInsertId;
        };
        kostnad = konto(6800);
        mva = konto(2710);
        bank = konto(1920);
    }

    data::NyttBilag bilag(int i) const {
        data::NyttBilag b;
        b.regnskapsaar = 2026;
        // i % 9 keeps the month to one digit after the fixed 0: i = 8 gives 2026-09-15, i = 9 is
        // back at 2026-01-15.
        b.dato = "2026-0" + std::to_string(1 + i % 9) + "-15";
        b.beskrivelse = "Kontorrekvisita " + std::to_string(i);
        b.postert = true;
        auto linje = [](std::int64_t konto, const char* d, const char* k) {
            data::Bilagslinje l;
            l.kontoId = konto;
            l.debet = grunn::Desimal::fraTekst(d);
            l.kredit = grunn::Desimal::fraTekst(k);
            return l;
        };
        // Debit 100 + 25 equals credit 125, so the voucher balances.
        b.linjer = {linje(kostnad, "100", "0"), linje(mva, "25", "0"), linje(bank, "0", "125")};
        return b;
    }

    void fyll() {
        data::BilagDb repo(db, klokke);
        for (int i = 0; i < kAntallBilag; ++i) repo.opprett(bilag(i));
    }
};

void BM_Opprett10000Bilag(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenkDb>();
        state.ResumeTiming();
        b->fyll();
        state.PauseTiming();
        b.reset();  // removing the files is not part of the measure
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAntallBilag);
}
BENCHMARK(BM_Opprett10000Bilag)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListBilagMedLinjerForAar(benchmark::State& state) {
    BenkDb b;
    b.fyll();
    data::BilagDb repo(b.db, b.klokke);
    for (auto _ : state) {
        auto bilag = repo.iAar(2026);
        auto linjer = repo.linjerPerBilag(2026);
        benchmark::DoNotOptimize(bilag.data());
        // linjer is counted per voucher, so its expected size is 10,000, not the 30,000 lines.
        if (bilag.size() != kAntallBilag || linjer.size() != kAntallBilag) state.SkipWithError("feil antall");
    }
    state.SetItemsProcessed(state.iterations() * kAntallBilag);
}
BENCHMARK(BM_ListBilagMedLinjerForAar)->Unit(benchmark::kMillisecond);

void BM_NesteBilagsnummer(benchmark::State& state) {
    BenkDb b;
    b.fyll();
    data::BilagDb repo(b.db, b.klokke);
    for (auto _ : state) benchmark::DoNotOptimize(repo.nesteBilagsnummer(2026));
}
BENCHMARK(BM_NesteBilagsnummer)->Unit(benchmark::kMicrosecond);

}  // namespace
