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
                            std::int64_t aar, std::int64_t forsteRegnskapsaar,
                            const std::map<std::int64_t, Desimal>& ibPerAar) {
    Nokkeltall n;
    for (const auto& k : kontoer) {
        Desimal inngaaende;
        if (auto ib = ibPerAar.find(k.id); ib != ibPerAar.end())
            inngaaende = ib->second;
        else if (aar == forsteRegnskapsaar)
            inngaaende = k.inngaaendeSaldo;
        const Desimal endring = oppslag(bevegelse, k.id);
        const Desimal utgaaende = inngaaende + endring;
        if (iBanksaldo(k.nummer)) n.bankSaldo += utgaaende;
        if (k.nummer == regler::KUNDEFORDRINGER) n.kundefordringer += utgaaende;
        if (erInntektskonto(k.nummer)) n.omsetning -= utgaaende;
        if (erKostnadskonto(k.nummer)) n.kostnaderYTD += endring;
    }
    return n;
}

}  // namespace brakvo::saldo
