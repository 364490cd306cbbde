#include "Minnetilbakegivelse.h"

#include <malloc.h>

namespace brakvo::host {

namespace {
// Work shorter than this is too small to have grown the heaps by much.
constexpr auto kStortArbeid = std::chrono::milliseconds(100);
}  // namespace

void giTilbakeLedigMinne(std::chrono::steady_clock::duration varighet) {
    if (varighet >= kStortArbeid) malloc_trim(0);
}

}  // namespace brakvo::host
