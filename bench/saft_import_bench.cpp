// The SAF-T import of 100 000 vouchers (three lines each): the large book's 2025 exported to a
// file, then imported into a fresh data folder, with the peak memory of the import alone. The
// reader streams, so memory should not grow with the file.
#include <benchmark/benchmark.h>

#include "Storbok.h"
#include "app/SaftEksport.h"
#include "app/imports/SaftImport.h"

namespace {

void BM_SaftImport100000Bilag(benchmark::State& state) {
    static brakvo::bench::Storbok kilde;
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-saft-import-bench-");
    const auto fil = mappe / "saft.xml";
    brakvo::app::lagreSaft(*kilde.kontekst().database().leie(), kilde.kontekst().klokke(), 2025, fil);
    brakvo::imports::SaftImportresultat res;
    for (auto _ : state) {
        state.PauseTiming();
        brakvo::bench::Tombok mal;
        brakvo::bench::nullstillToppminne();
        state.ResumeTiming();
        res = brakvo::imports::importerSaft(*mal.kontekst().database().leie(), mal.kontekst().klokke(),
                                            {brakvo::imports::SaftKilde::Type::Fil, fil},
                                            mal.kontekst().skrivetilgang(), false);
    }
    state.counters["bilag"] = static_cast<double>(res.bilagOpprettet);
    state.counters["fil_MB"] = static_cast<double>(std::filesystem::file_size(fil)) / (1024.0 * 1024.0);
    state.counters["topp_MB"] = brakvo::bench::toppminneMb();
    std::filesystem::remove_all(mappe);
}

}  // namespace

BENCHMARK(BM_SaftImport100000Bilag)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
