#include "domain/periodisk/FastKostnadBokforing.h"

#include "data/FastKostnadDb.h"
#include "data/KontoDb.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/bilag/Filnavn.h"
#include "domain/bilag/Vedleggstjeneste.h"
#include "domain/periodisk/FasteKostnader.h"
#include "domain/periodisk/Regnskapsstart.h"
#include "grunn/Klokke.h"
#include "grunn/Tekstformat.h"
#include "regler/Forfall.h"
#include "regler/MvaKontoer.h"

namespace brakvo::periodisk {

namespace {
data::Konto kreverKonto(data::KontoDb& kontoer, std::int64_t nummer) {
    auto konto = kontoer.finn(nummer);
    if (!konto)
        throw grunn::BrakvoFeil("Mangler konto " + std::to_string(nummer), "mangler_konto", {{"konto", nummer}});
    return *konto;
}

// A rate written past the editor (by the connector or an older version) has no VAT account and no
// code: posting it would file VAT the books do not hold.
grunn::BrakvoFeil ukjentSats(const data::FastKostnad& k) {
    return grunn::BrakvoFeil("«" + k.navn + "» har MVA-sats " + k.mvaSats.tekst() +
                                 " %, som ikke kan bokføres. Velg 0, 12, 15 eller 25 % i kostnaden.",
                             "ukjent_mva_sats", {{"id", k.id}});
}

std::string bilagstekst(const data::FastKostnad& k) {
    return k.leverandor.empty() ? k.navn : k.navn + " (" + k.leverandor + ")";
}

// Posts every due period of one cost, each on its due date; none when another run got there first.
int bokforEn(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t id, const std::string& forfall,
             const grunn::Dato& iDag) {
    db::Transaksjon tx(db);
    data::FastKostnadDb kostnader(db, klokke);
    data::KontoDb kontoer(db);

    // Phase 1 — read again inside the write: the periods may have been posted since the list was read.
    const auto k = kostnader.finn(id);
    if (!k || !erForfalt(*k, iDag) || k->nesteForfall != forfall) return 0;
    data::avvisSkadet(k->skade);
    data::FastKostnadDb::kontroller(*k);  // another program may have written it

    // Phase 2 — the rate and every account before anything is written (the cost account first).
    if (!kjentMvaSats(k->mvaSats)) throw ukjentSats(*k);
    const data::Konto kostnadskonto = kreverKonto(kontoer, k->kontoNr);
    const data::Konto motkonto = kreverKonto(kontoer, k->motkontoNr);
    const bool medMva = k->mvaSats.erPositiv();
    const std::optional<data::Konto> mvaKonto =
        medMva ? std::optional(kreverKonto(kontoer, *regler::inngaaendeMvaKonto(k->mvaSats))) : std::nullopt;
    // The cost line's VAT code follows the rate, so the VAT return's basis matches the VAT posted.
    const std::int64_t mvaKode = medMva ? *regler::inngaaendeMvaKode(k->mvaSats) : 0;
    const bool medKvittering =
        k->standardKvitteringData && !k->standardKvitteringData->empty() && !k->standardKvitteringFilnavn.empty();
    const std::string mime = k->standardKvitteringMime.empty() ? bilag::mimeTypeForFilnavn(k->standardKvitteringFilnavn)
                                                               : k->standardKvitteringMime;

    // Phase 3 — each due period its voucher on its due date, in that date's year, with the
    // standard receipt; then the due date after the last of them, all in the same transaction.
    const std::vector<grunn::Dato> datoer = forfalteDatoer(*k, iDag);
    for (const grunn::Dato& dato : datoer) {
        bilag::BilagBygger bilag(dato, bilagstekst(*k));
        bilag.debet(kostnadskonto.id, kostnadEksMva(*k), k->navn, mvaKode);
        if (mvaKonto) bilag.debet(mvaKonto->id, mvaAv(*k), "MVA " + k->mvaSats.tekst() + "%");
        bilag.kredit(motkonto.id, inklMva(*k), k->navn);
        const data::OpprettetBilag postert = bilag.poster(db, klokke);
        if (medKvittering)
            bilag::leggTilVedlegg(db, klokke, postert.id, k->standardKvitteringFilnavn, *k->standardKvitteringData,
                                  mime, "Standard-kvittering fra «" + k->navn + "»");
    }
    kostnader.settNesteForfall(id, regler::beregnNesteForfall(datoer.back(), k->frekvens).tekst());
    tx.commit();
    return static_cast<int>(datoer.size());
}
}  // namespace

Bokforingskjoring FastKostnadBokforing::bokforForfalteKostnader() {
    const grunn::Dato iDag = klokke_.iDag();
    Bokforingskjoring kjoring;
    for (const data::FastKostnad& k : data::FastKostnadDb(db_, klokke_).alle()) {
        if (!erForfalt(k, iDag)) continue;
        if (!kjentMvaSats(k.mvaSats)) {
            kjoring.feil.emplace_back(ukjentSats(k).what());
            continue;
        }
        // A due date stored before the books began (by the connector) is said and passed over.
        if (auto feil = foerRegnskapet(db_, klokke_, grunn::Dato::fraTekst(k.nesteForfall), "Neste forfall")) {
            kjoring.feil.push_back(k.navn + ": " + *feil);
            continue;
        }
        try {
            const int antall = bokforEn(db_, klokke_, k.id, k.nesteForfall, iDag);
            kjoring.antall += antall;
            kjoring.sum += inklMva(k) * antall;
        } catch (const std::exception& e) {
            kjoring.feil.emplace_back(e.what());
            kjoring.stoppet = true;
            break;
        }
    }
    kjoring.melding = "✓ Bokført " + grunn::antallAv(static_cast<std::size_t>(kjoring.antall), "kostnad", "kostnader");
    return kjoring;
}

}  // namespace brakvo::periodisk
