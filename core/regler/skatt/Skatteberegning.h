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
    grunn::Desimal fra;
    grunn::Desimal til;  // the upper end used
    grunn::Desimal sats;
    grunn::Desimal beloep;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("trinn", "", s.trinn);
        f("fra", "", s.fra);
        f("til", "", s.til);
        f("sats", "", s.sats);
        f("beloep", "", s.beloep);
    }
};

struct Skatteresultat {
    grunn::Desimal naeringsinntekt;
    grunn::Desimal alminneligSkatt;
    grunn::Desimal trygdeavgift;
    grunn::Desimal trinnskatt;
    grunn::Desimal totalSkatt;
    grunn::Desimal effektivSatsProsent;
    grunn::Desimal nettoEtterSkatt;
    Skattesatser satser{};
    grunn::Desimal personfradragBrukt;
    grunn::Desimal inntektEtterPersonfradrag;
    std::vector<TrinnskattLinje> trinnskattLinjer;  // only brackets that tax something

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("naeringsinntekt", "", s.naeringsinntekt);
        f("alminneligSkatt", "", s.alminneligSkatt);
        f("trygdeavgift", "", s.trygdeavgift);
        f("trinnskatt", "", s.trinnskatt);
        f("totalSkatt", "", s.totalSkatt);
        f("effektivSatsProsent", "", s.effektivSatsProsent);
        f("nettoEtterSkatt", "", s.nettoEtterSkatt);
        f("satser", "", s.satser);
        f("personfradragBrukt", "", s.personfradragBrukt);
        f("inntektEtterPersonfradrag", "", s.inntektEtterPersonfradrag);
        f("trinnskattLinjer", "", s.trinnskattLinjer);
    }
};

Skatteresultat beregnSkatt(const grunn::Desimal& inntekt, const Skattesatser& satser = SKATTESATSER().front());

// The year-to-date income scaled to the whole year by the calendar day of `dato`
// (income × days of the year / day number), unrounded; 0 for an income of 0 or less.
grunn::Desimal ekstrapolerAarsinntekt(const grunn::Desimal& inntektHittil, const grunn::Dato& dato);

}  // namespace brakvo::skatt
