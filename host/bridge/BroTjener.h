#pragma once
// The bridge on the network: an HTTP server on 127.0.0.1 only, on a port the system picks (or the
// one asked for), passing every request to Bro.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "bridge/Bro.h"
#include "bridge/Fristvakt.h"

namespace httplib {
class Server;
}

namespace brakvo::host {

// The time a connection has to get a whole request in, from its opening or its last reply.
inline constexpr std::chrono::milliseconds kForesporselsfrist = std::chrono::seconds(10);

class BroTjener {
public:
    using BroLager = std::function<std::unique_ptr<Bro>(int port)>;

    // Binds at once; throws std::runtime_error when the port cannot be had.
    BroTjener(int onsketPort, const BroLager& lagBro, std::chrono::milliseconds frist = kForesporselsfrist);
    ~BroTjener();

    int port() const { return port_; }
    const Bro& bro() const { return *bro_; }
    void start();  // serves on a thread of its own
    // Refuses new requests, ends the connections that wait for their next one at once, lets the
    // replies already under way go out whole (a command such as exit answers, then the loop ends),
    // then stops.
    void stopp();

    // Held for a reply from its handler until its last byte is written.
    class Underveis {
    public:
        Underveis(BroTjener& t, int klientport);
        ~Underveis();
        Underveis(const Underveis&) = delete;
        Underveis& operator=(const Underveis&) = delete;
        // False once the stop has begun: the request is refused, its command never runs.
        bool slippesInn() const { return slippesInn_; }

    private:
        BroTjener& t_;
        int klientport_;
        bool slippesInn_ = false;
    };

private:
    std::unique_ptr<httplib::Server> tjener_;
    std::unique_ptr<Bro> bro_;
    std::thread traad_;
    int port_ = 0;
    std::unique_ptr<Fristvakt> frister_;
    std::mutex laas_;
    std::condition_variable ferdig_;
    int underveis_ = 0;
    bool stopper_ = false;
};

}  // namespace brakvo::host
