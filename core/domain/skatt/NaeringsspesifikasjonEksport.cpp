/*
 * Runs one chain from the identity number to a draft: read the books, build the document, write
 * its text, check both. Saving goes through the same chain and adds a refusal and the file write,
 * so what is stored comes from the books as they stand at that moment rather than from an earlier
 * preview.
 */
#include "domain/skatt/NaeringsspesifikasjonEksport.h"

#include <algorithm>

#include "domain/saldo/Saldoberegner.h"
#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "formats/naeringsspesifikasjon/NaeringsspesifikasjonXml.h"
#include "grunn/AtomiskSkriving.h"
#include "regler/Foedselsnummer.h"

namespace brakvo::skatt {

Naeringsspesifikasjonsutkast forhaandsvisNaeringsspesifikasjon(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                                               const std::string& foedselsnummer) {
    // Refused before any read of the books, so a mistyped number costs nothing.
    if (auto feil = regler::foedselsnummerFeil(foedselsnummer))
        throw grunn::BrakvoFeil(*feil, "ugyldig_foedselsnummer");
    const Skattemeldingsdata data = hentSkattemeldingData(db, klokke, aar);

    Naeringsspesifikasjonsutkast u;
    if (!data.firma.organisasjonsnummer.empty()) u.organisasjonsnummer = data.firma.organisasjonsnummer;
    Byggevalg valg;
    valg.foedselsnummerInnehaver = foedselsnummer;
    u.bygg = byggNaeringsspesifikasjon(data, valg);
    // For a year without a namespace the text stays unset; the validation still runs and reports
    // the year, and saving is refused.
    if (naeringsspesifikasjon::navneromForAar(aar))
        u.xml = naeringsspesifikasjon::naeringsspesifikasjonTilXml(u.bygg.naeringsspesifikasjon);
    u.validering = validerNaeringsspesifikasjon(u.bygg.naeringsspesifikasjon, u.xml);
    // The file opens the year where last year closed; an opening balance typed otherwise is said.
    for (const auto& avvik : saldo::Saldoberegner(db, klokke).ibAvvik(aar))
        u.validering.feil.push_back({"balanseregnskap", saldo::ibAvvikTekst(avvik, aar), "advarsel"});
    u.filnavn = naeringsspesifikasjon::naeringsspesifikasjonFilnavn(aar);
    return u;
}

Naeringsspesifikasjonsutkast lagreNaeringsspesifikasjon(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                                        const std::string& foedselsnummer,
                                                        const std::filesystem::path& sti) {
    Naeringsspesifikasjonsutkast u = forhaandsvisNaeringsspesifikasjon(db, klokke, aar, foedselsnummer);
    // Warnings do not block saving; the first finding marked "feil" does, and its message goes
    // into the refusal.
    const auto feil = std::find_if(u.validering.feil.begin(), u.validering.feil.end(),
                                   [](const Valideringsfunn& f) { return f.alvorlighet == "feil"; });
    if (feil != u.validering.feil.end() || !u.xml)
        throw grunn::BrakvoFeil(
            "Næringsspesifikasjonen har feil og kan ikke lagres: " +
                (feil != u.validering.feil.end() ? feil->melding : naeringsspesifikasjon::ustottetInntektsaar(aar)),
            "ugyldig_naeringsspesifikasjon");
    // The text written is the one just checked, and it is also returned in the draft.
    grunn::skrivFilAtomisk(sti, *u.xml);
    return u;
}

}  // namespace brakvo::skatt
