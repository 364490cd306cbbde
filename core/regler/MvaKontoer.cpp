/*
 * Links VAT rates and codes to the chart's accounts and settles VAT from account sums. Rates are
 * compared as percentages here, while the code table holds fractions, and mvaKontoForKode converts
 * between them.
 */
#include "regler/MvaKontoer.h"

#include "regler/mva/MvaKoder.h"

namespace brakvo::regler {

using grunn::Desimal;

std::optional<int> inngaaendeMvaKonto(const Desimal& sats) {
    if (sats == 25) return INNGAAENDE_MVA_HOY;
    if (sats == 15) return INNGAAENDE_MVA_MIDDELS;
    if (sats == 12) return INNGAAENDE_MVA_LAV;
    return std::nullopt;
}

std::optional<int> inngaaendeMvaKode(const Desimal& sats) {
    if (sats == 25) return 1;
    if (sats == 15) return 11;
    if (sats == 12) return 12;
    return std::nullopt;
}

std::optional<int> mvaKontoForKode(std::int64_t mvaKode) {
    const auto kode = mva::finnMvaKode(mvaKode);
    // Stops codes at 0 %, since utgaaendeMvaKontoForSats would otherwise answer 2701 for them.
    if (!kode || !kode->sats.erPositiv()) return std::nullopt;
    // The table's 0.25 becomes 25, the form the account lookups compare with.
    const Desimal prosent = kode->sats * 100;
    if (kode->retning == mva::Retning::Inngaaende) return inngaaendeMvaKonto(prosent);
    return utgaaendeMvaKontoForSats(prosent);
}

int utgaaendeMvaKontoForSats(const Desimal& sats) {
    if (sats == 25) return UTGAAENDE_MVA_HOY;
    if (sats == 12) return UTGAAENDE_MVA_LAV;
    return UTGAAENDE_MVA_MIDDELS;
}

int inntektskontoForSats(const Desimal& sats) {
    if (sats == 25) return SALGSINNTEKT_HOY;
    if (sats == 15) return SALGSINNTEKT_MIDDELS;
    if (sats == 12) return SALGSINNTEKT_LAV;
    return SALGSINNTEKT_UTENFOR;
}

MvaOppgjor beregnMvaOppgjor(std::span<const KontoSum> kontoer) {
    MvaOppgjor o;
    auto leggTil = [](std::vector<MvaOppgjorLinje>& liste, Desimal& sum, const KontoSum& k, Desimal saldo) {
        if (saldo.erNull()) return;
        // The balance is added before it is moved into the line, after which it may no longer be
        // read.
        sum += saldo;
        liste.push_back({k.kontoNr, k.kontoNavn, std::move(saldo)});
    };
    for (const KontoSum& k : kontoer) {
        if (erUtgaaendeMvaKonto(k.kontoNr))
            leggTil(o.utgaende, o.sumUtgaende, k, k.sumKredit - k.sumDebet);
        else if (erInngaaendeMvaKonto(k.kontoNr))
            leggTil(o.inngaende, o.sumInngaende, k, k.sumDebet - k.sumKredit);
    }
    // Output VAT of 2500 and input VAT of 1000 leave 1500 to pay; with the two swapped the result
    // is −1500.
    o.aaBetale = o.sumUtgaende - o.sumInngaende;
    return o;
}

}  // namespace brakvo::regler
