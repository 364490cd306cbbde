#include "app/ForberedtKjoring.h"

#include <algorithm>

namespace brakvo::app {

namespace {
// A message prepared and never opened should not stay runnable for the rest of the run.
constexpr std::size_t kMaksForberedt = 8;
}  // namespace

void ForberedteKjoringer::forbered(Programkall kall) {
    std::lock_guard l(laas_);
    forberedte_.push_back(std::move(kall));
    if (forberedte_.size() > kMaksForberedt) forberedte_.pop_front();
}

bool ForberedteKjoringer::ta(const Programkall& kall) {
    std::lock_guard l(laas_);
    auto it = std::find(forberedte_.begin(), forberedte_.end(), kall);
    if (it == forberedte_.end()) return false;
    forberedte_.erase(it);
    return true;
}

}  // namespace brakvo::app
