#pragma once
// SIGTERM, SIGINT and SIGHUP end the run the way its own exit does (the event loop ends, the bridge
// stops, the private temporary folder is removed) instead of killing the process where it stands,
// which left the folder with its receipts and invoices behind until the next start.
#include <csignal>
#include <functional>
#include <thread>

namespace brakvo::host {

class Avslutningssignaler {
public:
    // From now until the object goes, each of the signals is handed to `avslutt` on a thread of its
    // own (a signal handler may do next to nothing itself).
    explicit Avslutningssignaler(std::function<void(int signal)> avslutt);
    ~Avslutningssignaler();
    Avslutningssignaler(const Avslutningssignaler&) = delete;
    Avslutningssignaler& operator=(const Avslutningssignaler&) = delete;

private:
    struct sigaction tidligere_[3]{};
    std::thread traad_;
};

}  // namespace brakvo::host
