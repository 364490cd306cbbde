#include "receipts/Kvitteringstolk.h"

#include <algorithm>

#include "receipts/Beloep.h"
#include "receipts/Datofinner.h"
#include "receipts/Leverandorfinner.h"
#include "receipts/Tegn.h"
#include "receipts/Valutafinner.h"

namespace brakvo::receipts {

Tolkning tolkKvitteringTekst(std::string_view tekst, const grunn::Dato& iDagUtc, const LaertKonto& laertKonto) {
    const std::string f = foldet(tekst);
    Tolkning t;
    t.raTekst = std::string(tekst);

    // Phase 1 — each field on the whole text.
    const auto valuta = finnValuta(tekst, f);
    const auto total = finnTotalbeloep(f);
    t.dato = finnDato(f, iDagUtc);
    t.leverandor = finnLeverandor(tekst);

    // Phase 2 — a foreign total is not kroner, and its VAT is not ours to read.
    if (valuta && total) {
        t.valuta = Valutabeloep{valuta->kode, *total, valuta->funnetSom};
    } else {
        t.beloep = total;
        t.mva = finnMva(f, total);
    }
    if (t.beloep && t.mva) t.nettoBeloep = *t.beloep - t.mva->beloep;

    // Phase 3 — the account: what the owner used for this vendor before, else the rules.
    std::optional<std::int64_t> laert;
    if (t.leverandor && laertKonto) laert = laertKonto(*t.leverandor);
    t.kontoForslag = laert ? Kontoforslag{*laert, "Brukt for " + *t.leverandor + " tidligere", 100}
                           : foreslaaKonto(t.leverandor, std::string(tekst));
    if (t.kontoForslag.konfidens >= MIN_KONFIDENS_FORSLAG) t.forelaagteKonto = t.kontoForslag.kontoNummer;

    t.konfidens =
        std::min(100, (t.beloep || t.valuta ? 40 : 0) + (t.dato ? 25 : 0) + (t.leverandor ? 20 : 0) + (t.mva ? 15 : 0));
    return t;
}

}  // namespace brakvo::receipts
