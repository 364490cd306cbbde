#pragma once
// The task runtime of the host's slow commands (network calls, database repair): a small pool of
// worker threads, started on first use, so that such work never holds up the window.
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace brakvo::host {

class Oppgavekjoring {
public:
    explicit Oppgavekjoring(unsigned traader = 4) : antall_(traader) {}
    ~Oppgavekjoring();
    Oppgavekjoring(const Oppgavekjoring&) = delete;
    Oppgavekjoring& operator=(const Oppgavekjoring&) = delete;

    template <class F>
    auto send(F f) -> std::future<decltype(f())> {
        auto oppgave = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
        auto fremtid = oppgave->get_future();
        legg([oppgave] { (*oppgave)(); });
        return fremtid;
    }

private:
    void legg(std::function<void()> jobb);
    void arbeid();

    unsigned antall_;
    std::vector<std::thread> traader_;
    std::queue<std::function<void()>> ko_;
    std::mutex laas_;
    std::condition_variable vent_;
    bool stopp_ = false;
};

}  // namespace brakvo::host
