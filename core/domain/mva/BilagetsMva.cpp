/*
 * Works out a voucher's VAT twice in one pass over its lines, once from the VAT codes and once
 * from the VAT accounts, and compares the two. A line may count on both sides, on one or on
 * neither. avviksmelding only words a result that bilagetsMva has already judged.
 */
#include "domain/mva/BilagetsMva.h"

#include "grunn/Tekstformat.h"
#include "regler/MvaKontoer.h"
#include "regler/mva/MvaKoder.h"

namespace brakvo::mva {

namespace {
const grunn::Desimal kAvviksgrense = grunn::Desimal::fraTekst("0.10");
}  // namespace

BilagetsMva bilagetsMva(std::span<const MvaGrunnlagslinje> linjer) {
    BilagetsMva m;
    for (const MvaGrunnlagslinje& l : linjer) {
        // The return's rule: base × rate per code, output positive and input a deduction.
        if (const auto kode = finnMvaKode(l.mvaKode)) {
            const bool inngaaende = kode->retning == Retning::Inngaaende;
            const grunn::Desimal grunnlag = inngaaende ? l.debet - l.kredit : l.kredit - l.debet;
            // With a rate of 0.25, a sale of 1000 in credit adds 250 and a purchase of 400 in
            // debit takes off 100, leaving 150 to pay.
            m.kodet += inngaaende ? -(grunnlag * kode->sats) : grunnlag * kode->sats;
        }
        // The screen's rule: what the VAT accounts hold.
        if (!l.kontoNr) continue;
        const int nr = static_cast<int>(*l.kontoNr);
        if (regler::erUtgaaendeMvaKonto(nr)) m.postert += l.kredit - l.debet;
        if (regler::erInngaaendeMvaKonto(nr)) m.postert -= l.debet - l.kredit;
    }
    m.differanse = (m.postert - m.kodet).avrund(2);
    // Judged on the rounded difference and in both directions: 0.09 passes, while 0.10 and -0.10
    // are both reported.
    m.avviker = m.differanse.abs() >= kAvviksgrense;
    return m;
}

std::optional<std::string> avviksmelding(const BilagetsMva& m) {
    if (!m.avviker) return std::nullopt;
    return "MVA-kodene på linjene gir " + grunn::kroner(m.kodet.avrund(2)) + " i MVA, MVA-kontoene " +
           grunn::kroner(m.postert.avrund(2)) + " (differanse " + grunn::kroner(m.differanse) +
           "). MVA-meldingen og MVA-kontoene vil ikke stemme for dette bilaget.";
}

}  // namespace brakvo::mva
