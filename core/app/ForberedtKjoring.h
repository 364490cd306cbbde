#pragma once
// The program runs the core prepares for the host's shell service (the mail program with an
// invoice attached). The shell runs only a call prepared here, and each one once, so a page can
// never hand the mail program arguments of its own. The run's context holds the one list.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace brakvo::app {

using Programkall = std::vector<std::string>;  // the program, then its arguments

class ForberedteKjoringer {
public:
    // Keeps the call until it is run; only the newest few are kept.
    void forbered(Programkall kall);
    // True, and the call forgotten, when exactly this call was prepared and has not run yet.
    bool ta(const Programkall& kall);

private:
    std::mutex laas_;
    std::deque<Programkall> forberedte_;
};

}  // namespace brakvo::app
