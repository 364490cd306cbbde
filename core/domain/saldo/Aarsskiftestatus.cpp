/*
 * Finds out whether the year-end into a year is missing; the yes/no form asks the same function
 * and drops the balances, so the two answers cannot disagree.
 */
#include "domain/saldo/Aarsskiftestatus.h"

#include <algorithm>

namespace brakvo::saldo {

std::optional<std::vector<KontoSaldo>> fjoraarUtenAarsskifte(db::Tilkobling& db, const grunn::Klokke& klokke,
                                                             std::int64_t aar) {
    Saldoberegner saldo(db, klokke);
    if (aar <= saldo.forsteRegnskapsaar() || saldo.harInngaaendeBalanse(aar)) return std::nullopt;
    auto fjoraar = saldo.beregnSaldoer(aar - 1);
    // A year before with no accounts, or with all closed at zero, has nothing to carry over.
    if (std::none_of(fjoraar.begin(), fjoraar.end(), [](const KontoSaldo& s) { return !s.utgaaendeBalanse.erNull(); }))
        return std::nullopt;
    return fjoraar;
}

bool aarsskifteMangler(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar) {
    return fjoraarUtenAarsskifte(db, klokke, aar).has_value();
}

}  // namespace brakvo::saldo
