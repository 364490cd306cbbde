// The SAF-T Financial export of a year of 100 000 vouchers (three lines each) into a file, with
// the peak memory of the run: the export streams, so memory should not grow with the year. The
// floor beside it: a plain read of the same rows (each text and amount of the year's lines with
// their vouchers, in the table's order) and a write of as many bytes as the export's file holds.
#include <benchmark/benchmark.h>

#include <fstream>

#include "Storbok.h"
#include "app/SaftEksport.h"

namespace {

brakvo::bench::Storbok& bok() {
    static brakvo::bench::Storbok b;
    return b;
}

// The size of the export's file, for the floor to write as much; 150 MB until the export has run.
std::uintmax_t filBytes = 150u << 20;

void BM_SaftEksport100000Bilag(benchmark::State& state) {
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-saft-bench-");
    const auto fil = mappe / "saft.xml";
    const auto leie = bok().kontekst().database().leie();
    auto& db = *leie;
    brakvo::bench::nullstillToppminne();
    brakvo::app::SaftResultat res;
    for (auto _ : state) res = brakvo::app::lagreSaft(db, bok().kontekst().klokke(), 2025, fil);
    filBytes = std::filesystem::file_size(fil);
    state.counters["bilag"] = static_cast<double>(res.antallBilag);
    state.counters["fil_MB"] = static_cast<double>(filBytes) / (1024.0 * 1024.0);
    state.counters["topp_MB"] = brakvo::bench::toppminneMb();
    std::filesystem::remove_all(mappe);
}

void BM_Gulv_LesRaderOgSkrivFil(benchmark::State& state) {
    const auto leie = bok().kontekst().database().leie();
    auto& db = *leie;
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-saft-gulv-");
    std::size_t lest = 0;
    for (auto _ : state) {
        lest = 0;
        db.forHverRad(
            "SELECT b.nummer, b.dato, b.beskrivelse, b.opprettet, b.postert_tidspunkt, bl.id, bl.debet, bl.kredit,"
            " bl.beskrivelse, bl.mva_kode, k.nummer FROM bilag b JOIN bilagslinje bl ON bl.bilag_id = b.id"
            " JOIN konto k ON k.id = bl.konto_id WHERE b.regnskapsaar = $1",
            {std::int64_t{2025}}, [&](const brakvo::db::Radvisning& rad) {
                for (int i = 0; i < 11; ++i) {
                    const auto v = rad.verdi(i);
                    if (const auto* t = std::get_if<std::string_view>(&v)) lest += t->size();
                }
            });
        const std::string stykke(1 << 16, 'x');
        std::ofstream ut(mappe / "gulv.xml", std::ios::binary | std::ios::trunc);
        for (std::uintmax_t igjen = filBytes; igjen > 0;) {
            const auto n = std::min<std::uintmax_t>(igjen, stykke.size());
            ut.write(stykke.data(), static_cast<std::streamsize>(n));
            igjen -= n;
        }
    }
    state.counters["tekst_MB"] = static_cast<double>(lest) / (1024.0 * 1024.0);
    state.counters["fil_MB"] = static_cast<double>(filBytes) / (1024.0 * 1024.0);
    std::filesystem::remove_all(mappe);
}

}  // namespace

// The journal is written on a thread of its own: the CPU figure is the whole process's.
BENCHMARK(BM_SaftEksport100000Bilag)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2)->MeasureProcessCPUTime();
BENCHMARK(BM_Gulv_LesRaderOgSkrivFil)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2)->MeasureProcessCPUTime();
