#pragma once
namespace brakvo::host {
// The whole start-up, then the event loop until the window closes (or, with --serve, until the
// process is stopped); returns the exit status.
int run(int argc, char** argv);
}  // namespace brakvo::host
