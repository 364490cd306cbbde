/*
 * Backs the quote editor: it fills the opening form, sums the lines while they are typed, and
 * saves. Sums and save hand the draft lines to the invoice editor's helpers with the same flag, so
 * both follow that module's reading of an empty field. A save first trims the texts and filters
 * the lines, then either creates a quote or replaces an existing one inside a transaction.
 */
#include "domain/tilbud/TilbudRedigering.h"

#include "data/KundeDb.h"
#include "data/ProsjektDb.h"
#include "data/TilbudDb.h"
#include "db/Db.h"
#include "grunn/Tekst.h"
#include "regler/Tilbudstatus.h"

namespace brakvo::tilbud {

Tilbudsaapning aapne(db::Tilkobling& db, const grunn::Klokke& klokke) {
    Tilbudsaapning a;
    a.kunder = data::KundeDb(db, klokke).alle();
    a.prosjekter = data::ProsjektDb(db, klokke).aktive();
    a.nesteTilbudsnummer = data::TilbudDb(db, klokke).nesteTilbudsnummer();
    const grunn::Dato iDag = klokke.iDag();
    a.iDag = iDag.tekst();
    a.gyldigTil = iDag.leggTilDager(kGyldigDager).tekst();
    a.standardMvaSats = faktura::standardMvaSats(db);
    return a;
}

Heltallssummer beregn(const std::vector<faktura::Utkastlinje>& linjer) {
    return heleKroner(faktura::utkastsummer(linjer, false));
}

namespace {

std::vector<data::Tilbudslinje> lagredeLinjer(const std::vector<faktura::Utkastlinje>& linjer) {
    std::vector<data::Tilbudslinje> ut;
    for (const auto& l : linjer) {
        // Lines that fail the rule are dropped silently, and the rest are still saved.
        if (!regler::erGyldigLinje(l.beskrivelse, l.prisPerEnhet)) continue;
        auto t = faktura::lagretLinje<data::Tilbudslinje>(l, false);
        if (grunn::trimmet(t.enhet).empty()) t.enhet = "stk";
        // Numbered by the lines kept so far: if the second of three is dropped, the others get 0
        // and 1, without a gap.
        t.sortering = static_cast<std::int64_t>(ut.size());
        ut.push_back(std::move(t));
    }
    return ut;
}

}  // namespace

LagretTilbud lagre(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l) {
    using regler::Tilbudstatus;
    data::Tilbud t;
    // A missing customer travels on as 0; it is not refused at this point.
    t.kundeId = l.kundeId.value_or(0);
    t.prosjektId = l.prosjektId;
    t.tittel = grunn::trimmet(l.tittel);
    t.beskrivelse = grunn::trimmet(l.beskrivelse);
    t.dato = l.dato;
    t.gyldigTil = l.gyldigTil;
    t.notat = grunn::trimmet(l.notat);
    const auto linjer = lagredeLinjer(l.linjer);

    data::TilbudDb repo(db, klokke);
    data::Opprettet ut;
    if (!l.tilbudId) {
        t.settStatus(l.markerSendt ? Tilbudstatus::Sendt : Tilbudstatus::Kladd);
        ut = repo.opprett(t, linjer);
    } else {
        // The present status is read inside the replacement's transaction.
        db::Transaksjon tx(db);
        const auto gammelt = repo.hent(*l.tilbudId);
        // The stored status text is copied as it stands, so an edit does not reset it. When no
        // quote was found, the status set below has no effect, because erstatt refuses.
        if (gammelt && !l.markerSendt)
            t.status = gammelt->status;
        else
            t.settStatus(Tilbudstatus::Sendt);
        ut = repo.erstatt(*l.tilbudId, t, linjer);  // refuses a missing or converted quote
        tx.commit();
    }
    return {ut.id, ut.nummer};
}

}  // namespace brakvo::tilbud
