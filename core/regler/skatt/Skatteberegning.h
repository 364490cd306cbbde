#pragma once
// The year's tax estimate on business income: ordinary tax after the personal allowance,
// national-insurance contribution with its phase-in, and the stepped bracket tax. Nothing is
// rounded here; the screens round for display.
#include <vector>

#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "regler/skatt/Skattesatser.h"

namespace brakvo::skatt {

struct TrinnskattLinje {
    int trinn;  // 1-based
    Desimal fra;
    Desimal til;  // the upper end used
    Desimal sats;
    Desimal beloep;
};

struct Skatteresultat {
    Desimal naeringsinntekt;
    Desimal alminneligSkatt;
    Desimal trygdeavgift;
    Desimal trinnskatt;
    Desimal totalSkatt;
    Desimal effektivSatsProsent;
    Desimal nettoEtterSkatt;
    Skattesatser satser{};
    Desimal personfradragBrukt;
    Desimal inntektEtterPersonfradrag;
    std::vector<TrinnskattLinje> trinnskattLinjer;  // only brackets that tax something
};

Skatteresultat beregnSkatt(const Desimal& inntekt, const Skattesatser& satser = SKATTESATSER().front());

// The year-to-date income scaled to the whole year by the calendar day of `dato`
// (income × days of the year / day number), unrounded; 0 for an income of 0 or less.
Desimal ekstrapolerAarsinntekt(const Desimal& inntektHittil, const Dato& dato);

}  // namespace brakvo::skatt
