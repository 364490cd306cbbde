#pragma once
// The bridge on the network: an HTTP server on 127.0.0.1 only, on a port the system picks (or the
// one asked for), passing every request to Bro.
#include <functional>
#include <memory>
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
    void stopp();

private:
    std::unique_ptr<httplib::Server> tjener_;
    std::unique_ptr<Bro> bro_;
    std::thread traad_;
    int port_ = 0;
};

}  // namespace brakvo::host
