#include "domain/faktura/FakturaSkjema.h"

#include <algorithm>

#include "data/KontoDb.h"
#include "domain/faktura/FakturaBokforing.h"
#include "regler/Fakturalinje.h"

namespace brakvo {

namespace {

regler::Linjegrunnlag grunnlag(const data::Fakturalinje& l) {
    return {l.antall, l.prisPerEnhet, l.rabattProsent, l.mvaSats};
}

data::Konto kreverKonto(data::KontoDb& kontoer, int nummer, const char* navn) {
    auto konto = kontoer.finn(nummer);
    if (!konto)
        throw FakturaBokforingFeil("Mangler konto " + std::to_string(nummer) + " (" + navn +
                                       "). Aktiver den i Kontoplan.",
                                   "mangler_konto", {{"konto", nummer}});
    return *konto;
}

}  // namespace

int inntektskontoForSats(const Desimal& sats) {
    if (sats == 25) return 3000;
    if (sats == 15) return 3100;
    if (sats == 12) return 3150;
    return 3200;
}

int utgaaendeMvaKontoForSats(const Desimal& sats) {
    if (sats == 25) return 2700;
    if (sats == 12) return 2702;
    return 2701;
}

Desimal fakturaTotal(const std::vector<data::Fakturalinje>& linjer) {
    std::vector<regler::Linjegrunnlag> g;
    g.reserve(linjer.size());
    for (const auto& l : linjer) g.push_back(grunnlag(l));
    return regler::fakturaSummer(g).totalsum;
}

std::vector<Satsgruppe> grupperPerSats(const std::vector<data::Fakturalinje>& linjer) {
    std::vector<Satsgruppe> grupper;
    for (const auto& l : linjer) {
        const auto g = grunnlag(l);
        auto it = std::find_if(grupper.begin(), grupper.end(), [&](const Satsgruppe& s) { return s.sats == l.mvaSats; });
        if (it == grupper.end()) it = grupper.insert(grupper.end(), {l.mvaSats, Desimal(), Desimal()});
        it->netto += regler::beloepEksMva(g);
        it->mva += regler::mvaBeloep(g);
    }
    return grupper;
}

Fakturaskjema lagFakturaskjema(data::KontoDb& kontoer, const std::vector<data::Fakturalinje>& linjer) {
    Fakturaskjema skjema;
    const auto grupper = grupperPerSats(linjer);
    for (const auto& g : grupper) skjema.total += g.netto + g.mva;
    // Every revenue account first, then the VAT accounts: the order in which a missing one is named.
    for (const auto& g : grupper)
        if (!g.netto.erNull())
            skjema.inntekt.push_back({kreverKonto(kontoer, inntektskontoForSats(g.sats), "Salgsinntekt"), g.netto, g.sats});
    for (const auto& g : grupper)
        if (!g.mva.erNull() && g.sats.erPositiv())
            skjema.mva.push_back(
                {kreverKonto(kontoer, utgaaendeMvaKontoForSats(g.sats), "Utgående MVA"), g.mva, g.sats});
    return skjema;
}

}  // namespace brakvo
