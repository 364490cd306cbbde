/*
 * Sums the invoice lines per VAT rate into a total, revenue postings and VAT postings, reading
 * accounts but writing nothing, so a missing account stops the work before any voucher exists.
 */
#include "domain/faktura/FakturaSkjema.h"

#include <algorithm>

#include "data/KontoDb.h"
#include "domain/faktura/FakturaBokforing.h"
#include "regler/Fakturalinje.h"
#include "regler/MvaKontoer.h"

namespace brakvo::faktura {

namespace {

// Turns a missing account into an error that names its number and purpose.
data::Konto kreverKonto(data::KontoDb& kontoer, int nummer, const char* navn) {
    auto konto = kontoer.finn(nummer);
    if (!konto)
        throw FakturaBokforingFeil(
            "Mangler konto " + std::to_string(nummer) + " (" + navn + "). Aktiver den i Kontoplan.", "mangler_konto",
            {{"konto", nummer}});
    return *konto;
}

}  // namespace

Fakturaskjema lagFakturaskjema(data::KontoDb& kontoer, const std::vector<data::Fakturalinje>& linjer) {
    Fakturaskjema skjema;
    const auto grupper = regler::satsgrupper(linjer);
    // The total covers every group, also those that get no posting below: 1000 net at 25 % adds
    // 1250.
    for (const auto& g : grupper) skjema.total += g.netto + g.mva;
    // Every revenue account first, then the VAT accounts: the order in which a missing one is named.
    for (const auto& g : grupper)
        if (!g.netto.erNull())
            skjema.inntekt.push_back(
                {kreverKonto(kontoer, regler::inntektskontoForSats(g.sats), "Salgsinntekt"), g.netto, g.sats});
    for (const auto& g : grupper)
        if (!g.mva.erNull() && g.sats.erPositiv())
            skjema.mva.push_back(
                {kreverKonto(kontoer, regler::utgaaendeMvaKontoForSats(g.sats), "Utgående MVA"), g.mva, g.sats});
    return skjema;
}

}  // namespace brakvo::faktura
