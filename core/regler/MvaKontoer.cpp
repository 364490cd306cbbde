#include "regler/MvaKontoer.h"

namespace brakvo::regler {

std::optional<int> inngaaendeMvaKonto(const Desimal& sats) {
    if (sats == 25) return 2710;
    if (sats == 15) return 2711;
    if (sats == 12) return 2712;
    return std::nullopt;
}

MvaOppgjor beregnMvaOppgjor(std::span<const KontoSum> kontoer) {
    MvaOppgjor o;
    auto leggTil = [](std::vector<MvaOppgjorLinje>& liste, Desimal& sum, const KontoSum& k, Desimal saldo) {
        if (saldo.erNull()) return;
        sum += saldo;
        liste.push_back({k.kontoNr, k.kontoNavn, std::move(saldo)});
    };
    for (const KontoSum& k : kontoer) {
        if (erUtgaaendeMvaKonto(k.kontoNr)) leggTil(o.utgaende, o.sumUtgaende, k, k.sumKredit - k.sumDebet);
        else if (erInngaaendeMvaKonto(k.kontoNr)) leggTil(o.inngaende, o.sumInngaende, k, k.sumDebet - k.sumKredit);
    }
    o.aaBetale = o.sumUtgaende - o.sumInngaende;
    return o;
}

}  // namespace brakvo::regler
