#pragma once
// The dashboard's key figures from the accounts, the year's movements and opening balances.
#include <cstdint>
#include <map>
#include <vector>

#include "data/poster/Grunndata.h"
#include "grunn/Desimal.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::saldo {

// The accounts each figure is made of, by number.
inline bool iBanksaldo(std::int64_t nummer) {
    return regler::iKontoomraade(nummer, regler::FORSTE_BANKKONTO, regler::SISTE_LIKVIDE_KONTO);
}
inline bool erInntektskonto(std::int64_t nummer) {
    return regler::iKontoomraade(nummer, regler::SALGSINNTEKT_HOY, regler::SISTE_INNTEKTSKONTO);
}
inline bool erKostnadskonto(std::int64_t nummer) {
    return regler::iKontoomraade(nummer, regler::FORSTE_KOSTNADSKONTO, regler::SISTE_KOSTNADSKONTO);
}
// Every account a figure below is made of: a movement of any other counts in none of them.
inline bool iNokkeltallene(std::int64_t nummer) {
    return iBanksaldo(nummer) || regler::hovedkonto(nummer) == regler::KUNDEFORDRINGER || erInntektskonto(nummer) ||
           erKostnadskonto(nummer);
}

struct Nokkeltall {
    grunn::Desimal bankSaldo;        // closing balance of 1900–1929
    grunn::Desimal kundefordringer;  // closing balance of 1500
    grunn::Desimal omsetning;        // minus the closing balance of 3000–3999
    grunn::Desimal kostnaderYTD;     // the year's movement of 4000–7999, without opening balances
};

// bevegelse: account id → debit − credit of the year's posted vouchers; inngaaende: account id →
// the year's opening balance (Saldoberegner::inngaaendeBalanser).
Nokkeltall beregnNokkeltall(const std::vector<data::Konto>& kontoer,
                            const std::map<std::int64_t, grunn::Desimal>& bevegelse,
                            const std::map<std::int64_t, grunn::Desimal>& inngaaende);

}  // namespace brakvo::saldo
