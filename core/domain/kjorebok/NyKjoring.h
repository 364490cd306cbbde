#pragma once
// A trip as the owner enters it: the checks before it is saved, and the save, which also counts
// one use of each address for the suggestions.
#include <cstdint>
#include <optional>
#include <string>

#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::kjorebok {

struct NyKjoring {
    std::string dato;
    std::optional<grunn::Desimal> kilometer, sats;
    std::string fra, til, formal;
};

// The first rule the trip breaks, as the owner's message; nullopt when it breaks none.
std::optional<std::string> validerKjoring(const NyKjoring& k);

// Checks the trip (its rules, then the date) and writes it with its address uses in one
// transaction; throws BrakvoFeil with the message. Returns the trip's id.
std::int64_t lagreKjoring(db::Tilkobling& db, const grunn::Klokke& klokke, const NyKjoring& k);

// Kilometres × rate, the allowance the dialog shows; nullopt while either is missing.
std::optional<grunn::Desimal> beregnetFradrag(const std::optional<grunn::Desimal>& kilometer,
                                              const std::optional<grunn::Desimal>& sats);

}  // namespace brakvo::kjorebok
