#pragma once
// A voucher's accounting year is its date's year: the company's years are calendar years (its
// start only names the first). The one check for a voucher the page sends and a draft another
// program wrote when it is posted.
#include <cstdint>
#include <string>

#include "data/BilagDb.h"
#include "grunn/Dato.h"

namespace brakvo::data {

inline void sjekkRegnskapsaar(std::int64_t regnskapsaar, const grunn::Dato& dato) {
    if (regnskapsaar == dato.aar) return;
    throw BilagFeil("Regnskapsår " + std::to_string(regnskapsaar) + " passer ikke med bilagsdatoen " + dato.tekst() +
                        " (regnskapsår " + std::to_string(dato.aar) + ").",
                    "feil_regnskapsaar");
}

}  // namespace brakvo::data
