/*
 * Flattens an invoice, its lines, the firm and the optional customer and appearance settings into
 * the input the PDF writer takes. An absent customer or configuration leaves its part of the
 * result unset.
 */
#include "domain/faktura/Fakturagrunnlag.h"

#include "data/Kreditnota.h"
#include "formats/saft/Landkoder.h"
#include "grunn/Tekst.h"

namespace brakvo::faktura {

pdf::FakturaPdfInndata pdfInndata(const Fakturagrunnlag& g) {
    pdf::FakturaPdfInndata inn;
    const auto& f = g.faktura;
    // The braces fill the members by position, so two neighbouring texts swapped here would still
    // compile and print in each other's place.
    inn.faktura = {f.nummer,        f.fakturadato,    f.forfallsdato,
                   f.vaarReferanse, f.deresReferanse, f.kid,
                   f.notat,         f.reverseCharge,  data::kreditnotaOriginal(f.internNotat)};
    for (const auto& l : g.linjer)
        inn.linjer.push_back({l.beskrivelse, l.antall, l.enhet, l.prisPerEnhet, l.mvaSats, l.rabattProsent});
    const auto& s = g.firma;
    inn.firma = {s.navn,    s.organisasjonsnummer, s.adresse,      s.postnummer, s.poststed, s.epost,
                 s.telefon, s.bankkonto,           s.mvaRegistrert};
    if (g.kunde) {
        const auto& k = *g.kunde;
        // A customer abroad gets the country under the address; one at home (or with none) does not.
        const std::string land = grunn::trimmet(k.land);
        // Blank text or code "NO" gives an empty country; otherwise the trimmed text is printed as
        // it was entered.
        const bool iNorge = land.empty() || saft::landkode(land) == "NO";
        inn.kunde = pdf::PdfMottaker{k.navn,     k.kontaktperson,       k.adresse,         k.postnummer,
                                     k.poststed, k.organisasjonsnummer, iNorge ? "" : land};
    }
    if (g.konfig) {
        const auto& c = *g.konfig;
        inn.konfig = pdf::PdfUtseende{c.logoData, c.primaerfargeHex, c.fakturaHeaderTekst, c.fakturaFooterTekst,
                                      c.betalingsbetingelser};
    }
    return inn;
}

}  // namespace brakvo::faktura
