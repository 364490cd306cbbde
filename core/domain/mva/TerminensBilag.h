#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "domain/mva/MvaMelding.h"

namespace brakvo::mva {

// The ids of the handed-in vouchers that count for the term: posted, outside the trash, dated
// inside the term (both ends included, compared as ISO texts).
std::set<std::int64_t> terminensBilag(int aar, int termin, const std::vector<data::Bilag>& bilag);

}  // namespace brakvo::mva
