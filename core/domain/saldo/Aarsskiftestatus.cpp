#include "domain/saldo/Aarsskiftestatus.h"

#include <algorithm>

#include "domain/saldo/Saldoberegner.h"

namespace brakvo::saldo {

bool aarsskifteMangler(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar) {
    Saldoberegner saldo(db, klokke);
    if (aar <= saldo.forsteRegnskapsaar() || saldo.harInngaaendeBalanse(aar)) return false;
    const auto fjoraar = saldo.beregnSaldoer(aar - 1);
    return std::any_of(fjoraar.begin(), fjoraar.end(),
                       [](const KontoSaldo& s) { return !s.utgaaendeBalanse.erNull(); });
}

}  // namespace brakvo::saldo
