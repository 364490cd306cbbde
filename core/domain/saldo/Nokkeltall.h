#pragma once
// The dashboard's key figures from the accounts, the year's movements and opening balances.
#include <cstdint>
#include <map>
#include <vector>

#include "data/poster/Grunndata.h"
#include "grunn/Desimal.h"

namespace brakvo::saldo {

struct Nokkeltall {
    grunn::Desimal bankSaldo;        // closing balance of 1900–1929
    grunn::Desimal kundefordringer;  // closing balance of 1500
    grunn::Desimal omsetning;        // minus the closing balance of 3000–3999
    grunn::Desimal kostnaderYTD;     // the year's movement of 4000–7999, without opening balances
};

// bevegelse: account id → debit − credit of the year's posted vouchers; ibPerAar: account id →
// the year's own opening balance, which comes before the legacy column of the first year.
Nokkeltall beregnNokkeltall(const std::vector<data::Konto>& kontoer,
                            const std::map<std::int64_t, grunn::Desimal>& bevegelse, std::int64_t aar,
                            std::int64_t forsteRegnskapsaar, const std::map<std::int64_t, grunn::Desimal>& ibPerAar);

}  // namespace brakvo::saldo
