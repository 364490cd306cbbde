#pragma once
// The yearly parameters of personal income tax on a sole proprietor's business income.
#include <span>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::skatt {

struct Trinn {
    grunn::Desimal fra;  // lower limit of the bracket
    grunn::Desimal sats;
};

struct Skattesatser {
    int inntektsaar = 0;
    grunn::Desimal alminneligSats;
    grunn::Desimal personfradrag;
    grunn::Desimal trygdeavgiftSats;
    grunn::Desimal trygdeavgiftNedreGrense;      // no contribution up to this income
    grunn::Desimal trygdeavgiftOpptrappingSats;  // phase-in rate on the income above the lower limit
    std::vector<Trinn> trinnskatt;               // ascending
};

// The sets in year order (2025, 2026).
std::span<const Skattesatser> SKATTESATSER();
// A year before the first set gives the first set; any other missing year the last set.
const Skattesatser& skattesatserForAar(int aar);

}  // namespace brakvo::skatt
