#include "bridge/Fristvakt.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace brakvo::host {

namespace {

// The port of one end of an IPv4 socket; -1 for anything else (a file, a pipe, a listener's peer).
int portAv(int sokkel, bool motpart) {
    sockaddr_in adr{};
    socklen_t lengde = sizeof adr;
    const int rc = motpart ? ::getpeername(sokkel, reinterpret_cast<sockaddr*>(&adr), &lengde)
                           : ::getsockname(sokkel, reinterpret_cast<sockaddr*>(&adr), &lengde);
    if (rc != 0 || adr.sin_family != AF_INET) return -1;
    return ntohs(adr.sin_port);
}

// The process's open descriptors, as the system lists them.
std::set<int> aapneSokler() {
    std::set<int> ut;
    std::error_code feil;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", feil))
        ut.insert(std::atoi(e.path().filename().c_str()));
    return ut;
}

// The server's end of each open connection to `port`, by the client's port.
std::map<int, int> forbindelserTil(int port) {
    std::map<int, int> ut;
    for (int sokkel : aapneSokler()) {
        if (portAv(sokkel, false) != port) continue;
        if (const int klient = portAv(sokkel, true); klient > 0) ut[klient] = sokkel;
    }
    return ut;
}

// Shut down, not closed: the library still owns the descriptor and closes it itself. It is asked
// again first, in case the connection closed and its number went to a new one.
void stengHvisSamme(int sokkel, int port, int klient) {
    if (portAv(sokkel, false) == port && portAv(sokkel, true) == klient) ::shutdown(sokkel, SHUT_RDWR);
}

}  // namespace

Fristvakt::Fristvakt(int port, std::chrono::milliseconds frist)
    : port_(port), frist_(frist), traad_([this] { vakt(); }) {}

Fristvakt::~Fristvakt() {
    {
        std::lock_guard vakt(laas_);
        stopp_ = true;
    }
    vekk_.notify_all();
    traad_.join();
}

void Fristvakt::behandles(int klientport) {
    std::lock_guard vakt(laas_);
    ++forbindelser_[klientport].underveis;
}

void Fristvakt::besvart(int klientport) {
    std::lock_guard vakt(laas_);
    auto& f = forbindelser_[klientport];
    f.underveis = std::max(0, f.underveis - 1);
    f.sistAktiv = Klokke::now();
}

void Fristvakt::gjennomgaa(Klokke::time_point naa) {
    const std::map<int, int> levende = forbindelserTil(port_);
    std::lock_guard vakt(laas_);
    for (auto it = forbindelser_.begin(); it != forbindelser_.end();)
        it = levende.count(it->first) || it->second.underveis > 0 ? std::next(it) : forbindelser_.erase(it);
    for (const auto& [klient, sokkel] : levende) {
        auto [it, ny] = forbindelser_.try_emplace(klient);
        Forbindelse& f = it->second;
        if (ny || f.sokkel != sokkel) {
            if (f.sokkel == -1 && !ny) {
                f.sokkel = sokkel;  // a request was announced before the watch saw its connection
            } else {
                f = Forbindelse{sokkel, naa};
            }
        }
        if (f.underveis > 0 || f.stengt || naa - f.sistAktiv < frist_) continue;
        stengHvisSamme(sokkel, port_, klient);
        f.stengt = true;
    }
}

void Fristvakt::stengLedige() {
    const std::map<int, int> levende = forbindelserTil(port_);
    std::lock_guard vakt(laas_);
    for (const auto& [klient, sokkel] : levende) {
        const auto f = forbindelser_.find(klient);
        if (f == forbindelser_.end() || f->second.underveis == 0) stengHvisSamme(sokkel, port_, klient);
    }
}

void Fristvakt::vakt() {
    const auto intervall = std::clamp<std::chrono::milliseconds>(frist_ / 4, std::chrono::milliseconds(50),
                                                                 std::chrono::milliseconds(1000));
    std::unique_lock vakt(laas_);
    while (!stopp_) {
        vakt.unlock();
        gjennomgaa(Klokke::now());
        vakt.lock();
        vekk_.wait_for(vakt, intervall, [this] { return stopp_; });
    }
}

}  // namespace brakvo::host
