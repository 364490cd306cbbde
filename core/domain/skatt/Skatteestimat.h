#pragma once
// The tax estimate screen's figures: the year's result from the books, the income used (the
// result, or the owner's own figure), the tax on it with the year's parameter set and what to
// set aside for each of the four advance-tax dates.
#include <optional>
#include <string>
#include <vector>

#include "db/Db.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"
#include "regler/skatt/Skatteberegning.h"

namespace brakvo::skatt {

struct Skatteestimat {
    grunn::Desimal aarsresultat;
    Skatteresultat skatt;
    grunn::Desimal forskuddPerKvartal;          // total tax ÷ 4, unrounded
    int satsAar = 0;                            // the income year of the parameter set used
    std::vector<std::string> forskuddsfrister;  // "15.03.<år>", …
};

// With `inntekt` the owner's figure is taxed; the year's result is read either way.
Skatteestimat beregnSkatteestimat(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                  const std::optional<grunn::Desimal>& inntekt);

}  // namespace brakvo::skatt
