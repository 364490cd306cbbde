#pragma once
// The yearly parameters of personal income tax on a sole proprietor's business income.
#include <span>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::skatt {

struct Trinn {
    grunn::Desimal fra;  // lower limit of the bracket
    grunn::Desimal sats;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("fra", "", s.fra);
        f("sats", "", s.sats);
    }
};

struct Skattesatser {
    int inntektsaar = 0;
    grunn::Desimal alminneligSats;
    grunn::Desimal personfradrag;
    grunn::Desimal trygdeavgiftSats;
    grunn::Desimal trygdeavgiftNedreGrense;      // no contribution up to this income
    grunn::Desimal trygdeavgiftOpptrappingSats;  // phase-in rate on the income above the lower limit
    std::vector<Trinn> trinnskatt;               // ascending

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("inntektsaar", "", s.inntektsaar);
        f("alminneligSats", "", s.alminneligSats);
        f("personfradrag", "", s.personfradrag);
        f("trygdeavgiftSats", "", s.trygdeavgiftSats);
        f("trygdeavgiftNedreGrense", "", s.trygdeavgiftNedreGrense);
        f("trygdeavgiftOpptrappingSats", "", s.trygdeavgiftOpptrappingSats);
        f("trinnskatt", "", s.trinnskatt);
    }
};

// The sets in year order (2025, 2026).
std::span<const Skattesatser> SKATTESATSER();
// A year before the first set gives the first set; any other missing year the last set.
const Skattesatser& skattesatserForAar(int aar);

}  // namespace brakvo::skatt
