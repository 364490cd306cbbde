#pragma once
// Memory freed after large work (an import, a restore, a report over a large book) stays with the
// C library's heaps, one per thread that worked, unless it is handed back: the process would keep
// its peak size for the rest of the run. Handed back after every command that took long enough
// to have been large work; the quick ones (the screens' polls) cost nothing.
#include <chrono>

namespace brakvo::host {

void giTilbakeLedigMinne(std::chrono::steady_clock::duration varighet);

}  // namespace brakvo::host
