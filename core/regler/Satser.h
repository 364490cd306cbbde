#pragma once
// Yearly rates of the deductions, keyed by income year (amounts in kroner).
#include <map>

#include "grunn/Desimal.h"

namespace brakvo::regler {

using Aarstabell = std::map<int, grunn::Desimal>;

const Aarstabell& STATENS_KM_SATS();                // state mileage rate per km
const Aarstabell& HJEMMEKONTOR_STANDARD();          // home-office standard deduction
const Aarstabell& ELEKTRONISK_KOMMUNIKASJON_MAX();  // cap of the electronic-communication deduction
const Aarstabell& BEVERTNING_MAX_PER_PERSON();      // entertainment cap per person

// The year's row; the 2026 row for a year the table lacks.
grunn::Desimal fraAarstabell(const Aarstabell& tabell, int aar);
// The year's mileage rate; 3.50 for a year the table lacks.
grunn::Desimal gjeldendeKmSats(int aar);

struct DiettSatser {
    grunn::Desimal medOvernatting;  // a day with overnight stay
    grunn::Desimal dagsdiettKort;   // day trip, the shorter band
    grunn::Desimal dagsdiettLang;   // day trip, the longer band
};

const std::map<int, DiettSatser>& DIETT_SATSER();
inline constexpr int DIETT_STANDARD_AAR = 2026;
// The year's per-diem rates; the 2026 rates for a year the table lacks.
const DiettSatser& gjeldendeDiettSatser(int aar);

}  // namespace brakvo::regler
