#include "Minnetilbakegivelse.h"

#include <malloc.h>

#include <cstddef>

namespace brakvo::host {

namespace {
// Free memory in the heaps beyond this is given back; below it, trimming costs more than it saves.
constexpr std::size_t kLedigGrense = 16u << 20;
}  // namespace

void giTilbakeLedigMinne() {
    const struct mallinfo2 m = mallinfo2();
    if (m.fordblks > kLedigGrense) malloc_trim(0);
}

}  // namespace brakvo::host
