/*
 * Puts both account numbers in one message, without telling which of them is missing.
 */
#include "domain/periodisk/Bokforingskjoring.h"

namespace brakvo::periodisk {

std::string manglerKontoer(const std::string& navn, std::int64_t a, std::int64_t b) {
    return "Mangler kontoer for " + navn + " (" + std::to_string(a) + " eller " + std::to_string(b) + ")";
}

}  // namespace brakvo::periodisk
