/*
 * Adds up the dashboard's four figures in one pass over the chart, taking an account absent from
 * either map as zero.
 */
#include "domain/saldo/Nokkeltall.h"
#include "regler/Kontonumre.h"

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
Desimal oppslag(const std::map<std::int64_t, Desimal>& m, std::int64_t id) {
    auto it = m.find(id);
    return it == m.end() ? Desimal() : it->second;
}
}  // namespace

Nokkeltall beregnNokkeltall(const std::vector<data::Konto>& kontoer, const std::map<std::int64_t, Desimal>& bevegelse,
                            const std::map<std::int64_t, Desimal>& inngaaende) {
    Nokkeltall n;
    for (const auto& k : kontoer) {
        const Desimal endring = oppslag(bevegelse, k.id);
        const Desimal utgaaende = oppslag(inngaaende, k.id) + endring;
        if (iBanksaldo(k.nummer)) n.bankSaldo += utgaaende;
        if (k.nummer == regler::KUNDEFORDRINGER) n.kundefordringer += utgaaende;
        // Income stands in credit and is negative here: an opening of 0 and 1000 in credit close
        // at −1000, which adds 1000 to the turnover.
        if (erInntektskonto(k.nummer)) n.omsetning -= utgaaende;
        if (erKostnadskonto(k.nummer)) n.kostnaderYTD += endring;
    }
    return n;
}

}  // namespace brakvo::saldo
