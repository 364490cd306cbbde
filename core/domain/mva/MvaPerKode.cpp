/*
 * Selects the vouchers that belong to a term and sums their coded lines per standard code.
 * terminensBilag decides which vouchers count, and mvaPerKode and its callers share that choice.
 * VAT is computed as basis times the code's rate, not read from the VAT accounts, which is why the
 * two can be reconciled.
 */
#include <algorithm>
#include <map>
#include <set>

#include "domain/mva/MvaMelding.h"
#include "domain/mva/TerminensBilag.h"
#include "regler/mva/MvaKoder.h"
#include "regler/mva/Terminer.h"

namespace brakvo::mva {

std::set<std::int64_t> terminensBilag(int aar, int termin, const std::vector<data::Bilag>& bilag) {
    const TerminPeriode p = terminPeriode(aar, termin);
    std::set<std::int64_t> ider;
    for (const data::Bilag& b : bilag)
        if (b.postert && !b.slettetTidspunkt && b.dato >= p.start && b.dato <= p.slutt) ider.insert(b.id);
    return ider;
}

MvaPerKode mvaPerKode(int aar, int termin, const std::vector<data::Bilag>& bilag,
                      const std::vector<data::Bilagslinje>& linjer) {
    const std::set<std::int64_t> ider = terminensBilag(aar, termin, bilag);

    // Totals keyed by the standard code, so the lines come out in its text order ("1" < "11" < "13" < "3").
    std::map<std::string, BeregnetMvaLinje> perKode;
    std::set<std::int64_t> ukjente;
    for (const data::Bilagslinje& l : linjer) {
        if (l.mvaKode == 0 || !ider.contains(l.bilagId)) continue;
        const auto kode = finnMvaKode(l.mvaKode);
        if (!kode) {
            // Noted before the zero test below, so an unknown code is reported even when its line
            // nets to zero.
            ukjente.insert(l.mvaKode);
            continue;
        }
        const bool inngaaende = kode->retning == Retning::Inngaaende;
        // At 25 %, a sale with credit 1000 gives basis 1000 and VAT 250; a purchase with debit 400
        // gives basis 400 and VAT −100. A reversed line flips both signs.
        const grunn::Desimal grunnlag = inngaaende ? l.debet - l.kredit : l.kredit - l.debet;
        if (grunnlag.erNull()) continue;
        const grunn::Desimal mva = grunnlag * kode->sats;
        auto [it, ny] = perKode.try_emplace(kode->standardTaxCode);
        // Codes that share a standard code add up in one line, which keeps the name, direction and
        // rate of the first one met.
        if (ny) it->second = {kode->standardTaxCode, kode->navn, 0, 0, kode->retning, kode->sats};
        it->second.grunnlag += grunnlag;
        it->second.merverdiavgift += inngaaende ? -mva : mva;
    }

    MvaPerKode svar;
    for (auto& [_, linje] : perKode) svar.linjer.push_back(std::move(linje));
    svar.ukjenteMvaKoder.assign(ukjente.begin(), ukjente.end());
    return svar;
}

}  // namespace brakvo::mva
