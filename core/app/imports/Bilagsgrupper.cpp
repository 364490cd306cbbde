/*
 * Gives each distinct pair of voucher number and year a running index from 0, found again through
 * an open-addressing hash table. gruppeAv adds unseen pairs while finn only looks them up, and
 * both try the latest group first. The numbers lie end to end in one shared string, so adding a
 * group may invalidate views taken from nummer.
 */
#include "app/imports/Bilagsgrupper.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace brakvo::imports {

namespace {

std::size_t spredning(std::string_view nummer, std::int64_t aar) {
    return std::hash<std::string_view>{}(nummer) ^ (static_cast<std::size_t>(aar) * 0x9E3779B97F4A7C15ULL);
}

}  // namespace

std::string_view Bilagsgrupper::nummer(std::size_t i) const {
    const Gruppe& g = grupper_[i];
    return std::string_view(numre_).substr(g.nummerStart, g.nummerLengde);
}

// The slot that holds the voucher, or the free slot where it would go.
std::size_t Bilagsgrupper::plassFor(std::string_view nummer, std::int64_t aar) const {
    // The mask needs a power of two, which vokse keeps by starting at 1024 and doubling.
    const std::size_t maske = plasser_.size() - 1;
    for (std::size_t s = spredning(nummer, aar) & maske;; s = (s + 1) & maske) {
        // A slot holds the group's index plus one, leaving 0 to mean free.
        const std::uint32_t p = plasser_[s];
        if (p == 0 || (grupper_[p - 1].aar == aar && this->nummer(p - 1) == nummer)) return s;
    }
}

// At most half the slots are taken, so a search ends soon at a free one.
void Bilagsgrupper::vokse() {
    plasser_.assign(std::max<std::size_t>(1024, plasser_.size() * 2), 0);
    const std::size_t maske = plasser_.size() - 1;
    // The mask has changed, so every group is placed anew. They are all distinct, so the first
    // free slot will do.
    for (std::size_t i = 0; i < grupper_.size(); ++i) {
        std::size_t s = spredning(nummer(i), grupper_[i].aar) & maske;
        while (plasser_[s] != 0) s = (s + 1) & maske;
        plasser_[s] = static_cast<std::uint32_t>(i + 1);
    }
}

bool Bilagsgrupper::erForrige(std::string_view nummer, std::int64_t aar) const {
    return forrige_ < grupper_.size() && grupper_[forrige_].aar == aar && this->nummer(forrige_) == nummer;
}

std::size_t Bilagsgrupper::gruppeAv(std::string_view nummer, std::int64_t aar) {
    if (erForrige(nummer, aar)) return forrige_;
    // Growing comes before the search, as it would move the slots. With 1024 slots, the 513th
    // group triggers it.
    if ((grupper_.size() + 1) * 2 > plasser_.size()) vokse();
    const std::size_t s = plassFor(nummer, aar);
    if (plasser_[s] == 0) {
        // The start is the string's length before the number is appended.
        grupper_.push_back(
            {numre_.size(), static_cast<std::uint32_t>(nummer.size()), static_cast<std::int32_t>(aar), 0});
        numre_.append(nummer);
        plasser_[s] = static_cast<std::uint32_t>(grupper_.size());
    }
    return forrige_ = plasser_[s] - 1;
}

std::optional<std::size_t> Bilagsgrupper::finn(std::string_view nummer, std::int64_t aar) {
    if (erForrige(nummer, aar)) return forrige_;
    // An empty table has no free slot to end the search at.
    if (plasser_.empty()) return std::nullopt;
    const std::uint32_t p = plasser_[plassFor(nummer, aar)];
    if (p == 0) return std::nullopt;
    return forrige_ = p - 1;
}

std::vector<std::uint32_t> Bilagsgrupper::etterNummer() const {
    std::vector<std::uint32_t> ut(grupper_.size());
    for (std::uint32_t i = 0; i < ut.size(); ++i) ut[i] = i;
    // Numbers are ordered as text, so "10" comes before "9"; equal ones go by year.
    std::sort(ut.begin(), ut.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::tuple(nummer(a), grupper_[a].aar) < std::tuple(nummer(b), grupper_[b].aar);
    });
    return ut;
}

}  // namespace brakvo::imports
