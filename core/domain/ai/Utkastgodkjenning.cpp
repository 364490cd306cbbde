/*
 * Approves one waiting draft by passing it to the posting code for its kind and then marking its
 * activity row as done. godkjennUtkast() holds the transaction around both steps, and the row's
 * type picks the helper. Each helper reads the draft afresh, answers AlleredeGjort if it already
 * bears the mark of being finished, and otherwise does the work. A throw at any step skips the
 * commit.
 */
#include "domain/ai/Utkastgodkjenning.h"

#include "data/AiAktivitetDb.h"
#include "data/BilagDb.h"
#include "data/FakturaDb.h"
#include "data/FastKostnadDb.h"
#include "data/KjorebokDb.h"
#include "db/Db.h"
#include "domain/faktura/FakturaBokforing.h"
#include "domain/kjorebok/KjoringBokforing.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::ai {

using grunn::Klokke;

namespace {

using data::AiArt;

// The callers dereference their optional right after the check that calls this, so it must never
// return.
[[noreturn]] void borte(const char* melding) { throw grunn::BrakvoFeil(melding, "ikke_funnet"); }

Godkjenning godkjennFaktura(db::Tilkobling& db, const Klokke& klokke, std::int64_t id) {
    auto f = data::FakturaDb(db, klokke).finn(id);
    if (!f) borte("Fakturaen finnes ikke.");
    // A voucher number shows that the invoice is booked already; going on would ask for a second
    // booking.
    if (f->bilagsnummer) return Godkjenning::AlleredeGjort;
    faktura::FakturaBokforing(db, klokke).bokforFaktura(id);
    return Godkjenning::Utfort;
}

Godkjenning godkjennKjoring(db::Tilkobling& db, const Klokke& klokke, std::int64_t id) {
    auto t = data::KjorebokDb(db, klokke).finn(id);
    if (!t) borte("Kjøringen finnes ikke.");
    if (t->bilagId) return Godkjenning::AlleredeGjort;
    kjorebok::KjoringBokforing(db, klokke).bokforKjoring(id);
    return Godkjenning::Utfort;
}

Godkjenning godkjennFastKostnad(db::Tilkobling& db, const Klokke& klokke, std::int64_t id) {
    data::FastKostnadDb kostnader(db, klokke);
    auto k = kostnader.finn(id);
    if (!k) borte("Den faste kostnaden finnes ikke.");
    if (k->aktiv) return Godkjenning::AlleredeGjort;
    // Both checks stand before settAktiv(), so a cost they refuse stays inactive.
    data::avvisSkadet(k->skade, "Kan ikke aktivere");
    data::FastKostnadDb::kontroller(*k);
    kostnader.settAktiv(id, true);
    return Godkjenning::Utfort;
}

// The voucher repository's own checks stand: lines, accounts, balance, not in the trash.
Godkjenning godkjennBilag(db::Tilkobling& db, const Klokke& klokke, std::int64_t id) {
    data::BilagDb bilag(db, klokke);
    auto b = bilag.finn(id);
    if (!b) borte("Bilaget finnes ikke.");
    // A posted voucher in the trash does not count as done: it goes on to poster(), whose own
    // check decides.
    if (b->postert && !b->slettetTidspunkt) return Godkjenning::AlleredeGjort;
    bilag.poster(id);
    return Godkjenning::Utfort;
}

}  // namespace

Godkjenning godkjennUtkast(db::Tilkobling& db, const Klokke& klokke, std::int64_t aktivitetId) {
    // Phase 1 — the row, read inside the write, so a second click waits and then finds it done.
    db::Transaksjon tx(db);
    data::AiAktivitetDb aktiviteter(db, klokke);
    const auto a = aktiviteter.finn(aktivitetId);
    if (!a) borte("AI-aktiviteten finnes ikke.");
    // Nothing has been written yet, so this returns without a commit. A repeated click gets this
    // answer, while any other status except venter_bruker is refused as an error.
    if (a->status == "fullfort") return Godkjenning::AlleredeGjort;
    if (a->status != "venter_bruker") throw grunn::BrakvoFeil("Utkastet er allerede behandlet.", "allerede_behandlet");
    const auto ref = data::referanse(*a);
    if (!ref) borte("Utkastet finnes ikke lenger. Forkast det i stedet.");

    // Phase 2 — the draft's own service, which checks everything before it writes.
    Godkjenning utfall = Godkjenning::Utfort;
    // AlleredeGjort from a helper does not end the call: the row is still marked below, so it
    // stops waiting for a draft that was finished elsewhere.
    switch (data::aiArt(a->type)) {
        case AiArt::Faktura:
            utfall = godkjennFaktura(db, klokke, *ref);
            break;
        case AiArt::Kjorebok:
            utfall = godkjennKjoring(db, klokke, *ref);
            break;
        case AiArt::FastKostnad:
            utfall = godkjennFastKostnad(db, klokke, *ref);
            break;
        case AiArt::Bilag:
        case AiArt::Annet:
            utfall = godkjennBilag(db, klokke, *ref);
            break;
    }

    // Phase 3 — the row's outcome, in the same transaction.
    aktiviteter.settStatus(aktivitetId, "fullfort");
    tx.commit();
    return utfall;
}

}  // namespace brakvo::ai
