/*
 * Guards periodic postings by throwing, so a normal return means the period holds: with
 * forsteMaaned 1, months 0 and 13 both throw.
 */
#include "data/Periode.h"

#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

void sjekkPeriode(std::int64_t aar, std::int64_t maaned, std::int64_t forsteMaaned) {
    if (aar < 1000 || aar > 9999 || maaned < forsteMaaned || maaned > 12)
        throw grunn::BrakvoFeil("Ugyldig periode: " + std::to_string(aar) + "-" + std::to_string(maaned) + ".",
                                "ugyldig_periode");
}

}  // namespace brakvo::data
