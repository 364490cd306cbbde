/*
 * Keeps the yearly tax parameters in one vector, built on the first call and kept for the rest of
 * the run, so the span and references handed out stay valid.
 */
#include "regler/skatt/Skattesatser.h"

namespace brakvo::skatt {

namespace {
// Rates are given as text, which keeps them clear of binary floating point.
grunn::Desimal d(const char* tekst) { return grunn::Desimal::fraTekst(tekst); }

// Values are matched to the struct's fields by position. Keep the years ascending: the fallback
// relies on first and last.
std::vector<Skattesatser> lagSatser() {
    return {
        {2025,
         d("0.22"),
         108550,
         d("0.109"),
         99650,
         d("0.25"),
         {{217401, d("0.017")},
          {306050, d("0.040")},
          {697150, d("0.137")},
          {942400, d("0.167")},
          {1410750, d("0.177")}}},
        {2026,
         d("0.22"),
         114540,
         d("0.108"),
         99650,
         d("0.25"),
         {{226100, d("0.017")},
          {318300, d("0.040")},
          {725050, d("0.137")},
          {980100, d("0.168")},
          {1467200, d("0.178")}}},
    };
}
}  // namespace

std::span<const Skattesatser> SKATTESATSER() {
    static const std::vector<Skattesatser> satser = lagSatser();
    return satser;
}

const Skattesatser& skattesatserForAar(int aar) {
    const auto satser = SKATTESATSER();
    for (const Skattesatser& s : satser)
        if (s.inntektsaar == aar) return s;
    // 2024 gives the 2025 set, 2030 the 2026 set.
    return aar < satser.front().inntektsaar ? satser.front() : satser.back();
}

}  // namespace brakvo::skatt
