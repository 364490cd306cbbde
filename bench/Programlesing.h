#pragma once
// A receipt read by the real program, as the voucher form reads it: `brakvo --serve` started on a
// data folder of its own (in a session of its own, as a desktop starts it, and without the OCR
// thread limit of this process's environment, so the program's own start-up must set it), the
// picture sent over the bridge with `kvitteringer.les`, and `kvitteringer.status` asked until the
// reading is done. The time is from the request to the answer that carries the fields; beside it
// the program's CPU time over the reading and the most threads it ran meanwhile.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Storbok.h"
#include "data/poster/JsonVerdier.h"
#include "net/HttpKlient.h"

namespace brakvo::bench {

// BRAKVO_BIN names the program (the package check names the packaged one); else the build's.
inline std::filesystem::path programsti() {
    if (const char* b = std::getenv("BRAKVO_BIN"); b && *b) return b;
    return std::filesystem::path(BRAKVO_BYGGMAPPE) / "host" / "brakvo";
}

struct Programmaaling {
    double sekunder = 0, cpu = 0;
    int flestTraader = 0;
    nlohmann::json tolkning;
};

class Program {
public:
    explicit Program(const std::filesystem::path& bin) : mappe_(nyTempmappe("brakvo-kvittering-program-")) {
        // The environment made before the fork: the child only execs.
        const std::string m = mappe_.string();
        std::vector<std::string> miljo = {"HOME=" + m, "XDG_CONFIG_HOME=" + m,
                                          "BRAKVO_DIALOGSVAR=" + m + "/ingen-dialogsvar.json",
                                          "BRAKVO_OPPDATERING_URL=http://127.0.0.1:9/last-ned/latest.json"};
        for (char** e = environ; *e; ++e) {
            const std::string_view v(*e);
            const auto navn = v.substr(0, v.find('='));
            if (navn != "HOME" && navn != "XDG_CONFIG_HOME" && navn != "OMP_THREAD_LIMIT" &&
                !navn.starts_with("BRAKVO_"))
                miljo.emplace_back(v);
        }
        std::vector<char*> envp;
        for (auto& e : miljo) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string sti = bin.string();
        char* argv[] = {const_cast<char*>(sti.c_str()), const_cast<char*>("--serve"), nullptr};
        int ut[2];
        if (pipe(ut) != 0) throw std::runtime_error("pipe feilet");
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never left behind by a benchmark stopped halfway
            setsid();
            dup2(ut[1], STDOUT_FILENO);
            close(ut[0]);
            close(ut[1]);
            execve(argv[0], argv, envp.data());
            _exit(127);
        }
        close(ut[1]);
        std::string lest;
        char buffer[512];
        const std::regex adresse(R"((http://127\.0\.0\.1:\d+)/#key=([0-9a-f]{64}))");
        std::smatch treff;
        for (ssize_t n; !std::regex_search(lest, treff, adresse) && (n = read(ut[0], buffer, sizeof buffer)) > 0;)
            lest.append(buffer, static_cast<std::size_t>(n));
        close(ut[0]);
        if (treff.empty()) throw std::runtime_error(bin.string() + " startet ikke: " + lest);
        opprinnelse_ = treff[1];
        nokkel_ = treff[2];
        kall("seed.seedHvisTom", nlohmann::json::object());
    }
    ~Program() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        std::error_code ec;
        std::filesystem::remove_all(mappe_, ec);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    nlohmann::json kall(const std::string& kommando, const nlohmann::json& args) {
        net::HttpForesporsel f;
        f.metode = "POST";
        f.url = opprinnelse_ + "/ipc";
        f.hoder = {{"Content-Type", "application/json"}, {"X-Brakvo-Key", nokkel_}};
        f.kropp = nlohmann::json{{"cmd", kommando}, {"args", args}}.dump();
        const auto svar = net::utforHttp(f, {std::chrono::seconds(5), std::chrono::seconds(120), 64 << 20});
        auto verdi = nlohmann::json::parse(svar.kropp);
        if (svar.status != 200) throw std::runtime_error(kommando + ": " + verdi.dump());
        return verdi;
    }

    Programmaaling lesKvittering(const std::string& filnavn, const std::string& mime,
                                 const std::vector<std::uint8_t>& bytes) {
        const nlohmann::json args = {{"filnavn", filnavn}, {"mimeType", mime}, {"data", data::bytesJson(bytes)}};
        Programmaaling m;
        const double cpuFoer = cpuSekunder();
        const auto start = std::chrono::steady_clock::now();
        const auto jobb = kall("kvitteringer.les", args)["jobbId"];
        for (;;) {
            m.flestTraader = std::max(m.flestTraader, traader());
            auto status = kall("kvitteringer.status", {{"jobbId", jobb}});
            if (status["ferdig"].get<bool>()) {
                m.tolkning = std::move(status["tolkning"]);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m.sekunder = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m.cpu = cpuSekunder() - cpuFoer;
        return m;
    }

private:
    // The program's user and system time so far (fields 14 and 15 of its stat, in clock ticks).
    double cpuSekunder() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string tekst((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream felter(tekst.substr(tekst.rfind(')') + 2));
        std::string felt;
        double sum = 0;
        for (int i = 3; i <= 15 && felter >> felt; ++i)
            if (i >= 14) sum += std::stod(felt);
        return sum / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    int traader() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string linje; std::getline(status, linje);)
            if (linje.rfind("Threads:", 0) == 0) return std::stoi(linje.substr(8));
        return 0;
    }

    std::filesystem::path mappe_;
    pid_t pid_ = -1;
    std::string opprinnelse_, nokkel_;
};

}  // namespace brakvo::bench
