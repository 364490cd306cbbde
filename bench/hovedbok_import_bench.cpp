// The general-ledger CSV import of 50 000, 100 000, 200 000 and 400 000 rows (vouchers of two rows
// over 40 accounts, amounts in the Norwegian form "1 234,50", a few opening balances) into a fresh
// data folder, and a second run of the same file into the same books, which must add nothing. Each
// prints its time, the peak memory of the import alone and how far that peak rose over what was in
// use as it began, so the sizes show how much of the memory follows the file; the target is under
// 3 s for 100 000 rows. The floors beside them: the file decoded and split into rows, which no
// import can beat, and the same file copied into a table by `sqlite3 .import`, which the import
// should stay within three times of. The load of the machine is printed too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

#include "Storbok.h"
#include "app/imports/HovedbokImport.h"
#include "formats/csv/CsvLeser.h"

namespace {

// The file of `rader` data rows. Only the latest size is kept, so the memory a larger case starts
// from holds no file of a smaller one.
const std::string& fil(int rader) {
    static int storrelse = 0;
    static std::string t;
    if (storrelse != rader) {
        storrelse = rader;
        std::string().swap(t);  // the room of a larger file goes too
        t = "Konto;Bilag;Dato;Beskrivelse;Beløp (NOK);Mva-kode;Spesifikasjon\n";
        t += "1920 Bankinnskudd;;01.01.2025;Inngående saldo;250 000,00;;\n";
        t += "2050 Annen egenkapital;;01.01.2025;Inngående saldo;-250 000,00;;\n";
        for (int i = 0; i < rader / 2; ++i) {
            const int oere = 10000 + (i * 7919) % 2000000;
            const std::string beloep = std::to_string(oere / 100000) + " " +
                                       std::to_string(100 + (oere / 100) % 1000).substr(1) + "," +
                                       std::to_string(100 + oere % 100).substr(1);
            const std::string dato =
                "2025-" + std::to_string(101 + i % 12).substr(1) + "-" + std::to_string(101 + i % 28).substr(1);
            const std::string nr = std::to_string(i + 1);
            const std::string konto = std::to_string(4000 + (i % 40) * 50);
            t += konto + " Kostnad;" + nr + ";" + dato + ";Kjøp " + nr + ";" + beloep + ";1;\n";
            t += "1920;" + nr + ";" + dato + ";Kjøp " + nr + ";-" + beloep + ";;\n";
        }
    }
    return t;
}

void settLast(benchmark::State& state) {
    double last[1] = {0};
    if (::getloadavg(last, 1) == 1) state.counters["last_1min"] = last[0];
}

void BM_Gulv_LesCsv(benchmark::State& state) {
    const std::string& tekst = fil(static_cast<int>(state.range(0)));
    std::size_t rader = 0;
    for (auto _ : state) rader = brakvo::csv::parseCsv(brakvo::csv::dekodCsv(tekst)).rader.size();
    state.counters["rader"] = static_cast<double>(rader);
    settLast(state);
}

// The other floor: the same file put into a table of text columns by `sqlite3 .import`, one
// transaction, in a fresh file beside the program's books. Our import checks, groups and posts
// what this only copies; its time beside this one is the figure to hold.
void BM_Gulv_Sqlite3Import(benchmark::State& state) {
    const std::string& tekst = fil(static_cast<int>(state.range(0)));
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-sqlite3-import-");
    const auto csv = mappe / "hovedbok.csv";
    std::ofstream(csv, std::ios::binary).write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
    const auto db = mappe / "import.db";
    // WAL, as the program's books are.
    const std::string kommando = "sqlite3 '" + db.string() +
                                 "' 'PRAGMA journal_mode=WAL' '.mode csv' '.separator ;' "
                                 "'.import " +
                                 csv.string() + " hovedbok' >/dev/null";
    double sek = 0;
    for (auto _ : state) {
        std::filesystem::remove(db);
        const auto start = std::chrono::steady_clock::now();
        if (std::system(kommando.c_str()) != 0) state.SkipWithError("sqlite3 .import feilet");
        sek = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["sqlite3_s"] = sek;
    std::filesystem::remove_all(mappe);
    settLast(state);
}

void BM_HovedbokImport(benchmark::State& state) {
    const std::string& tekst = fil(static_cast<int>(state.range(0)));
    brakvo::imports::HovedbokImportresultat forste, andre;
    double sekForste = 0, sekAndre = 0, cpuForste = 0, cpuAndre = 0, toppForste = 0, toppAndre = 0;
    double vekstForste = 0, vekstAndre = 0;  // the peak less what was in use as the import began
    // The processor time beside the wall time: on a machine others share, it is the steadier figure.
    const auto maal = [](auto&& arbeid, double& sek, double& cpu, double& topp, double& vekst) {
        // Freed memory goes back to the system first, so the figure before is what is in use.
        ::malloc_trim(0);
        brakvo::bench::nullstillToppminne();
        const double foer = brakvo::bench::minneMb();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        arbeid();
        sek = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        topp = brakvo::bench::toppminneMb();
        vekst = topp - foer;
    };
    for (auto _ : state) {
        brakvo::bench::Tombok bok;
        auto& db = *bok.kontekst().database().leie();
        const auto& klokke = bok.kontekst().klokke();
        maal([&] { forste = brakvo::imports::importerHovedbokCsv(db, klokke, tekst); }, sekForste, cpuForste,
             toppForste, vekstForste);
        maal([&] { andre = brakvo::imports::importerHovedbokCsv(db, klokke, tekst); }, sekAndre, cpuAndre, toppAndre,
             vekstAndre);
    }
    state.counters["bilag"] = static_cast<double>(forste.antallBilagOpprettet);
    state.counters["andre_fantes"] = static_cast<double>(andre.antallBilagFantes);
    state.counters["andre_nye"] = static_cast<double>(andre.antallBilagOpprettet);
    state.counters["forste_s"] = sekForste;
    state.counters["forste_cpu_s"] = cpuForste;
    state.counters["forste_topp_MB"] = toppForste;
    state.counters["forste_vekst_MB"] = vekstForste;
    state.counters["andre_s"] = sekAndre;
    state.counters["andre_cpu_s"] = cpuAndre;
    state.counters["andre_topp_MB"] = toppAndre;
    state.counters["andre_vekst_MB"] = vekstAndre;
    settLast(state);
}

// The floor and the import at the same sizes, each size run once per repetition.
void storrelser(benchmark::internal::Benchmark* b) {
    b->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
}

}  // namespace

BENCHMARK(BM_Gulv_LesCsv)->Apply(storrelser);
BENCHMARK(BM_Gulv_Sqlite3Import)->Apply(storrelser);
BENCHMARK(BM_HovedbokImport)->Apply(storrelser);
