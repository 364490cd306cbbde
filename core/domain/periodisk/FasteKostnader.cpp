/*
 * Works out what a recurring cost amounts to and when it falls due, and stores the owner's edits.
 * The amount and due-date functions only read the cost they are given, and both the overview here
 * and the posting run use them, so the screen and the vouchers show the same figures. The overview
 * builds its totals from each cost's periods due up to the clock's today. Saving finishes every
 * check of its own, including the receipt's, before it opens the transaction.
 */
#include "domain/periodisk/FasteKostnader.h"

#include "data/FastKostnadDb.h"
#include "db/Db.h"
#include "domain/bilag/Filnavn.h"
#include "domain/periodisk/Regnskapsstart.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Forfall.h"
#include "regler/MvaKontoer.h"

namespace brakvo::periodisk {

namespace {
// The field name travels with the error, so the caller can tell which input was refused.
grunn::BrakvoFeil ugyldig(const std::string& melding, const char* felt) {
    return grunn::BrakvoFeil(melding, "ugyldig_fast_kostnad", {{"felt", felt}});
}

// The last component of a picked path, either separator; "kvittering.pdf" when there is none.
std::string filnavnAv(const std::string& sti) {
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // kept. A path ending in a separator leaves nothing and gets the fallback name.
    const std::string navn = grunn::trimmet(sti.substr(sti.find_last_of("/\\") + 1));
    return navn.empty() ? "kvittering.pdf" : navn;
}

Kvitteringsendring sjekketKvittering(const Kvitteringsendring& k) {
    // No data means remove the receipt, so name and type are cleared with it; data of zero length
    // is an error instead.
    if (!k.data) return {std::nullopt, "", ""};
    if (k.data->empty()) throw ugyldig("Kvitteringsfilen er tom.", "standardKvittering");
    if (k.data->size() > kMaksKvittering)
        throw ugyldig("Kvitteringen er for stor (over 10 MB). Velg en mindre fil.", "standardKvittering");
    Kvitteringsendring ut;
    ut.data = k.data;
    ut.filnavn = bilag::trygtFilnavn(filnavnAv(k.filnavn));
    // A type given by the caller wins; otherwise it is derived from the cleaned file name, which
    // is why the name is set first.
    ut.mimeType = k.mimeType.empty() ? bilag::mimeTypeForFilnavn(ut.filnavn) : k.mimeType;
    return ut;
}
}  // namespace

grunn::Desimal mvaAv(const data::FastKostnad& k) { return (k.beloep * k.mvaSats / 100).avrund(2); }

grunn::Desimal inklMva(const data::FastKostnad& k) { return (k.beloep + k.beloep * k.mvaSats / 100).avrund(2); }

// Taken as a difference, not rounded by itself: 100.004 at 25 % gives VAT 25.00 and a total of
// 125.01, so the cost line is 100.01 and the two debits equal the credit.
grunn::Desimal kostnadEksMva(const data::FastKostnad& k) { return inklMva(k) - mvaAv(k); }

// The screen offers 0, 15 and 25; 12 has its account and code too.
bool kjentMvaSats(const grunn::Desimal& sats) { return sats.erNull() || regler::inngaaendeMvaKode(sats).has_value(); }

bool erForfalt(const data::FastKostnad& k, const grunn::Dato& iDag) {
    if (!k.aktiv) return false;
    const auto forfall = grunn::Dato::prov(k.nesteForfall);
    // Dates are compared as text, which relies on tekst() sorting in calendar order.
    return forfall && forfall->tekst() <= iDag.tekst();
}

std::vector<grunn::Dato> forfalteDatoer(const data::FastKostnad& k, const grunn::Dato& iDag) {
    std::vector<grunn::Dato> ut;
    if (!erForfalt(k, iDag)) return ut;
    // Each step counts from the date before it. Monthly from 15 January with today 20 March gives
    // 15 January, 15 February and 15 March.
    for (grunn::Dato d = grunn::Dato::fraTekst(k.nesteForfall); d.tekst() <= iDag.tekst();
         d = regler::beregnNesteForfall(d, k.frekvens))
        ut.push_back(d);
    return ut;
}

Kostnadsoversikt kostnadsoversikt(db::Tilkobling& db, const grunn::Klokke& klokke) {
    const grunn::Dato iDag = klokke.iDag();
    Kostnadsoversikt o;
    for (data::FastKostnad& k : data::FastKostnadDb(db, klokke).alle()) {
        Kostnadsvisning v;
        v.kvitteringStorrelse =
            k.standardKvitteringData ? static_cast<std::int64_t>(k.standardKvitteringData->size()) : 0;
        v.frekvensNavn = regler::FrekvensVisning(k.frekvens).value_or(k.frekvens);
        // The size is read above, before the bytes are dropped; the overview carries only the
        // size.
        k.standardKvitteringData.reset();
        v.forfalt = erForfalt(k, iDag);
        v.antallForfalte = static_cast<int>(forfalteDatoer(k, iDag).size());
        v.inklMva = inklMva(k);
        o.antallForfalte += v.antallForfalte;
        // Every due period counts in full: a cost of 125.00 with three periods due adds 375.00.
        o.sumForfalte += v.inklMva * v.antallForfalte;
        v.kostnad = std::move(k);
        o.kostnader.push_back(std::move(v));
    }
    return o;
}

std::int64_t lagreFastKostnad(db::Tilkobling& db, const grunn::Klokke& klokke, data::FastKostnad k,
                              const std::optional<Kvitteringsendring>& kvittering) {
    // Phase 1 — the editor's checks, in its order, before anything is written (the repository
    // then refuses a due date that is no date).
    k.navn = grunn::trimmet(k.navn);
    k.leverandor = grunn::trimmet(k.leverandor);
    if (k.navn.empty()) throw ugyldig("Navn er påkrevd.", "navn");
    if (!k.beloep.erPositiv()) throw ugyldig("Beløp må være større enn 0.", "beloep");
    if (!kjentMvaSats(k.mvaSats)) throw ugyldig("MVA-sats må være 0, 12, 15 eller 25 %.", "mvaSats");
    if (!regler::FrekvensVisning(k.frekvens)) throw regler::UkjentFrekvens(k.frekvens);
    if (const auto forfall = grunn::Dato::prov(k.nesteForfall))
        if (auto feil = foerRegnskapet(db, klokke, *forfall, "Neste forfall")) throw ugyldig(*feil, "nesteForfall");
    // Two levels of absence: no kvittering leaves the stored receipt alone, while a kvittering
    // without data removes it.
    const std::optional<Kvitteringsendring> ny =
        kvittering ? std::optional(sjekketKvittering(*kvittering)) : std::nullopt;

    // Phase 2 — the cost and its receipt together.
    db::Transaksjon tx(db);
    data::FastKostnadDb kostnader(db, klokke);
    if (k.id == 0)
        k.id = kostnader.opprett(k);
    else
        kostnader.oppdater(k);
    // Runs after the cost is stored, because a new cost has no id before that.
    if (ny) kostnader.settStandardKvittering(k.id, ny->data, ny->filnavn, ny->mimeType);
    tx.commit();
    return k.id;
}

}  // namespace brakvo::periodisk
