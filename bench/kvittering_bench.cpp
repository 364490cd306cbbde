// Receipts through the reader. First a phone's photo (12 megapixels, JPEG, turned, noisy, on a
// table; made here): the time of the real program's reading (bench/Programlesing.h: the built
// `brakvo`, or the one BRAKVO_BIN names) beside the plain `tesseract` command on the same picture,
// idle and with one busy process per core beside it; then the reader linked in here alone, idle
// and busy (forked from here, then as another program), its CPU time beside its wall time, its peak
// memory and whether the fields read stay those of the receipt. Then the benchmarks of a small
// picture and of a PDF with a text layer, five repetitions each, the median reported.
//
//   build/bench/kvittering_bench [--bare-programmet]   (the program's figures only)
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Programlesing.h"
#include "Storbok.h"
#include "receipts/Kvitteringsleser.h"
#include "receipts/Kvitteringstolk.h"
#include "receipts/Ocr.h"
#include "support/Kvitteringsfiler.h"

namespace {

const std::vector<std::string> kKvittering = {"Kaffebrenneriet Storgata AS",
                                              "Storgata 12, 0155 Oslo",
                                              "Org.nr 987 654 321 MVA",
                                              "Dato 03.06.2025 kl. 08:14",
                                              "Cappuccino stor        59,00",
                                              "Croissant              39,00",
                                              "Havregrøt              79,00",
                                              "Juice appelsin         45,00",
                                              "Sum varer             222,00",
                                              "herav 15% mva          28,96",
                                              "Totalt kr             222,00",
                                              "Betalt med kort       222,00",
                                              "Takk for besøket!"};

// The plain command's time is capped: on a machine busy with other work its thread team waits on
// itself for minutes.
constexpr const char* kTesseract = "env -u OMP_THREAD_LIMIT timeout 120 tesseract '";

double sekunderSiden(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string felter(const std::string& tekst) {
    const auto t = brakvo::receipts::tolkKvitteringTekst(tekst, {2025, 6, 15});
    std::ostringstream ut;
    ut << "beløp " << (t.beloep ? t.beloep->tekst() : "-") << ", mva " << (t.mva ? t.mva->beloep.tekst() : "-")
       << ", dato " << t.dato.value_or("-") << ", leverandør " << t.leverandor.value_or("-");
    return ut.str();
}

// The CPU time of this process's own threads (the busy processes and the command are others).
double cpuSekunder() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto sek = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return sek(r.ru_utime) + sek(r.ru_stime);
}

struct Maaling {
    double vaar = 0, vaarCpu = 0, tesseract = 0;
    std::string vaareFelter, tesseractFelter;
};

// Our reading, then (unless told not to) the plain command on the same picture.
Maaling maal(const std::vector<std::uint8_t>& foto, const std::filesystem::path& fil, bool medKommando = true) {
    Maaling m;
    const double cpu = cpuSekunder();
    auto t = std::chrono::steady_clock::now();
    m.vaareFelter = felter(brakvo::receipts::lesKvitteringTekst("IMG_0001.jpg", "image/jpeg", foto));
    m.vaar = sekunderSiden(t);
    m.vaarCpu = cpuSekunder() - cpu;
    if (!medKommando) return m;
    const auto ut = fil.string() + ".txt";
    t = std::chrono::steady_clock::now();
    // The plain command as it comes, with its own thread team (not the limit this process set).
    const std::string kommando = kTesseract + fil.string() + "' - -l nor+eng --oem 1 > '" + ut + "' 2>/dev/null";
    if (std::system(kommando.c_str()) != 0) std::fprintf(stderr, "tesseract feilet\n");
    m.tesseract = sekunderSiden(t);
    std::ifstream inn(ut);
    m.tesseractFelter = felter(std::string(std::istreambuf_iterator<char>(inn), {}));
    std::filesystem::remove(ut);
    return m;
}

// One busy process per core while it lives. Forked from here they share this process's session,
// which the scheduler (autogroup) treats as one program: the reading then competes with them for
// that program's share. As another program (a session of their own) they are the owner's other
// work as the desktop runs it: a compile in a terminal, another application.
class Travle {
public:
    explicit Travle(bool egetProgram) {
        const unsigned antall = std::thread::hardware_concurrency();
        if (!egetProgram) {
            for (unsigned i = 0; i < antall; ++i) start(false);
            return;
        }
        // Reaped here when their leader is gone.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        start(true, antall - 1);
    }
    ~Travle() {
        for (pid_t p : prosesser_) {
            kill(-p, SIGKILL);
            kill(p, SIGKILL);  // one killed before it made its group
        }
        // Each group's own, the leader's children included: not the program a benchmark reads with.
        for (pid_t p : prosesser_)
            while (waitpid(-p, nullptr, 0) > 0) {
            }
    }
    Travle(const Travle&) = delete;
    Travle& operator=(const Travle&) = delete;

private:
    [[noreturn]] static void snurr() {
        volatile unsigned long n = 0;
        for (;;) n = n + 1;
    }
    // A busy process in a process group of its own; the leader of a new session forks `flere` more.
    void start(bool nyOkt, unsigned flere = 0) {
        const pid_t p = fork();
        if (p == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the benchmark, however it ends
            if (nyOkt)
                setsid();
            else
                setpgid(0, 0);
            for (unsigned i = 0; i < flere; ++i)
                if (fork() == 0) {
                    prctl(PR_SET_PDEATHSIG, SIGKILL);
                    snurr();
                }
            snurr();
        }
        prosesser_.push_back(p);
    }
    std::vector<pid_t> prosesser_;
};

std::string programfelter(const nlohmann::json& t) {
    const auto tekst = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : "-"; };
    return "beløp " + tekst(t["beloep"]) + ", mva " + (t["mva"].is_object() ? tekst(t["mva"]["beloep"]) : "-") +
           ", dato " + tekst(t["dato"]) + ", leverandør " + tekst(t["leverandor"]);
}

double tesseractAlene(const std::filesystem::path& fil) {
    const auto t = std::chrono::steady_clock::now();
    const std::string kommando = kTesseract + fil.string() + "' - -l nor+eng --oem 1 > /dev/null 2>&1";
    if (std::system(kommando.c_str()) != 0) std::fprintf(stderr, "tesseract feilet eller nådde fristen\n");
    return sekunderSiden(t);
}

// The program as the owner has it, beside the plain command, idle and with every core busy.
void programMotTesseract(const std::vector<std::uint8_t>& foto, const std::filesystem::path& fil) {
    const auto bin = brakvo::bench::programsti();
    brakvo::bench::Program program(bin);
    (void)program.lesKvittering("oppvarming.jpg", "image/jpeg", foto);  // the engine and its data loaded
    const auto ledig = program.lesKvittering("IMG_0001.jpg", "image/jpeg", foto);
    const double tesseractLedig = tesseractAlene(fil);
    std::printf("programmet: %s\n", bin.c_str());
    std::printf(
        "  ledig:   programmet %6.2f s (CPU %6.2f s, andel %.2f, høyst %d tråder)   tesseract %6.2f s   forhold "
        "%.2f  [mål: ≤ 0,6× tesseract]\n",
        ledig.sekunder, ledig.cpu, ledig.cpu / ledig.sekunder, ledig.flestTraader, tesseractLedig,
        ledig.sekunder / tesseractLedig);
    const Travle travle(false);
    const auto travelt = program.lesKvittering("IMG_0001.jpg", "image/jpeg", foto);
    std::printf(
        "  travelt: programmet %6.2f s (CPU %6.2f s, andel %.2f, høyst %d tråder)   travelt/ledig %.2f  [mål: ≤ 2× "
        "ledig]\n",
        travelt.sekunder, travelt.cpu, travelt.cpu / travelt.sekunder, travelt.flestTraader,
        travelt.sekunder / ledig.sekunder);
    std::printf("  travelt: tesseract %6.2f s\n", tesseractAlene(fil));
    std::printf(
        "  felter: %s%s\n\n", programfelter(ledig.tolkning).c_str(),
        programfelter(travelt.tolkning) == programfelter(ledig.tolkning) ? " (like travelt)" : " (ANDRE travelt)");
}

void fotoMotTesseract(bool bareProgrammet) {
    const auto foto = brakvo::test::kvitteringsfoto(kKvittering, 4000, 3000);
    const auto mappe = brakvo::bench::nyTempmappe("brakvo-kvittering-bench-");
    const auto fil = mappe / "foto.jpg";
    std::ofstream(fil, std::ios::binary)
        .write(reinterpret_cast<const char*>(foto.data()), static_cast<std::streamsize>(foto.size()));
    std::printf("Foto: 4000 × 3000 JPEG, %.1f MB, %u kjerner\n", foto.size() / 1e6,
                std::thread::hardware_concurrency());
    programMotTesseract(foto, fil);
    if (bareProgrammet) {
        std::filesystem::remove_all(mappe);
        return;
    }
    std::printf("leseren lenket inn her alene:\n");

    brakvo::bench::nullstillToppminne();
    const Maaling ledig = maal(foto, fil);
    const double topp = brakvo::bench::toppminneMb();

    const Maaling travelt = [&] {
        const Travle travle(false);
        return maal(foto, fil);
    }();
    const Maaling annetProgram = [&] {
        const Travle travle(true);
        return maal(foto, fil, false);
    }();
    std::filesystem::remove_all(mappe);

    // CPU time over wall time is the share of a core the reading got: when the CPU time stays
    // while the wall time grows, the reading did the same work and waited for its turn.
    std::printf("ledig:  vår lesing %6.2f s (CPU %6.2f s, andel %.2f)   tesseract %6.2f s   forhold %.2f\n", ledig.vaar,
                ledig.vaarCpu, ledig.vaarCpu / ledig.vaar, ledig.tesseract, ledig.vaar / ledig.tesseract);
    std::printf("travelt: vår lesing %6.2f s (CPU %6.2f s, andel %.2f)   tesseract %6.2f s   vår travelt/ledig %.2f\n",
                travelt.vaar, travelt.vaarCpu, travelt.vaarCpu / travelt.vaar, travelt.tesseract,
                travelt.vaar / ledig.vaar);
    std::printf("travelt, som eget program: vår lesing %6.2f s (CPU %6.2f s, andel %.2f)   travelt/ledig %.2f\n",
                annetProgram.vaar, annetProgram.vaarCpu, annetProgram.vaarCpu / annetProgram.vaar,
                annetProgram.vaar / ledig.vaar);
    std::printf("toppminne under lesingen: %.0f MB\n", topp);
    std::printf("felter, vår lesing:  %s\nfelter, tesseract:   %s\n", ledig.vaareFelter.c_str(),
                ledig.tesseractFelter.c_str());
    std::printf(
        "felter travelt like: %s\n\n",
        travelt.vaareFelter == ledig.vaareFelter && annetProgram.vaareFelter == ledig.vaareFelter ? "ja" : "nei");
}

void BM_KvitteringsbildeOcr(benchmark::State& state) {
    const auto png = brakvo::test::tekstPng(kKvittering, 14);
    for (auto _ : state)
        benchmark::DoNotOptimize(brakvo::receipts::lesKvitteringTekst("kvittering.png", "image/png", png));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvitteringsbildeOcr)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KvitteringPdfTekstlag(benchmark::State& state) {
    const auto pdf = brakvo::test::tekstPdf({kKvittering});
    for (auto _ : state)
        benchmark::DoNotOptimize(brakvo::receipts::lesKvitteringTekst("kvittering.pdf", "application/pdf", pdf));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvitteringPdfTekstlag)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it is measured, into a file too
    const bool bareProgrammet = argc > 1 && std::string_view(argv[1]) == "--bare-programmet";
    fotoMotTesseract(bareProgrammet);
    if (bareProgrammet) return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
