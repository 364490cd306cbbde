/*
 * Carries a quote from creation through its status changes to an invoice. Creating and replacing
 * both end in settInn, which checks everything before it writes the quote and then its lines. The
 * operations that combine several steps hold one transaction, so a failure part way leaves the
 * stored quote as it was. A converted quote is locked against replacement, deletion and a second
 * conversion, because an invoice now stems from it.
 */
#include "data/TilbudDb.h"

#include "data/Henvisning.h"
#include <algorithm>

#include "data/FakturaDb.h"
#include "data/Radskriving.h"
#include "data/poster/Fakturakilder.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Fakturalinje.h"
#include "regler/Fakturasatser.h"
#include "regler/Forfall.h"
#include "regler/Tilbudstatus.h"

namespace brakvo::data {

using grunn::BrakvoFeil;

namespace {

// A new row is neither sent, accepted nor converted: those columns only the status writes set.
const std::initializer_list<std::string_view> kSattVedOpprettelse = {"id", "sendt_tidspunkt", "akseptert_tidspunkt",
                                                                     "konvertert_faktura_id"};

// The column list follows the record's field list and is built once, on first use; resten supplies
// the WHERE or ORDER BY.
std::string velg(const std::string& resten) {
    static const std::string kolonner = kolonneliste<Tilbud>();
    return "SELECT " + kolonner + " FROM tilbud " + resten;
}

[[noreturn]] void finnesIkke() { throw BrakvoFeil("Tilbud finnes ikke", "ikke_funnet"); }
// Raised by erstatt as well as slett, since replacing a quote deletes its row.
[[noreturn]] void konvertertSlettes() {
    throw BrakvoFeil("Konverterte tilbud kan ikke slettes. Krediter fakturaen først.", "konvertert");
}
}  // namespace

std::vector<Tilbud> TilbudDb::alle() { return fraRader<Tilbud>(db_.hent(velg("ORDER BY dato DESC, nummer DESC"))); }

std::optional<Tilbud> TilbudDb::hent(std::int64_t id) {
    auto rad = db_.hentEn(velg("WHERE id = $1"), {id});
    if (!rad) return std::nullopt;
    return fraRad<Tilbud>(*rad);
}

std::vector<Tilbudslinje> TilbudDb::linjer(std::int64_t tilbudId) {
    static const std::string kolonner = kolonneliste<Tilbudslinje>();
    return fraRader<Tilbudslinje>(
        db_.hent("SELECT " + kolonner + " FROM tilbudslinje WHERE tilbud_id = $1 ORDER BY sortering, id", {tilbudId}));
}

std::int64_t TilbudDb::nesteTilbudsnummer() { return nesteNummer(db_, Nummerserie::Tilbud, 1); }

// One usable line is enough; other lines may be incomplete. The valid-until date may be empty, but
// if given it must parse like the quote date.
void sjekkTilbud(const Tilbud& t, const std::vector<Tilbudslinje>& linjer) {
    if (grunn::trimmet(t.tittel).empty()) throw BrakvoFeil("Tilbudet må ha en tittel.", "ugyldig_tilbud");
    if (t.kundeId <= 0) throw BrakvoFeil("Velg kunde for tilbudet.", "ugyldig_tilbud");
    const bool gyldigLinje = std::any_of(linjer.begin(), linjer.end(), [](const Tilbudslinje& l) {
        return regler::erGyldigLinje(l.beskrivelse, l.prisPerEnhet);
    });
    if (!gyldigLinje) throw BrakvoFeil("Tilbudet må ha minst én linje med beskrivelse og pris.", "ugyldig_tilbud");
    grunn::Dato::fraTekst(t.dato);
    if (!t.gyldigTil.empty()) grunn::Dato::fraTekst(t.gyldigTil);
}

// Opens no transaction of its own: the caller must hold one, so that the number, the quote and its
// lines are written together.
Opprettet TilbudDb::settInn(std::int64_t nummer, const Tilbud& t, const std::vector<Tilbudslinje>& linjer) {
    sjekkTilbud(t, linjer);
    regler::sjekkLinjesatser(linjer);
    kontrollerHenvisning(db_, henvisning::kKunde, t.kundeId, "kundeId");
    kontrollerHenvisning(db_, henvisning::kProsjekt, t.prosjektId, "prosjektId");
    Tilbud rad = t;
    // Number and creation stamp are set here, whatever the caller's record held.
    rad.nummer = nummer;
    rad.opprettet = klokke_.naaIso();
    const Opprettet ut{settInnRad(db_, "tilbud", radverdier(rad, kSattVedOpprettelse)), nummer};
    // Canonical text into REAL columns: SQLite stores the number the text reads as.
    for (Tilbudslinje linje : linjer) {
        // The lines are copies, so the new quote's id replaces any parent id they came with, and
        // their own ids are left for the database to assign.
        linje.tilbudId = ut.id;
        settInnRad(db_, "tilbudslinje", radverdier(linje, {"id"}));
    }
    return ut;
}

Opprettet TilbudDb::opprett(const Tilbud& t, const std::vector<Tilbudslinje>& linjer) {
    db::Transaksjon tx(db_);
    auto ut = settInn(nesteTilbudsnummer(), t, linjer);
    tx.commit();
    return ut;
}

// Deletes and inserts anew, so the quote keeps its number but the returned id is that of a new
// row. The creation stamp is renewed, and the sent and accepted times are not carried over.
Opprettet TilbudDb::erstatt(std::int64_t id, const Tilbud& t, const std::vector<Tilbudslinje>& linjer) {
    db::Transaksjon tx(db_);
    auto gammelt = hent(id);
    if (!gammelt) finnesIkke();
    if (gammelt->harStatus(regler::Tilbudstatus::Konvertert)) konvertertSlettes();
    db_.kjor("DELETE FROM tilbud WHERE id = $1", {id});
    auto ut = settInn(gammelt->nummer, t, linjer);
    tx.commit();
    return ut;
}

// COALESCE keeps the first sent or accepted time when the same status is set again. Other statuses
// leave both times alone.
void TilbudDb::oppdaterStatus(std::int64_t id, const std::string& status) {
    if (status == "sendt")
        db_.kjor("UPDATE tilbud SET status = $1, sendt_tidspunkt = COALESCE(sendt_tidspunkt, $2) WHERE id = $3",
                 {status, klokke_.naaIso(), id});
    else if (status == "akseptert")
        db_.kjor(
            "UPDATE tilbud SET status = $1, akseptert_tidspunkt = COALESCE(akseptert_tidspunkt, $2) "
            "WHERE id = $3",
            {status, klokke_.naaIso(), id});
    else
        db_.kjor("UPDATE tilbud SET status = $1 WHERE id = $2", {status, id});
}

std::int64_t TilbudDb::markerUtlopte() {
    // A quote without a valid-until date never expires: the empty text sorts before every date.
    std::string statuser;
    // Builds the quoted list for IN from the statuses whose rules allow expiry, so a change in
    // that table reaches the query without an edit here.
    for (const auto& r : regler::tilbudstatuser())
        if (r.tillater.utloper) statuser += (statuser.empty() ? "'" : ", '") + std::string(r.tekst) + "'";
    // The comparison is strict, so a quote still holds on its last day: valid until 2030-03-10, it
    // expires when this runs on 2030-03-11 or later. Returns how many quotes changed.
    return db_
        .kjor(
            "UPDATE tilbud SET status = $1 WHERE gyldig_til <> '' AND gyldig_til < $2 AND status IN (" + statuser + ")",
            {std::string(regler::tekst(regler::Tilbudstatus::Utlopt)), klokke_.iDag().tekst()})
        .rowsAffected;
}

// Invoice and conversion mark are committed together, so the quote cannot end up marked without
// its invoice. The status is read inside the same transaction, which is what stops a second
// conversion.
std::int64_t TilbudDb::konverterTilFaktura(std::int64_t tilbudId) {
    db::Transaksjon tx(db_);
    auto t = hent(tilbudId);
    if (!t) finnesIkke();
    if (t->harStatus(regler::Tilbudstatus::Konvertert))
        throw BrakvoFeil("Tilbudet er allerede konvertert", "allerede_konvertert");

    auto frist = db_.hentEn("SELECT standard_betalingsfrist_dager FROM konfigurasjon ORDER BY id LIMIT 1");
    const grunn::Dato iDag = klokke_.iDag();
    Faktura f = fakturaFra(*t, &Fakturafelt::tilbud);
    f.fakturadato = iDag.tekst();
    // Due date counts from today, not from the quote's date; without a settings row the term is 14
    // days.
    f.forfallsdato = regler::forfallsdato(iDag, frist ? frist->heltall("standard_betalingsfrist_dager") : 14).tekst();
    f.status = "kladd";
    f.vaarReferanse = "Tilbud " + std::to_string(t->nummer);
    // The title always leads; a description follows after a blank line.
    f.notat = t->beskrivelse.empty() ? t->tittel : t->tittel + "\n\n" + t->beskrivelse;
    f.internNotat = "Konvertert fra tilbud #" + std::to_string(t->nummer) + " (" + t->dato + ")";
    std::vector<Fakturalinje> linjer;
    for (const auto& tl : this->linjer(tilbudId)) linjer.push_back(medLinjeinnhold<Fakturalinje>(tl));
    // FakturaDb creates the invoice, and its id is needed for the link written next.
    const auto faktura = FakturaDb(db_, klokke_).opprett(f, linjer);
    db_.kjor("UPDATE tilbud SET status = 'konvertert', konvertert_faktura_id = $1 WHERE id = $2",
             {faktura.id, tilbudId});
    tx.commit();
    return faktura.id;
}

void TilbudDb::slett(std::int64_t id) {
    db::Transaksjon tx(db_);
    auto t = hent(id);
    // Unlike erstatt, an unknown id is no error here: the DELETE then matches nothing.
    if (t && t->harStatus(regler::Tilbudstatus::Konvertert)) konvertertSlettes();
    db_.kjor("DELETE FROM tilbud WHERE id = $1", {id});
    tx.commit();
}

}  // namespace brakvo::data
