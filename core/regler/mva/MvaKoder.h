#pragma once
// The VAT code table: the program's internal codes on account and voucher lines, each with its
// rate, direction and the tax authority's standard code (the SAF-T code written in the VAT return).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::mva {

enum class Retning { Inngaaende, Utgaaende };

struct MvaKode {
    int kode = 0;
    grunn::Desimal sats;  // a fraction: 0.25 for 25 %
    Retning retning = Retning::Utgaaende;
    std::string navn;
    std::string standardTaxCode;
};

// The entry of an internal code; nullopt for 0 and for any code the table does not know.
std::optional<MvaKode> finnMvaKode(std::int64_t kode);

// The internal codes of the table, in table order (for listings; look entries up with finnMvaKode).
std::span<const int> mvaKodeNumre();

// The internal code of a standard tax code: the table's own code, 0 for the standard codes of no
// VAT treatment ("0", "7"), nothing for a code the table lacks (import VAT, reverse charge, …).
std::optional<int> mvaKodeForStandard(std::string_view standardTaxCode);

const char* retningTekst(Retning r);  // "inngaaende" / "utgaaende"

// Which lines of the VAT return a standard code may have, by the tax authority's business rules:
// an input-VAT (deduction) line carries neither `grunnlag` nor `sats` (R065), an output-VAT line
// carries both (R066), and the reverse-charge codes have one line of each kind (R081).
struct Meldingsform {
    bool inngaaende = false;
    bool utgaaende = false;
};

// nullopt for a code the return does not know (R053).
std::optional<Meldingsform> meldingsform(std::string_view standardTaxCode);

// Whether a line of that direction carries `grunnlag` and `sats` (R065, R066, R081).
inline bool medGrunnlagOgSats(Retning r) { return r == Retning::Utgaaende; }

// The rate as the return's `sats` writes it: percent, a decimal comma ("25", "11,11", "0").
std::string satsTekst(const grunn::Desimal& sats);

}  // namespace brakvo::mva
