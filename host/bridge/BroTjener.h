#pragma once
// The bridge on the network: an HTTP server on 127.0.0.1 only, on a port the system picks (or the
// one asked for), passing every request to Bro.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "bridge/Bro.h"

namespace httplib {
class Server;
}

namespace brakvo::host {

class BroTjener {
public:
    using BroLager = std::function<std::unique_ptr<Bro>(int port)>;

    // Binds at once; throws std::runtime_error when the port cannot be had.
    BroTjener(int onsketPort, const BroLager& lagBro);
    ~BroTjener();

    int port() const { return port_; }
    const Bro& bro() const { return *bro_; }
    void start();  // serves on a thread of its own
    // Lets replies already under way go out (a command such as exit answers, then the loop ends),
    // for at most a moment, then stops.
    void stopp();

    // Held for a reply from its handler until its last byte is written.
    class Underveis {
    public:
        explicit Underveis(BroTjener& t);
        ~Underveis();
        Underveis(const Underveis&) = delete;
        Underveis& operator=(const Underveis&) = delete;

    private:
        BroTjener& t_;
    };

private:
    std::unique_ptr<httplib::Server> tjener_;
    std::unique_ptr<Bro> bro_;
    std::thread traad_;
    int port_ = 0;
    std::mutex laas_;
    std::condition_variable ferdig_;
    int underveis_ = 0;
};

}  // namespace brakvo::host
