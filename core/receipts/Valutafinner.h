#pragma once
// A foreign currency named in receipt text.
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::receipts {

struct FunnetValuta {
    std::string kode;       // ISO 4217 ("CNY" for RMB)
    std::string funnetSom;  // as written in the receipt
};

// The first currency code in the text, else a currency sign beside a digit; none for kroner.
// `tekst` is the original, `foldetTekst` its folded copy (Tegn.h).
std::optional<FunnetValuta> finnValuta(std::string_view tekst, std::string_view foldetTekst);

}  // namespace brakvo::receipts
