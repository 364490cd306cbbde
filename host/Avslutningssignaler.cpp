#include "Avslutningssignaler.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace brakvo::host {

namespace {

constexpr int kSignaler[] = {SIGTERM, SIGINT, SIGHUP};
int roer[2] = {-1, -1};

// All a handler may safely do: pass the signal's number on through the pipe.
void paaSignal(int signal) {
    const int lagret = errno;
    const auto tall = static_cast<unsigned char>(signal);
    (void)!::write(roer[1], &tall, 1);
    errno = lagret;
}

}  // namespace

Avslutningssignaler::Avslutningssignaler(std::function<void(int signal)> avslutt) {
    if (::pipe2(roer, O_CLOEXEC) != 0) return;  // without the pipe the signals keep their default
    traad_ = std::thread([avslutt = std::move(avslutt)] {
        unsigned char tall = 0;
        for (;;) {
            const ssize_t n = ::read(roer[0], &tall, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n != 1 || tall == 0) return;  // 0: the object is going
            avslutt(tall);
        }
    });
    struct sigaction sa {};
    sa.sa_handler = paaSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignaler[i], &sa, &tidligere_[i]);
}

Avslutningssignaler::~Avslutningssignaler() {
    if (!traad_.joinable()) return;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignaler[i], &tidligere_[i], nullptr);
    const unsigned char slutt = 0;
    (void)!::write(roer[1], &slutt, 1);
    traad_.join();
    ::close(roer[0]);
    ::close(roer[1]);
    roer[0] = roer[1] = -1;
}

}  // namespace brakvo::host
