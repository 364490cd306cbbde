// The shell service's execute: runs the one mail program the permission scope names, only with
// the arguments the core prepared for that send (as an argument list: no shell, nothing
// interpolated), and answers with its exit code and output.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "app/ForberedtKjoring.h"
#include "commands/Argumenter.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Logg.h"
#include "platform/Tjenester.h"

extern char** environ;

namespace brakvo::host {

using grunn::BrakvoFeil;

using commands::Argumenter;

namespace {

// A mail program may stay in the foreground while its window is open; past this wait the call
// answers that it still runs rather than holding the page busy.
constexpr auto kMaksVent = std::chrono::seconds(10);
constexpr std::size_t kMaksUtdata = 256 * 1024;

struct Ror {
    int fd[2] = {-1, -1};
    Ror() {
        if (::pipe2(fd, O_CLOEXEC) != 0) throw BrakvoFeil("Kunne ikke starte programmet.", "prosess");
    }
    ~Ror() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    void lukk(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

std::string startfeil(const std::string& program, int feil) {
    if (feil == ENOENT)
        return "Fant ikke programmet «" + program +
               "». Installer xdg-utils, eller lagre PDF-en og legg den ved i e-posten selv.";
    return "Kunne ikke starte «" + program + "» (" + std::strerror(feil) + ").";
}

// Reads what is there without blocking; false at end of file.
bool lesTilgjengelig(int fd, std::string& ut) {
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            if (ut.size() < kMaksUtdata) ut.append(buf, std::min(static_cast<std::size_t>(n), kMaksUtdata - ut.size()));
            continue;
        }
        if (n == 0) return false;
        return errno == EAGAIN || errno == EINTR;
    }
}

Json kjor(const std::string& program, const std::vector<std::string>& argumenter) {
    Ror ut, feil;
    posix_spawn_file_actions_t handlinger;
    posix_spawn_file_actions_init(&handlinger);
    posix_spawn_file_actions_addopen(&handlinger, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&handlinger, ut.fd[1], 1);
    posix_spawn_file_actions_adddup2(&handlinger, feil.fd[1], 2);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : argumenter) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &handlinger, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&handlinger);
    if (rc != 0) throw BrakvoFeil(startfeil(program, rc), "program_mangler");
    ut.lukk(1);
    feil.lukk(1);
    for (int fd : {ut.fd[0], feil.fd[0]}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    std::string stdout_, stderr_;
    bool aapenUt = true, aapenFeil = true;
    int status = 0;
    bool avsluttet = false;
    const auto frist = std::chrono::steady_clock::now() + kMaksVent;
    while (!avsluttet && std::chrono::steady_clock::now() < frist) {
        pollfd fds[2] = {{ut.fd[0], POLLIN, 0}, {feil.fd[0], POLLIN, 0}};
        ::poll(fds, 2, 50);
        if (aapenUt) aapenUt = lesTilgjengelig(ut.fd[0], stdout_);
        if (aapenFeil) aapenFeil = lesTilgjengelig(feil.fd[0], stderr_);
        avsluttet = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    // A program it started in turn may hold the pipes open; what is there now is the output.
    if (aapenUt) lesTilgjengelig(ut.fd[0], stdout_);
    if (aapenFeil) lesTilgjengelig(feil.fd[0], stderr_);
    if (!avsluttet) {
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        return Json{{"code", nullptr}, {"signal", nullptr}, {"stdout", stdout_}, {"stderr", stderr_}, {"kjorer", true}};
    }
    Json kode = WIFEXITED(status) ? Json(WEXITSTATUS(status)) : Json(nullptr);
    Json signal = WIFSIGNALED(status) ? Json(WTERMSIG(status)) : Json(nullptr);
    return Json{{"code", kode}, {"signal", signal}, {"stdout", stdout_}, {"stderr", stderr_}, {"kjorer", false}};
}

}  // namespace

void leggTilSkallTjeneste(Plattformtjenester& t, const Tillatelser& tillatelser, app::ForberedteKjoringer& forberedte) {
    t.leggTil("plugin:shell|execute", "{code: heltall?, signal: heltall?, stdout: tekst, stderr: tekst, kjorer: flagg}",
              [&tillatelser, &forberedte](const Json& args) {
                  Argumenter a(args, "plugin:shell|execute");
                  std::string program = a.tekst("program");
                  const auto& tillatte = tillatelser.omfang("shell|execute");
                  // A bare name only: the program is looked up on PATH, never given as a path.
                  if (std::find(tillatte.begin(), tillatte.end(), program) == tillatte.end())
                      throw BrakvoFeil("Programmet «" + program + "» kan ikke kjøres herfra.", "ikke_tillatt");
                  app::Programkall kall{program};
                  for (auto& arg : a.valgfrieTekster("args").value_or(std::vector<std::string>{}))
                      kall.push_back(std::move(arg));
                  if (!forberedte.ta(kall))
                      throw BrakvoFeil("«" + program + "» kjøres bare med argumentene programmet selv har forberedt.",
                                       "ikke_tillatt");
                  // A failing program's own output is for the log: the page shows the owner its own message.
                  try {
                      Json svar = kjor(program, std::vector<std::string>(kall.begin() + 1, kall.end()));
                      if (!svar["kjorer"].get<bool>() && svar["code"] != Json(0))
                          grunn::logg(program + " avsluttet med " + svar["code"].dump() + ": " +
                                      svar["stderr"].get<std::string>());
                      return svar;
                  } catch (const BrakvoFeil& f) {
                      grunn::logg(program + ": " + f.what());
                      throw;
                  }
              });
}

}  // namespace brakvo::host
