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
        if (k.nummer >= 1900 && k.nummer <= 1929) n.bankSaldo += utgaaende;
        if (k.nummer == regler::KUNDEFORDRINGER) n.kundefordringer += utgaaende;
        if (k.nummer >= regler::SALGSINNTEKT_HOY && k.nummer <= regler::SISTE_INNTEKTSKONTO) n.omsetning -= utgaaende;
        if (k.nummer >= 4000 && k.nummer <= 7999) n.kostnaderYTD += endring;
    }
    return n;
}

}  // namespace brakvo::saldo
