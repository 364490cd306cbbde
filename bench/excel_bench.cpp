// The report workbook of a year of 100 000 vouchers (three lines each; 2025) into a file, with the
// peak memory of the run, and of a year of 347 000 (2026): the sheets stream, so memory should not
// grow with the year. The floor beside it: one plain read of the 2025 ledger rows, in the same
// order, through the same page cache.
#include <benchmark/benchmark.h>

#include "Storbok.h"
#include "app/ExcelEksport.h"
#include "db/Sidebuffer.h"
#include "domain/saldo/TelteBilag.h"

namespace {

brakvo::bench::Storbok& bok() {
    static brakvo::bench::Storbok b;
    return b;
}

void BM_ExcelArbeidsbok(benchmark::State& state) {
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-excel-bench-");
    const auto fil = mappe / "regnskap.xlsx";
    const auto leie = bok().kontekst().database().leie();
    brakvo::bench::nullstillToppminne();
    const double hvile = brakvo::bench::toppminneMb();
    for (auto _ : state) brakvo::app::eksporterExcel(*leie, bok().kontekst().klokke(), state.range(0), fil);
    state.counters["fil_MB"] = static_cast<double>(std::filesystem::file_size(fil)) / (1024.0 * 1024.0);
    state.counters["topp_MB"] = brakvo::bench::toppminneMb();
    state.counters["over_hvile_MB"] = brakvo::bench::toppminneMb() - hvile;
    std::filesystem::remove_all(mappe);
}

void BM_Gulv_LesHovedboksraderEnGang(benchmark::State& state) {
    const auto leie = bok().kontekst().database().leie();
    auto& db = *leie;
    std::size_t lest = 0;
    for (auto _ : state) {
        lest = 0;
        const brakvo::db::Sidebuffer sidebuffer(db, 32 * 1024);
        db.forHverRad(
            "SELECT bl.konto_id, b.nummer, b.dato, b.beskrivelse, bl.beskrivelse, bl.debet, bl.kredit, bl.id" +
                brakvo::saldo::telteLinjerIRekkefolge() + " ORDER BY b.dato, b.sekvensnummer, b.id, bl.id",
            {std::int64_t{2025}}, [&](const brakvo::db::Radvisning& rad) {
                for (int i = 0; i < 8; ++i) {
                    const auto v = rad.verdi(i);
                    if (const auto* t = std::get_if<std::string_view>(&v)) lest += t->size();
                }
            });
    }
    state.counters["tekst_MB"] = static_cast<double>(lest) / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(BM_ExcelArbeidsbok)->Arg(2025)->Arg(2026)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Gulv_LesHovedboksraderEnGang)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
