/*
 * Turns finished report figures into the rows the reports screen is sent; both views build their
 * account row through saldorad, and the only figure worked out here is the trial balance's
 * difference.
 */
#include "domain/rapporter/Rapportvisning.h"

#include "regler/Kontoklasser.h"

namespace brakvo::rapporter {

Saldorad saldorad(const saldo::KontoSaldo& s) {
    return {s.konto.id,
            s.konto.nummer,
            s.konto.navn,
            regler::klasseNavn(regler::kontoklasse(s.konto.nummer)),
            {s.inngaaendeBalanse, s.sumDebet, s.sumKredit, s.utgaaendeBalanse}};
}

SaldobalanseVisning saldobalanseVisning(const Saldobalanse& sb) {
    // The difference is kept exact, so it can read 0.01 while debetLikKredit is true: that check
    // lets 0.01 pass.
    SaldobalanseVisning v{
        {}, {sb.inngaaende, sb.debet, sb.kredit, sb.utgaaende}, sb.debetLikKredit, sb.debet - sb.kredit};
    v.saldoer.reserve(sb.saldoer.size());
    for (const auto& s : sb.saldoer) v.saldoer.push_back(saldorad(s));
    return v;
}

HovedbokVisning hovedbokVisning(saldo::HovedbokSide side) {
    HovedbokVisning v{saldorad(side.saldo), side.antallLinjer, side.fra, {}};
    v.linjer.reserve(side.poster.size());
    // Taken by non-const reference, since moving from a const post would quietly copy its texts.
    for (auto& p : side.poster)
        v.linjer.push_back({std::move(p.bilagNr), std::move(p.dato), std::move(p.beskrivelse),
                            std::move(p.spesifikasjon), saldo::oreTekst(p.debet), saldo::oreTekst(p.kredit),
                            saldo::oreTekst(p.saldo)});
    return v;
}

}  // namespace brakvo::rapporter
