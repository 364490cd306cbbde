#pragma once
// Checks of the whole numbers that periodic postings count with, before anything is written.
#include <cstdint>

namespace brakvo::data {

// "Ugyldig periode: <år>-<måned>." unless the year has four digits and the month lies from
// `forsteMaaned` (0 for a yearly depreciation, else 1) to 12.
void sjekkPeriode(std::int64_t aar, std::int64_t maaned, std::int64_t forsteMaaned);

}  // namespace brakvo::data
