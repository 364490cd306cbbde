/*
 * Reads and writes invoices and their lines, mapping rows to structs through the shared row
 * helpers. A write checks dates, line rates, line amounts and references before it opens a
 * transaction, so bad input is refused before anything is stored. Head and lines are then written
 * together. The draft commands at the end put a status guard in front of the plain edit and
 * delete, inside the same transaction.
 */
#include "data/FakturaDb.h"

#include "data/Henvisning.h"
#include "data/Kreditnota.h"
#include "data/Radskriving.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "regler/Fakturalinje.h"
#include "regler/Fakturasatser.h"
#include "regler/Fakturastatus.h"

namespace brakvo::data {

namespace {

// Columns the repository writes itself (the id, the number it allocates, the stamp) or that only
// the status and e-mail writes change; a field not named here is inserted and edited as given.
const std::initializer_list<std::string_view> kSattVedOpprettelse = {"id", "epost_sendt_tidspunkt"};
// intern_notat is listed because oppdater appends its own assignment for it; without the entry the
// column would be set twice.
const std::initializer_list<std::string_view> kUrortVedRedigering = {
    "id",           "nummer",    "status",      "vaar_referanse", "kid", "sendt_tidspunkt", "epost_sendt_tidspunkt",
    "bilagsnummer", "opprettet", "intern_notat"};

// The column list is built once and kept; the argument is whatever follows the table name, with
// values left as placeholders.
std::string velg(const std::string& resten) {
    static const std::string kolonner = kolonneliste<Faktura>();
    return "SELECT " + kolonner + " FROM faktura " + resten;
}

// The parsed dates are dropped: the calls are made only for the exception that a text which is no
// date raises.
void sjekkDatoer(const std::string& fakturadato, const std::string& forfallsdato) {
    grunn::Dato::fraTekst(fakturadato);
    grunn::Dato::fraTekst(forfallsdato);
}

// Takes the base type, so a new invoice and a FakturaEndring go through the same check.
void kontrollerHenvisninger(db::Tilkobling& db, const Faktura& f) {
    kontrollerHenvisning(db, henvisning::kKunde, f.kundeId, "kundeId");
    kontrollerHenvisning(db, henvisning::kProsjekt, f.prosjektId, "prosjektId");
}

}  // namespace

std::vector<Faktura> FakturaDb::alle() { return fraRader<Faktura>(db_.hent(velg("ORDER BY nummer DESC"))); }

std::vector<Faktura> FakturaDb::aapne() {
    // The open statuses come from the rule table, so a status marked open there is picked up here
    // without touching the SQL.
    db::Verdier statuser;
    for (const auto& r : regler::fakturastatuser())
        if (r.tillater.aapen) statuser.push_back(std::string(r.tekst));
    std::string plasser;
    // Placeholders count from 1 to match the order of the values: three statuses give "$1, $2,
    // $3".
    for (std::size_t i = 1; i <= statuser.size(); ++i) plasser += (i > 1 ? ", $" : "$") + std::to_string(i);
    return fraRader<Faktura>(
        db_.hent(velg("WHERE status IN (" + plasser + ") ORDER BY forfallsdato ASC, id ASC"), statuser));
}

std::optional<Faktura> FakturaDb::finn(std::int64_t id) {
    auto rad = db_.hentEn(velg("WHERE id = $1"), {id});
    if (!rad) return std::nullopt;
    return fraRad<Faktura>(*rad);
}

std::vector<Fakturalinje> FakturaDb::linjer(std::int64_t fakturaId) {
    return fraRader<Fakturalinje>(
        db_.hent("SELECT * FROM fakturalinje WHERE faktura_id = $1 ORDER BY id", {fakturaId}));
}

// One query serves all invoices. An invoice without lines has no entry, so look it up with find
// rather than at; within an entry the lines keep id order, as in linjer.
std::map<std::int64_t, std::vector<Fakturalinje>> FakturaDb::linjerPerFaktura() {
    std::map<std::int64_t, std::vector<Fakturalinje>> ut;
    for (auto& linje : fraRader<Fakturalinje>(db_.hent("SELECT * FROM fakturalinje ORDER BY id")))
        ut[linje.fakturaId].push_back(std::move(linje));
    return ut;
}

std::int64_t FakturaDb::nesteFakturanummer() {
    auto start = db_.hentEn("SELECT fakturanummer_start FROM konfigurasjon ORDER BY id LIMIT 1");
    // A settings row whose start number is null falls back to 1001 as well.
    const std::int64_t forste =
        start && !start->erNull("fakturanummer_start") ? start->heltall("fakturanummer_start") : 1001;
    return nesteNummer(db_, Nummerserie::Faktura, forste);
}

Opprettet FakturaDb::opprett(const Faktura& f, const std::vector<Fakturalinje>& linjer) {
    sjekkDatoer(f.fakturadato, f.forfallsdato);
    regler::sjekkLinjesatser(linjer);
    regler::kontrollerLinjebeloep(linjer);
    kontrollerHenvisninger(db_, f);
    db::Transaksjon tx(db_);
    Opprettet ut;
    // Allocated inside the transaction, so that reading the highest number and inserting the row
    // belong together; allocated before it, another writer could take the same number.
    ut.nummer = nesteFakturanummer();
    Faktura rad = f;
    rad.nummer = ut.nummer;
    rad.opprettet = klokke_.naaIso();
    ut.id = settInnRad(db_, "faktura", radverdier(rad, kSattVedOpprettelse));
    // The head must be inserted first, since each line stores the id it got.
    skrivLinjer(ut.id, linjer);
    tx.commit();
    return ut;
}

void FakturaDb::skrivLinjer(std::int64_t fakturaId, const std::vector<Fakturalinje>& linjer) {
    // Each line is copied so its invoice id can be overwritten, whatever the caller had set. The
    // id is left to the database, and insertion order becomes the order linjer reads back.
    for (Fakturalinje rad : linjer) {
        rad.fakturaId = fakturaId;
        settInnRad(db_, "fakturalinje", radverdier(rad, {"id"}));
    }
}

void FakturaDb::oppdater(std::int64_t id, const FakturaEndring& e, bool nullstillBokforing) {
    sjekkDatoer(e.fakturadato, e.forfallsdato);
    regler::sjekkLinjesatser(e.linjer);
    regler::kontrollerLinjebeloep(e.linjer);
    kontrollerHenvisninger(db_, e);
    db::Transaksjon tx(db_);
    // Naming Faktura explicitly maps only the columns of the base, not the added note and line
    // list of the edit.
    auto felter = radverdier<Faktura>(e, kUrortVedRedigering);
    // The note takes the next free placeholder: after 12 values it is $13. The value must be
    // pushed right after, or number and position no longer match. A null makes COALESCE keep the
    // stored note.
    felter.sql += ", intern_notat = COALESCE($" + std::to_string(felter.verdier.size() + 1) + ", intern_notat)";
    felter.verdier.push_back(db::valgfri(e.nyttInternNotat));
    oppdaterRad(db_, "faktura", id, std::move(felter));
    if (nullstillBokforing)
        db_.kjor("UPDATE faktura SET status = $1, bilagsnummer = NULL, sendt_tidspunkt = NULL WHERE id = $2",
                 {std::string(regler::tekst(regler::Fakturastatus::Kladd)), id});
    // Lines are replaced, not matched up: the ids in the edit are ignored and the new rows get
    // their own.
    db_.kjor("DELETE FROM fakturalinje WHERE faktura_id = $1", {id});
    skrivLinjer(id, e.linjer);
    tx.commit();
}

// COALESCE means this call can set the sent time and voucher but not clear them; clearing goes
// through oppdater with nullstillBokforing.
void FakturaDb::oppdaterStatus(std::int64_t id, regler::Fakturastatus status,
                               const std::optional<std::string>& sendtTidspunkt,
                               const std::optional<std::string>& bilagsnummer) {
    db_.kjor(
        "UPDATE faktura SET status = $1, sendt_tidspunkt = COALESCE($2, sendt_tidspunkt), "
        "bilagsnummer = COALESCE($3, bilagsnummer) WHERE id = $4",
        {std::string(regler::tekst(status)), db::valgfri(sendtTidspunkt), db::valgfri(bilagsnummer), id});
}

void FakturaDb::settEpostSendt(std::int64_t id, const std::string& tidspunkt) {
    db_.kjor("UPDATE faktura SET epost_sendt_tidspunkt = $1 WHERE id = $2", {tidspunkt, id});
}

// Has no status check of its own; slettKladd adds it.
void FakturaDb::slett(std::int64_t id) { db_.kjor("DELETE FROM faktura WHERE id = $1", {id}); }

// Returns the invoice if it may be changed as a draft, and throws otherwise. The flag only picks
// the wording. The checks run from the most specific reason to the general one, so a paid invoice
// is reported as paid and not merely as booked.
Faktura FakturaDb::hentKladd(std::int64_t id, bool sletting) {
    auto f = finn(id);
    if (!f) throw grunn::BrakvoFeil("Fakturaen finnes ikke.", "ikke_funnet");
    if (f->harStatus(regler::Fakturastatus::Betalt) || f->harStatus(regler::Fakturastatus::DelvisBetalt))
        throw grunn::BrakvoFeil(sletting ? "Betalte fakturaer kan ikke slettes. Lag en kreditnota i stedet."
                                         : "Betalte fakturaer kan ikke redigeres. Lag en kreditnota i stedet.",
                                "allerede_bokfort");
    // A credit note is recognised by its internal note, not by its status.
    if (f->harStatus(regler::Fakturastatus::Kreditert) || kreditnotaOriginal(f->internNotat))
        throw grunn::BrakvoFeil(sletting ? "Krediterte fakturaer og kreditnotaer kan ikke slettes."
                                         : "Krediterte fakturaer og kreditnotaer kan ikke redigeres.",
                                "allerede_bokfort");
    const auto status = regler::fakturastatus(f->status);
    // A status text the rules don't know is refused, and so is a draft that already has a voucher
    // number.
    if (!status || !regler::tillater(*status).endreSomKladd || f->bilagsnummer)
        throw grunn::BrakvoFeil(sletting ? "Fakturaen er bokført og kan ikke slettes. Lag en kreditnota i stedet."
                                         : "Fakturaen er bokført. Endringer lagres ved å rebokføre den.",
                                "allerede_bokfort");
    return *f;
}

void FakturaDb::oppdaterKladd(std::int64_t id, const FakturaEndring& endring) {
    // The guard and the write share one transaction, so the status cannot change between them.
    // oppdater opens its own inside this one, and a throw from either leaves before the commit.
    db::Transaksjon tx(db_);
    hentKladd(id, false);
    oppdater(id, endring);
    tx.commit();
}

void FakturaDb::slettKladd(std::int64_t id) {
    db::Transaksjon tx(db_);
    hentKladd(id, true);
    slett(id);
    tx.commit();
}

}  // namespace brakvo::data
