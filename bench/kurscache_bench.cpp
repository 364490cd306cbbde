// Pruning the exchange-rate cache of the per-machine store from 1 229 items to 1 000: the store
// is one JSON file rewritten whole on every change, so the pruning writes it once. Beside it, as
// the floor it is measured against, the same 229 removals one key at a time (one write each).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grunn/LokalLagring.h"
#include "net/Valutakurs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kElementer = 1229;
constexpr std::size_t kBeholdes = 1000;

struct Lager {
    fs::path mappe;
    fs::path fil;
    Lager() {
        std::string mal = (fs::temp_directory_path() / "brakvo-kurs-bench-XXXXXX").string();
        mappe = ::mkdtemp(mal.data());
        fil = mappe / "lokal-lagring.json";
    }
    ~Lager() { fs::remove_all(mappe); }
    // The store as a long-used machine holds it: the rate items and the other settings.
    void fyll() const {
        nlohmann::json alle = nlohmann::json::object();
        for (int i = 0; i < kElementer; ++i)
            alle["nb-kurs:EUR:" + std::to_string(100000 + i)] = nlohmann::json{
                {"valuta", "EUR"},
                {"kursDato", "2025-03-14"},
                {"kurs", "11.5125"},
                {"skrevet", i}}.dump();
        alle["brakvo:tema"] = "dark";
        std::ofstream(fil) << alle.dump(2);
    }
};

// Each round starts from the full store; only `rydd` is timed.
template <class F>
void maal(benchmark::State& state, F rydd) {
    Lager l;
    for (auto _ : state) {
        state.PauseTiming();
        l.fyll();
        brakvo::grunn::LokalLagring lager(l.fil);
        state.ResumeTiming();
        rydd(lager);
    }
}

void Beskjaering(benchmark::State& state) {
    maal(state, [](brakvo::grunn::LokalLagring& lager) { brakvo::net::beskjaerKurscache(lager, kBeholdes); });
}
BENCHMARK(Beskjaering)->Unit(benchmark::kMillisecond);

// The floor: the oldest 229 keys removed one at a time, one write of the store each.
void EnNokkelOmGangen(benchmark::State& state) {
    maal(state, [](brakvo::grunn::LokalLagring& lager) {
        for (int i = 0; i < kElementer - static_cast<int>(kBeholdes); ++i)
            lager.fjern("nb-kurs:EUR:" + std::to_string(100000 + i));
    });
}
BENCHMARK(EnNokkelOmGangen)->Unit(benchmark::kMillisecond);

}  // namespace
