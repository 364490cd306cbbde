#include "domain/mva/MvaEksport.h"

#include "data/BilagDb.h"
#include "data/FirmaDb.h"
#include "formats/mva/MvaMeldingXml.h"
#include "grunn/AtomiskSkriving.h"
#include "regler/mva/Terminer.h"

namespace brakvo::mva {

AaretsBilag lesAaretsBilag(db::Tilkobling& db, const grunn::Klokke& klokke, int aar) {
    data::BilagDb bilagDb(db, klokke);
    AaretsBilag ut{bilagDb.iAar(aar), {}};
    const data::LinjerPerBilag perBilag = bilagDb.linjerPerBilag(aar);
    for (const data::Bilag& b : ut.bilag)
        if (auto it = perBilag.find(b.id); it != perBilag.end()) {
            // The return counts posted lines only, and only lines that read whole.
            if (b.postert)
                for (const auto& l : it->second) data::avvisSkadet(l.skade, "Kan ikke lage MVA-meldingen");
            ut.linjer.insert(ut.linjer.end(), it->second.begin(), it->second.end());
        }
    return ut;
}

MvaEksport forberedMvaEksport(db::Tilkobling& db, const grunn::Klokke& klokke, int aar, int termin) {
    const Termin t = terminAv(aar, termin);

    // Phase 1 — the company and its organisation number.
    const auto firma = data::FirmaDb(db).hent();
    if (!firma) throw grunn::BrakvoFeil("Firma er ikke satt opp. Gå til Innstillinger først.", "mangler_firma");
    const std::string& orgnr = firma->organisasjonsnummer;

    // Phase 2 — the accounting year's vouchers outside the trash, their lines voucher by voucher.
    const AaretsBilag aaret = lesAaretsBilag(db, klokke, aar);

    // Phase 3 — the return; a term without coded lines has nothing to report.
    MvaEksport e;
    e.bygg = byggMvaMelding(orgnr, aar, termin, aaret.bilag, aaret.linjer, BRAKVO_VERSION, klokke.naa());
    if (e.bygg.antallLinjer == 0)
        throw grunn::BrakvoFeil(
            "Ingen MVA-linjer funnet for " + t.navn + ". Sjekk at bilagene er postert og har riktig MVA-kode.",
            "ingen_mva_linjer");
    e.terminNavn = t.navn;
    e.filnavn = mvaMeldingFilnavn(orgnr, aar, termin);
    e.xml = mvaMeldingTilXml(e.bygg.melding);
    return e;
}

MvaEksport lagreMvaMelding(db::Tilkobling& db, const grunn::Klokke& klokke, int aar, int termin,
                           const std::filesystem::path& sti) {
    MvaEksport e = forberedMvaEksport(db, klokke, aar, termin);
    grunn::skrivFilAtomisk(sti, e.xml);
    return e;
}

}  // namespace brakvo::mva
