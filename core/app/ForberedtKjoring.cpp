#include "app/ForberedtKjoring.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace brakvo::app {

namespace {

// A message prepared and never opened should not stay runnable for the rest of the run.
constexpr std::size_t kMaksForberedt = 8;

std::mutex laas;
std::deque<Programkall> forberedte;

}  // namespace

void forberedKjoring(Programkall kall) {
    std::lock_guard l(laas);
    forberedte.push_back(std::move(kall));
    if (forberedte.size() > kMaksForberedt) forberedte.pop_front();
}

bool taForberedtKjoring(const Programkall& kall) {
    std::lock_guard l(laas);
    auto it = std::find(forberedte.begin(), forberedte.end(), kall);
    if (it == forberedte.end()) return false;
    forberedte.erase(it);
    return true;
}

}  // namespace brakvo::app
