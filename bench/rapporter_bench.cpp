// The four financial reports of a year of 1 041 000 voucher lines, run as the bridge runs them
// (the command and its JSON reply), beside one plain scan of the line table as the yardstick the
// reports are held to (within twice its time). The plain scan of the voucher table shows the
// rest of what they cannot avoid reading: which vouchers count. Each figure carries the peak
// memory of its run.
#include <benchmark/benchmark.h>

#include "Storbok.h"

namespace {

using brakvo::commands::Json;

brakvo::bench::Storbok& bok() {
    static brakvo::bench::Storbok b;
    return b;
}

std::int64_t kontoId(int nummer) {
    return bok()
        .kontekst()
        .database()
        .leie()
        ->hentEn("SELECT id FROM konto WHERE nummer = $1", {std::int64_t{nummer}})
        ->heltall("id");
}

void kjor(benchmark::State& state, const char* kommando, const Json& args) {
    bok();
    brakvo::bench::nullstillToppminne();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto svar = bok().utfor(kommando, args);
        if (!svar.ok) state.SkipWithError(svar.verdi.dump().c_str());
        bytes = svar.verdi.dump().size();
    }
    state.counters["svar_kB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["topp_MB"] = brakvo::bench::toppminneMb();
}

void skann(benchmark::State& state, const char* sql) {
    bok();
    brakvo::bench::nullstillToppminne();
    for (auto _ : state) benchmark::DoNotOptimize(bok().kontekst().database().leie()->hentEn(sql));
    state.counters["topp_MB"] = brakvo::bench::toppminneMb();
}

void BM_EnSkanningAvLinjene(benchmark::State& s) { skann(s, "SELECT count(*), sum(length(debet)) FROM bilagslinje"); }
void BM_EnSkanningAvBilagene(benchmark::State& s) {
    skann(s,
          "SELECT count(*) FROM bilag NOT INDEXED WHERE regnskapsaar = 2026 AND postert = 1"
          " AND slettet_tidspunkt IS NULL");
}

void BM_Saldobalanse(benchmark::State& s) { kjor(s, "rapporter.saldobalanse", {{"aar", 2026}}); }
void BM_Resultatregnskap(benchmark::State& s) { kjor(s, "rapporter.resultatregnskap", {{"aar", 2026}}); }
void BM_Balanse(benchmark::State& s) { kjor(s, "rapporter.balanse", {{"aar", 2026}}); }
void BM_HovedbokBankForsteSide(benchmark::State& s) {
    kjor(s, "rapporter.hovedbok", {{"kontoId", kontoId(1920)}, {"aar", 2026}, {"fra", 0}, {"antall", 200}});
}
// The page holding the bank's last 200 lines, wherever the count of them falls.
void BM_HovedbokBankSisteSide(benchmark::State& s) {
    const Json forste = {{"kontoId", kontoId(1920)}, {"aar", 2026}, {"fra", 0}, {"antall", 0}};
    const auto antall = bok().utfor("rapporter.hovedbok", forste).verdi.at("antallLinjer").get<std::int64_t>();
    kjor(s, "rapporter.hovedbok", {{"kontoId", kontoId(1920)}, {"aar", 2026}, {"fra", antall - 200}, {"antall", 200}});
}

// The owner scrolling on: each page starts where the one before it ended.
void BM_HovedbokBankNesteSider(benchmark::State& s) {
    const std::int64_t bank = kontoId(1920);
    const auto side = [&](std::int64_t fra) {
        return bok().utfor("rapporter.hovedbok", {{"kontoId", bank}, {"aar", 2026}, {"fra", fra}, {"antall", 200}});
    };
    side(0);
    brakvo::bench::nullstillToppminne();
    std::int64_t fra = 200;
    for (auto _ : s) {
        const auto svar = side(fra);
        if (!svar.ok) s.SkipWithError(svar.verdi.dump().c_str());
        benchmark::DoNotOptimize(svar.verdi.dump());
        fra += 200;
    }
    s.counters["topp_MB"] = brakvo::bench::toppminneMb();
}

}  // namespace

#define BRAKVO_RAPPORT(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
BRAKVO_RAPPORT(BM_EnSkanningAvLinjene);
BRAKVO_RAPPORT(BM_EnSkanningAvBilagene);
BRAKVO_RAPPORT(BM_Saldobalanse);
BRAKVO_RAPPORT(BM_Resultatregnskap);
BRAKVO_RAPPORT(BM_Balanse);
BRAKVO_RAPPORT(BM_HovedbokBankForsteSide);
BRAKVO_RAPPORT(BM_HovedbokBankSisteSide);
BENCHMARK(BM_HovedbokBankNesteSider)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
