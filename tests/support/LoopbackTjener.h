#pragma once
// A stand-in for an outside service on 127.0.0.1 and a port the system picks, for tests of the
// core's HTTP clients:
//   LoopbackTjener t;
//   t.tjener.Post("/api/x", [](const httplib::Request& r, httplib::Response& s) { s.set_content("{}",
//   "application/json"); }); t.start();   // then call t.url("/api/x")
#include <httplib.h>

#include <string>
#include <thread>

struct LoopbackTjener {
    httplib::Server tjener;
    int port = 0;
    std::thread traad;

    void start() {
        port = tjener.bind_to_any_port("127.0.0.1");
        traad = std::thread([this] { tjener.listen_after_bind(); });
        while (!tjener.is_running()) std::this_thread::yield();
    }
    std::string url(const std::string& sti = "") const { return "http://127.0.0.1:" + std::to_string(port) + sti; }
    ~LoopbackTjener() {
        tjener.stop();
        if (traad.joinable()) traad.join();
    }
};
