#pragma once
// The VAT accounts of the chart and the VAT settlement over their sums.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::regler {

// Output VAT is 2700–2709, input VAT 2710–2719: MVA_KONTO_FRA is the first VAT account,
// MVA_KONTO_TIL the first account after the range.
inline constexpr int MVA_KONTO_FRA = 2700;
inline constexpr int FORSTE_INNGAAENDE_MVA_KONTO = 2710;
inline constexpr int MVA_KONTO_TIL = 2720;

inline constexpr bool erUtgaaendeMvaKonto(int nr) { return nr >= MVA_KONTO_FRA && nr < FORSTE_INNGAAENDE_MVA_KONTO; }
inline constexpr bool erInngaaendeMvaKonto(int nr) { return nr >= FORSTE_INNGAAENDE_MVA_KONTO && nr < MVA_KONTO_TIL; }

// The input-VAT account of a rate: 25 → 2710, 15 → 2711, 12 → 2712, any other rate → none.
std::optional<int> inngaaendeMvaKonto(const Desimal& sats);

struct KontoSum {
    int kontoNr;
    std::string kontoNavn;
    Desimal sumDebet;
    Desimal sumKredit;
};

struct MvaOppgjorLinje {
    int kontoNr;
    std::string kontoNavn;
    Desimal sum;
};

struct MvaOppgjor {
    std::vector<MvaOppgjorLinje> utgaende;
    std::vector<MvaOppgjorLinje> inngaende;
    Desimal sumUtgaende;
    Desimal sumInngaende;
    Desimal aaBetale;  // negative: an amount to be refunded
};

// Output accounts count credit − debit, input accounts debit − credit; other accounts and
// balances of exactly 0 are left out; the input order is kept.
MvaOppgjor beregnMvaOppgjor(std::span<const KontoSum> kontoer);

}  // namespace brakvo::regler
