/*
 * Holds the yearly rates in tables built on first call and kept for the rest of the run, so
 * references to them stay valid. Lookups by year fall back to a default instead of failing.
 */
#include "regler/Satser.h"

namespace brakvo::regler {

namespace {
// A function, not a global, so that no other file's start-up code can see it unset.
grunn::Desimal standardKmSats() { return grunn::Desimal::fraTekst("3.5"); }
}  // namespace

const Aarstabell& STATENS_KM_SATS() {
    static const Aarstabell t = {{2024, standardKmSats()}, {2025, standardKmSats()}, {2026, standardKmSats()}};
    return t;
}

const Aarstabell& HJEMMEKONTOR_STANDARD() {
    static const Aarstabell t = {{2024, 2128}, {2025, 2192}, {2026, 2240}};
    return t;
}

const Aarstabell& ELEKTRONISK_KOMMUNIKASJON_MAX() {
    static const Aarstabell t = {{2024, 4392}, {2025, 4392}, {2026, 4392}};
    return t;
}

const Aarstabell& BEVERTNING_MAX_PER_PERSON() {
    static const Aarstabell t = {{2024, 537}, {2025, 582}, {2026, 592}};
    return t;
}

grunn::Desimal fraAarstabell(const Aarstabell& tabell, int aar) {
    const auto it = tabell.find(aar);
    // The fallback uses at(), which throws if the row is absent, so each table passed in must keep
    // a row for DIETT_STANDARD_AAR.
    return it != tabell.end() ? it->second : tabell.at(DIETT_STANDARD_AAR);
}

grunn::Desimal gjeldendeKmSats(int aar) {
    const auto& t = STATENS_KM_SATS();
    auto it = t.find(aar);
    // The fallback here is the fixed standard rate, not the 2026 row; changing that row alone
    // leaves it as it was.
    return it == t.end() ? standardKmSats() : it->second;
}

const std::map<int, DiettSatser>& DIETT_SATSER() {
    // Values follow the field order of DiettSatser: overnight, shorter day trip, longer day trip.
    static const std::map<int, DiettSatser> t = {
        {2024, {940, 369, 687}},
        {2025, {940, 380, 707}},
        {2026, {1012, 397, 736}},
    };
    return t;
}

const DiettSatser& gjeldendeDiettSatser(int aar) {
    const auto& t = DIETT_SATSER();
    auto it = t.find(aar);
    return it == t.end() ? t.at(DIETT_STANDARD_AAR) : it->second;
}

}  // namespace brakvo::regler
