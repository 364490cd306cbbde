#pragma once
// The program runs the core prepares for the host's shell service (the mail program with an
// invoice attached). The shell runs only a call prepared here, and each one once, so a page can
// never hand the mail program arguments of its own.
#include <string>
#include <vector>

namespace brakvo::app {

using Programkall = std::vector<std::string>;  // the program, then its arguments

// Keeps the call until it is run; only the newest few are kept.
void forberedKjoring(Programkall kall);

// True, and the call forgotten, when exactly this call was prepared and has not run yet.
bool taForberedtKjoring(const Programkall& kall);

}  // namespace brakvo::app
