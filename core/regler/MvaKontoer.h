#pragma once
// The VAT accounts of the chart and the VAT settlement over their sums.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "grunn/Desimal.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::regler {

inline constexpr bool erUtgaaendeMvaKonto(std::int64_t nr) {
    return iKontoomraade(nr, MVA_KONTO_FRA, FORSTE_INNGAAENDE_MVA_KONTO - 1);
}
inline constexpr bool erInngaaendeMvaKonto(std::int64_t nr) {
    return iKontoomraade(nr, FORSTE_INNGAAENDE_MVA_KONTO, MVA_KONTO_TIL - 1);
}

// The input-VAT account of a rate: 25 → 2710, 15 → 2711, 12 → 2712, any other rate → none.
std::optional<int> inngaaendeMvaKonto(const grunn::Desimal& sats);
// The input-VAT code of a rate, so the return's basis matches the VAT posted: 25 → 1, 15 → 11,
// 12 → 12, any other rate → none.
std::optional<int> inngaaendeMvaKode(const grunn::Desimal& sats);
// The VAT account a line of this code posts its VAT to: an input code the input account of its
// rate, an output code the output account of its rate; none for 0, 5, 6 and codes the table lacks.
std::optional<int> mvaKontoForKode(std::int64_t mvaKode);
// The output-VAT account of a rate: 25 → 2700, 12 → 2702, any other → 2701.
int utgaaendeMvaKontoForSats(const grunn::Desimal& sats);
// The revenue account of a rate: 25 → 3000, 15 → 3100, 12 → 3150, any other → 3200.
int inntektskontoForSats(const grunn::Desimal& sats);

struct KontoSum {
    int kontoNr;
    std::string kontoNavn;
    grunn::Desimal sumDebet;
    grunn::Desimal sumKredit;
};

struct MvaOppgjorLinje {
    int kontoNr;
    std::string kontoNavn;
    grunn::Desimal sum;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kontoNr", "", s.kontoNr);
        f("kontoNavn", "", s.kontoNavn);
        f("sum", "", s.sum);
    }
};

struct MvaOppgjor {
    std::vector<MvaOppgjorLinje> utgaende;
    std::vector<MvaOppgjorLinje> inngaende;
    grunn::Desimal sumUtgaende;
    grunn::Desimal sumInngaende;
    grunn::Desimal aaBetale;  // negative: an amount to be refunded

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("utgaende", "", s.utgaende);
        f("inngaende", "", s.inngaende);
        f("sumUtgaende", "", s.sumUtgaende);
        f("sumInngaende", "", s.sumInngaende);
        f("aaBetale", "", s.aaBetale);
    }
};

// Output accounts count credit − debit, input accounts debit − credit; other accounts and
// balances of exactly 0 are left out; the input order is kept.
MvaOppgjor beregnMvaOppgjor(std::span<const KontoSum> kontoer);

}  // namespace brakvo::regler
