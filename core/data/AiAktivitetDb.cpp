/*
 * Stores the assistant's announced drafts and carries out their rejection. The beginning of a
 * row's type decides which of four reference columns counts and which repository deletes the
 * draft. forkast ties it together: it looks the row up, has forkastUtkast delete the draft through
 * that repository, and then sets the status, all in one transaction. Times come from the clock
 * given to the class.
 */
#include "data/AiAktivitetDb.h"

#include "data/BilagDb.h"
#include "data/FakturaDb.h"
#include "data/FastKostnadDb.h"
#include "data/KjorebokDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

namespace {
// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned.
bool begynnerMed(const std::string& tekst, std::string_view start) { return tekst.rfind(start, 0) == 0; }

[[noreturn]] void ikkeUtkast(const char* melding) { throw grunn::BrakvoFeil(melding, "ikke_utkast"); }
}  // namespace

// Only the beginning counts and letter case matters: "faktura_ny" is a Faktura, while "Faktura"
// ends up as Annet.
AiArt aiArt(const std::string& type) {
    if (begynnerMed(type, "bilag")) return AiArt::Bilag;
    if (begynnerMed(type, "faktura")) return AiArt::Faktura;
    if (begynnerMed(type, "kjorebok")) return AiArt::Kjorebok;
    if (begynnerMed(type, "fast")) return AiArt::FastKostnad;
    return AiArt::Annet;
}

// Annet breaks out to the last return, which also gives a value for a number outside the enum.
const char* artNavn(AiArt art) {
    switch (art) {
        case AiArt::Bilag:
            return "bilag";
        case AiArt::Faktura:
            return "faktura";
        case AiArt::Kjorebok:
            return "kjorebok";
        case AiArt::FastKostnad:
            return "fast";
        case AiArt::Annet:
            break;
    }
    return "annet";
}

// The other reference columns are ignored: a row of type "faktura" with only `refBilagId` set
// gives none. Voucher and generic task share the voucher reference.
std::optional<std::int64_t> referanse(const AiAktivitet& a) {
    switch (aiArt(a.type)) {
        case AiArt::Faktura:
            return a.refFakturaId;
        case AiArt::Kjorebok:
            return a.refKjoringId;
        case AiArt::FastKostnad:
            return a.refFastKostnadId;
        case AiArt::Bilag:
        case AiArt::Annet:
            break;
    }
    return a.refBilagId;
}

std::vector<AiAktivitet> AiAktivitetDb::alle() {
    // The id settles the order of rows created at the same time, so repeated reads list them
    // alike.
    return fraRader<AiAktivitet>(db_.hent("SELECT * FROM ai_aktivitet ORDER BY opprettet DESC, id DESC"));
}

std::vector<AiAktivitet> AiAktivitetDb::nyeste(std::size_t antall) {
    return fraRader<AiAktivitet>(db_.hent("SELECT * FROM ai_aktivitet ORDER BY opprettet DESC, id DESC LIMIT $1",
                                          {static_cast<std::int64_t>(antall)}));
}

std::vector<AiAktivitet> AiAktivitetDb::ventende() {
    return fraRader<AiAktivitet>(
        db_.hent("SELECT * FROM ai_aktivitet WHERE status = 'venter_bruker' ORDER BY opprettet DESC, id DESC"));
}

std::optional<AiAktivitet> AiAktivitetDb::finn(std::int64_t id) {
    auto rad = db_.hentEn("SELECT * FROM ai_aktivitet WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<AiAktivitet>(*rad);
}

// The status is fixed in the SQL and the creation time comes from the clock, so whatever the given
// record holds for these is ignored. References without a value are stored as null.
std::int64_t AiAktivitetDb::opprett(const AiAktivitet& a) {
    return db_
        .kjor(
            "INSERT INTO ai_aktivitet (type, status, tittel, detalj, ref_bilag_id, ref_faktura_id, ref_kjoring_id, "
            "ref_fast_kostnad_id, kilde, opprettet) VALUES ($1, 'venter_bruker', $2, $3, $4, $5, $6, $7, $8, $9)",
            {a.type, a.tittel, a.detalj, db::valgfri(a.refBilagId), db::valgfri(a.refFakturaId),
             db::valgfri(a.refKjoringId), db::valgfri(a.refFastKostnadId), a.kilde.empty() ? "ai" : a.kilde,
             klokke_.naaIso()})
        .lastInsertId;
}

void AiAktivitetDb::settStatus(std::int64_t id, const std::string& status) {
    // Checked before the update, so an unknown status never reaches the table.
    if (status != "venter_bruker" && status != "fullfort" && status != "forkastet" && status != "feil")
        throw grunn::BrakvoFeil("Ugyldig status: \"" + status + "\".", "ugyldig_status");
    db_.kjor("UPDATE ai_aktivitet SET status = $1, behandlet_tidspunkt = $2 WHERE id = $3",
             {status, status == "venter_bruker" ? db::nullverdi() : db::Verdi(klokke_.naaIso()), id});
}

// Two ways out with different meanings. A plain return says the draft is gone or was deleted, and
// forkast goes on to mark the row. A throw says the record is no longer a draft, and the row then
// keeps waiting.
void AiAktivitetDb::forkastUtkast(const AiAktivitet& a) {
    // A reference the database has cleared (the record was deleted elsewhere) leaves nothing to delete.
    const auto ref = referanse(a);
    if (!ref) return;
    switch (aiArt(a.type)) {
        case AiArt::Faktura: {
            FakturaDb fakturaer(db_, klokke_);
            auto f = fakturaer.finn(*ref);
            // Both tests must hold: a status of Kladd is not enough if a voucher number has been
            // given.
            if (!f) return;
            if (!f->harStatus(regler::Fakturastatus::Kladd) || f->bilagsnummer)
                ikkeUtkast("Fakturaen er allerede bokført.");
            fakturaer.slett(f->id);
            return;
        }
        // Only what the check needs is read: a draft whose figures the connector wrote unreadable
        // ("ti" km, an amount "abc") can still be discarded.
        case AiArt::Kjorebok: {
            auto t = db_.hentEn("SELECT bilag_id FROM kjorebok WHERE id = $1", {*ref});
            if (!t) return;
            // A trip counts as booked once it points at a voucher, so a null here is what makes it
            // a draft.
            if (!t->erNull("bilag_id")) ikkeUtkast("Kjøringen er allerede bokført.");
            KjorebokDb(db_, klokke_).slett(*ref);
            return;
        }
        case AiArt::FastKostnad: {
            auto k = db_.hentEn("SELECT aktiv FROM fast_kostnad WHERE id = $1", {*ref});
            if (!k) return;
            // A fixed cost has no booked state to test; it is a draft for as long as it is
            // inactive.
            if (k->flagg("aktiv")) ikkeUtkast("Den faste kostnaden er allerede aktivert.");
            FastKostnadDb(db_, klokke_).slett(*ref);
            return;
        }
        case AiArt::Bilag:
        case AiArt::Annet: {
            // Generic tasks land here too, since their reference is a voucher id.
            BilagDb bilag(db_, klokke_);
            auto b = bilag.finn(*ref);
            if (!b) return;
            if (b->postert) ikkeUtkast("Bilaget er allerede postert.");
            bilag.slett(b->id);
            return;
        }
    }
}

// The row is read inside the transaction, so the status tested is the one acted on. A second call
// for the same row stops with "allerede_behandlet" and deletes nothing.
void AiAktivitetDb::forkast(std::int64_t id) {
    db::Transaksjon tx(db_);
    auto a = finn(id);
    if (!a) throw grunn::BrakvoFeil("AI-aktiviteten finnes ikke.", "ikke_funnet");
    if (a->status != "venter_bruker") throw grunn::BrakvoFeil("Utkastet er allerede behandlet.", "allerede_behandlet");
    // The deletion comes first: if it throws, commit is not reached and the row is not marked as
    // discarded while its draft still exists.
    forkastUtkast(*a);
    settStatus(id, "forkastet");
    tx.commit();
}

}  // namespace brakvo::data
