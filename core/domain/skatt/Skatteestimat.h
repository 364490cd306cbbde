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

// The estimate as the screen names its figures, the workings apart.
struct Skattedetaljer {
    grunn::Desimal personfradragBrukt, inntektEtterFradrag;
    std::vector<TrinnskattLinje> trinnskattLinjer;
    grunn::Desimal trygdeavgiftSats, trygdeavgiftNedreGrense;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("personfradragBrukt", "", s.personfradragBrukt);
        f("inntektEtterFradrag", "", s.inntektEtterFradrag);
        f("trinnskattLinjer", "", s.trinnskattLinjer);
        f("trygdeavgiftSats", "", s.trygdeavgiftSats);
        f("trygdeavgiftNedreGrense", "", s.trygdeavgiftNedreGrense);
    }
};

struct Skatteestimatvisning {
    grunn::Desimal aarsresultat, naeringsinntekt, personskatt, trygdeavgift, trinnskatt, totalSkatt, effektivSats,
        nettoEtterSkatt, forskuddPerKvartal;
    std::vector<std::string> forskuddsfrister;
    int satsAar = 0;
    Skattedetaljer detaljer;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aarsresultat", "", s.aarsresultat);
        f("naeringsinntekt", "", s.naeringsinntekt);
        f("personskatt", "", s.personskatt);
        f("trygdeavgift", "", s.trygdeavgift);
        f("trinnskatt", "", s.trinnskatt);
        f("totalSkatt", "", s.totalSkatt);
        f("effektivSats", "", s.effektivSats);
        f("nettoEtterSkatt", "", s.nettoEtterSkatt);
        f("forskuddPerKvartal", "", s.forskuddPerKvartal);
        f("forskuddsfrister", "", s.forskuddsfrister);
        f("satsAar", "", s.satsAar);
        f("detaljer", "", s.detaljer);
    }
};
Skatteestimatvisning visning(const Skatteestimat& e);

// With `inntekt` the owner's figure is taxed; the year's result is read either way.
Skatteestimat beregnSkatteestimat(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                  const std::optional<grunn::Desimal>& inntekt);

}  // namespace brakvo::skatt
