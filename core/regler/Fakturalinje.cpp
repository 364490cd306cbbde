/*
 * Turns quantity, price, discount and VAT rate into a line's net, VAT and gross, and adds these up
 * for an invoice. Data runs from linjesum, unrounded, through beloepEksMva to mvaBeloep, which
 * starts from the rounded net. The amount functions do not call the validity checks, so a caller
 * that needs those runs them itself.
 */
#include "regler/Fakturalinje.h"

#include "grunn/Tekst.h"

namespace brakvo::regler {

using grunn::Desimal;

Desimal linjesum(const Linjegrunnlag& l) {
    const Desimal brutto = l.antall * l.prisPerEnhet;
    return brutto - brutto * l.rabattProsent / 100;
}

Desimal beloepEksMva(const Linjegrunnlag& l) { return linjesum(l).avrund(2); }

void kontrollerLinjebeloep(const Linjegrunnlag& l, std::size_t nummer) {
    const std::string linje = "Linje " + std::to_string(nummer);
    // Comparing the price with itself rounded to four decimals reveals any further ones: 1.23456
    // differs from 1.2346 and is refused.
    if (!grunn::innenforBeloepsgrense(l.prisPerEnhet) || l.prisPerEnhet != l.prisPerEnhet.avrund(4))
        grunn::avvisVerdi(
            "prisPerEnhet",
            linje + " pris per enhet må være under " + grunn::maksBeloep().tekst() + " kr med høyst fire desimaler.",
            l.prisPerEnhet.tekst());
    // Two factors inside the bound can still have a product outside it, so the product is tested
    // too, before any discount.
    const Desimal sum = l.antall * l.prisPerEnhet;
    if (!grunn::innenforBeloepsgrense(sum))
        grunn::avvisVerdi("antall", linje + " antall × pris er utenfor gyldig område.", sum.tekst());
}

// Example: 3 × 99.99 less 10 % is 269.973, so the net is 269.97; 25 % of that is 67.4925, so the
// VAT is 67.49 and the gross 337.46.
Desimal mvaBeloep(const Linjegrunnlag& l) { return (beloepEksMva(l) * l.mvaSats / 100).avrund(2); }

Desimal beloepInkMva(const Linjegrunnlag& l) { return beloepEksMva(l) + mvaBeloep(l); }

void FakturaSummer::leggTil(const Linjegrunnlag& l) {
    const Desimal netto = beloepEksMva(l), mva = mvaBeloep(l);
    sumEksMva += netto;
    sumMva += mva;
    totalsum += netto + mva;
}

bool erGyldigLinje(std::string_view beskrivelse, const std::optional<Desimal>& prisPerEnhet) {
    return prisPerEnhet && prisPerEnhet->erPositiv() && !grunn::trimmet(beskrivelse).empty();
}

bool erLinjeSomLagres(std::string_view beskrivelse, const std::optional<Desimal>& prisPerEnhet) {
    return prisPerEnhet && !prisPerEnhet->erNull() && !grunn::trimmet(beskrivelse).empty();
}

Fakturautregning regnUtFaktura(const std::vector<Linjegrunnlag>& linjer) {
    Fakturautregning ut;
    for (const Linjegrunnlag& l : linjer) {
        const Desimal netto = beloepEksMva(l), mva = mvaBeloep(l);
        ut.linjer.push_back({netto, mva, netto + mva});
    }
    ut.summer = fakturaSummer(linjer);
    return ut;
}

}  // namespace brakvo::regler
