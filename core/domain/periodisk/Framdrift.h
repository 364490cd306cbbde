#pragma once
// The progress bar of a plan's card: elapsed ÷ length as a whole percent, at most 100.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brakvo::periodisk {

inline int prosentAv(std::int64_t gaatt, std::int64_t av) {
    if (av <= 0) return 100;
    const double p = std::round(static_cast<double>(gaatt) / static_cast<double>(av) * 100.0);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

}  // namespace brakvo::periodisk
