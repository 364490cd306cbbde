#pragma once
// A deadline for the whole of each request on the bridge's connections, not for each byte: any
// local process can connect to the port, and one that sends nothing, or a byte now and then, would
// otherwise hold a worker as long as it likes (the library's read timeout starts over with every
// byte). The watch finds the bridge's connections among the process's sockets; one that has had
// no request under way for longer than the deadline (since it opened or since its last reply) is
// shut down, and the library then closes it as a client that went away.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace brakvo::host {

class Fristvakt {
public:
    using Klokke = std::chrono::steady_clock;

    Fristvakt(int port, std::chrono::milliseconds frist);
    ~Fristvakt();
    Fristvakt(const Fristvakt&) = delete;
    Fristvakt& operator=(const Fristvakt&) = delete;

    // The connection from this client port has a whole request in: no deadline while it is answered.
    void behandles(int klientport);
    // Its reply is written: the next request must be in within the deadline.
    void besvart(int klientport);
    // Shuts down at once every connection with no request under way (the bridge is stopping).
    void stengLedige();

private:
    struct Forbindelse {
        int sokkel = -1;
        Klokke::time_point sistAktiv;
        int underveis = 0;
        bool stengt = false;
    };

    void vakt();
    void gjennomgaa(Klokke::time_point naa);

    const int port_;
    const std::chrono::milliseconds frist_;
    std::mutex laas_;
    std::condition_variable vekk_;
    bool stopp_ = false;
    std::map<int, Forbindelse> forbindelser_;  // by the client's port
    std::thread traad_;
};

}  // namespace brakvo::host
