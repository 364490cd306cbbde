// The SAF-T Financial export of a year of 100 000 vouchers (three lines each) into a file, with
// the peak memory of the run: the export streams, so memory should not grow with the year.
#include <benchmark/benchmark.h>

#include "Storbok.h"
#include "app/SaftEksport.h"

namespace {

void BM_SaftEksport100000Bilag(benchmark::State& state) {
    static brakvo::bench::Storbok bok;
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-saft-bench-");
    const auto fil = mappe / "saft.xml";
    brakvo::bench::nullstillToppminne();
    brakvo::app::SaftResultat res;
    for (auto _ : state)
        res = brakvo::app::lagreSaft(*bok.kontekst().database().leie(), bok.kontekst().klokke(), 2025, fil);
    state.counters["bilag"] = static_cast<double>(res.antallBilag);
    state.counters["fil_MB"] = static_cast<double>(std::filesystem::file_size(fil)) / (1024.0 * 1024.0);
    state.counters["topp_MB"] = brakvo::bench::toppminneMb();
    std::filesystem::remove_all(mappe);
}

}  // namespace

BENCHMARK(BM_SaftEksport100000Bilag)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
