/*
 * Keeps the projects and works out the margin of one of them. Creating and updating share the same
 * checks of name, dates and customer link before they write. The report reads two separate
 * sources, invoice lines for revenue and posted voucher lines for costs, and joins them only in
 * the last steps, so what counts as revenue or cost is decided by the two queries.
 */
#include "data/ProsjektDb.h"

#include "data/Henvisning.h"
#include <set>

#include "data/poster/Felter.h"
#include "data/poster/Salg.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Fakturalinje.h"
#include "regler/Fakturastatus.h"
#include "regler/Kontonumre.h"

namespace brakvo::data {

namespace {
// A name of blanks alone is refused. Each date is parsed only when given, for the error a bad one
// raises; the parsed value is not used.
void sjekk(const Prosjekter& p) {
    if (grunn::trimmet(p.navn).empty()) throw grunn::BrakvoFeil("Prosjektet må ha et navn.", "ugyldig_prosjekt");
    if (p.startDato) grunn::Dato::fraTekst(*p.startDato);
    if (p.sluttDato) grunn::Dato::fraTekst(*p.sluttDato);
}
}  // namespace

std::vector<Prosjekter> ProsjektDb::alle() {
    return fraRader<Prosjekter>(db_.hent(
        "SELECT * FROM prosjekter ORDER BY CASE WHEN status = 'aktiv' THEN 0 ELSE 1 END, opprettet DESC, id DESC"));
}

std::vector<Prosjekter> ProsjektDb::aktive() {
    return fraRader<Prosjekter>(db_.hent("SELECT * FROM prosjekter WHERE status = 'aktiv' ORDER BY navn, id"));
}

std::optional<Prosjekter> ProsjektDb::hent(std::int64_t id) {
    auto rad = db_.hentEn("SELECT * FROM prosjekter WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<Prosjekter>(*rad);
}

std::int64_t ProsjektDb::opprett(const Prosjekter& p) {
    sjekk(p);
    kontrollerHenvisning(db_, henvisning::kKunde, p.kundeId, "kundeId");
    return db_
        .kjor(
            "INSERT INTO prosjekter (navn, kunde_id, status, start_dato, slutt_dato, estimert_pris_kr, "
            "standard_timepris_kr, notat, opprettet) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
            {p.navn, db::valgfri(p.kundeId), p.status, db::valgfri(p.startDato), db::valgfri(p.sluttDato),
             valgfriDesimalVerdi(p.estimertPrisKr), valgfriDesimalVerdi(p.standardTimeprisKr), p.notat,
             klokke_.naaIso()})
        .lastInsertId;
}

void ProsjektDb::oppdater(const Prosjekter& p) {
    sjekk(p);
    kontrollerHenvisning(db_, henvisning::kKunde, p.kundeId, "kundeId");
    db_.kjor(
        "UPDATE prosjekter SET navn = $1, kunde_id = $2, status = $3, start_dato = $4, slutt_dato = $5, "
        "estimert_pris_kr = $6, standard_timepris_kr = $7, notat = $8 WHERE id = $9",
        {p.navn, db::valgfri(p.kundeId), p.status, db::valgfri(p.startDato), db::valgfri(p.sluttDato),
         valgfriDesimalVerdi(p.estimertPrisKr), valgfriDesimalVerdi(p.standardTimeprisKr), p.notat, p.id});
}

void ProsjektDb::slett(std::int64_t id) { db_.kjor("DELETE FROM prosjekter WHERE id = $1", {id}); }

// An id without invoices or vouchers gives zero counts and sums and no margin percentage, not an
// error.
ProsjektRapport ProsjektDb::rapport(std::int64_t id) {
    ProsjektRapport r;
    // Credited invoices and credit notes (their internal-note marker) are no revenue of the job.
    constexpr const char* kTellendeFakturaer =
        "FROM faktura f WHERE f.prosjekt_id = $1 AND f.status != $2 "
        "AND f.intern_notat NOT LIKE 'Kreditnota%original:%'";
    // Bound as $2 in both invoice queries, so the status text comes from the same rule table as
    // elsewhere.
    const std::string kreditert(regler::tekst(regler::Fakturastatus::Kreditert));
    const grunn::Desimal hundre(100);
    // The lines' rounded nets, as the invoices themselves sum them.
    for (const auto& l : fraRader<Fakturalinje>(
             db_.hent(std::string("SELECT l.* FROM fakturalinje l WHERE l.faktura_id IN (SELECT f.id ") +
                          kTellendeFakturaer + ")",
                      {id, kreditert})))
        r.omsetningKr += regler::beloepEksMva(regler::grunnlagAv(l));
    // The same FROM and WHERE text as the revenue query, so the count and the sum cover the same
    // invoices. COUNT yields a row even when nothing matches, which is why the result is
    // dereferenced untested.
    r.antallFakturaer =
        db_.hentEn(std::string("SELECT COUNT(*) AS antall ") + kTellendeFakturaer, {id, kreditert})->heltall("antall");
    // The costs and the vouchers they come from, counted alike: the posting of the project's own
    // invoice, which has no cost line, is no cost voucher.
    std::set<std::int64_t> kostnadsbilag;
    // The range is tested on hovedkonto(k.nummer) and not on the stored number, because
    // sub-accounts are numbered above 9999.
    for (const auto& l :
         db_.hent("SELECT bl.bilag_id, bl.debet, bl.kredit FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id "
                  "JOIN konto k ON k.id = bl.konto_id WHERE b.prosjekt_id = $1 AND b.postert = 1 "
                  "AND b.slettet_tidspunkt IS NULL AND hovedkonto(k.nummer) BETWEEN $2 AND $3",
                  {id, std::int64_t{regler::FORSTE_KOSTNADSKONTO}, std::int64_t{regler::SISTE_KOSTNADSKONTO}})) {
        // Credits lower the cost: 1000 in debit and a refund of 200 in credit give 800.
        r.kostnaderKr += lesDesimal(l, "debet") - lesDesimal(l, "kredit");
        // Being a set, it counts a voucher with three cost lines once.
        kostnadsbilag.insert(l.heltall("bilag_id"));
    }
    r.antallBilag = static_cast<std::int64_t>(kostnadsbilag.size());
    // Wider than antallBilag: drafts and vouchers without a cost line count too, as long as they
    // are outside the trash.
    r.harBilag = db_.hentEn(
                        "SELECT EXISTS (SELECT 1 FROM bilag WHERE prosjekt_id = $1 AND slettet_tidspunkt IS NULL) "
                        "AS finnes",
                        {id})
                     ->heltall("finnes") != 0;
    r.dekningsbidragKr = r.omsetningKr - r.kostnaderKr;
    // Zero or negative revenue leaves the percentage empty, which also avoids dividing by zero.
    // Revenue 1000 and costs 600 give a margin of 400 and 40 percent.
    if (r.omsetningKr.erPositiv()) r.dekningsgradPst = (r.dekningsbidragKr / r.omsetningKr * hundre).tilDouble();
    return r;
}

}  // namespace brakvo::data
