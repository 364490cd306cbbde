#pragma once
// The fixed rules that suggest a cost account for a receipt: vendor rules (a name or service in
// the text) and text rules (what the receipt is for). Patterns as in Monster.h.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::receipts {

struct Kontoregel {
    std::vector<std::string_view> monstre;
    std::int64_t kontoNummer = 0;
    std::string_view navn;
    int konfidens = 0;
};

struct Kontoforslag {
    std::int64_t kontoNummer = 0;
    std::string grunn;
    int konfidens = 0;
};

inline constexpr int MIN_KONFIDENS_FORSLAG = 30;
inline constexpr std::int64_t kReservekonto = 6890;

std::span<const Kontoregel> LEVERANDOR_REGLER();
std::span<const Kontoregel> TEKSTREGLER();

// The first rule of the table whose pattern hits the (unfolded) text, or none.
const Kontoregel* forsteTreff(std::span<const Kontoregel> regler, std::string_view tekst);

// A vendor-rule hit on the name at 90 or more wins; a text hit, lowered by 15 (not below 70), wins
// over a weaker name hit; then the name hit, then the first text rule, then the fallback 6890.
Kontoforslag foreslaaKonto(const std::optional<std::string>& leverandor, const std::optional<std::string>& tekst);

}  // namespace brakvo::receipts
