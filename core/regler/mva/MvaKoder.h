#pragma once
// The VAT code table: the program's internal codes on account and voucher lines, each with its
// rate, direction and the tax authority's standard code (the SAF-T code written in the VAT return).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "grunn/Desimal.h"

namespace brakvo::mva {

enum class Retning { Inngaaende, Utgaaende };

struct MvaKode {
    int kode = 0;
    Desimal sats;  // a fraction: 0.25 for 25 %
    Retning retning = Retning::Utgaaende;
    std::string navn;
    std::string standardTaxCode;
};

// The entry of an internal code; nullopt for 0 and for any code the table does not know.
std::optional<MvaKode> finnMvaKode(std::int64_t kode);

// The internal codes of the table, in table order (for listings; look entries up with finnMvaKode).
std::span<const int> mvaKodeNumre();

const char* retningTekst(Retning r);  // "inngaaende" / "utgaaende"

}  // namespace brakvo::mva
