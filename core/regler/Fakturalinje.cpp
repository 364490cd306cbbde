#include "regler/Fakturalinje.h"

namespace brakvo::regler {

Desimal beloepEksMva(const Linjegrunnlag& l) {
    const Desimal brutto = l.antall * l.prisPerEnhet;
    const Desimal rabatt = brutto * l.rabattProsent / 100;
    return (brutto - rabatt).avrund(2);
}

Desimal mvaBeloep(const Linjegrunnlag& l) { return (beloepEksMva(l) * l.mvaSats / 100).avrund(2); }

Desimal beloepInkMva(const Linjegrunnlag& l) { return beloepEksMva(l) + mvaBeloep(l); }

FakturaSummer fakturaSummer(std::span<const Linjegrunnlag> linjer) {
    FakturaSummer s;
    for (const Linjegrunnlag& l : linjer) {
        s.sumEksMva += beloepEksMva(l);
        s.sumMva += mvaBeloep(l);
    }
    s.totalsum = s.sumEksMva + s.sumMva;
    return s;
}

}  // namespace brakvo::regler
