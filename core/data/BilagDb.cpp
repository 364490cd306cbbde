/*
 * Keeps vouchers in the table bilag and their lines in bilagslinje. A new voucher passes
 * kontroller, then its head and lines are inserted in one transaction, by opprett for a single
 * voucher and by opprettFlere for a batch. A stored draft becomes posted through poster, which
 * repeats the checks on what the tables hold. reverser and rettHerreloestBilag change no stored
 * voucher: they build new ones from its lines and hand them to opprett inside their own
 * transaction. Deleting is a time stamp that most list queries filter on, and only unposted rows
 * are ever removed.
 */
#include "data/BilagDb.h"

#include <algorithm>
#include <stdexcept>

#include "data/Henvisning.h"
#include "data/Regnskapsaar.h"

#include "data/AapneAar.h"
#include "data/StaaendeBilag.h"
#include "grunn/Beloepsgrense.h"

#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::data {
namespace {

using db::Verdi;
using db::Verdier;

// Built from text on first use and then shared, so the limit is the exact decimal and not a
// rounded binary fraction.
const grunn::Desimal& toleranse() {
    static const grunn::Desimal t = grunn::Desimal::fraTekst("0.01");
    return t;
}

struct Summer {
    grunn::Desimal debet, kredit;
    // The limit itself passes: 100.00 against 99.99 differs by 0.01 and balances, 100.00 against
    // 99.98 does not.
    bool balanserer() const { return (debet - kredit).abs() <= toleranse(); }
};

Summer summer(const std::vector<Bilagslinje>& linjer) {
    Summer s;
    for (const auto& l : linjer) {
        s.debet += l.debet;
        s.kredit += l.kredit;
    }
    return s;
}

// An empty list gives false, so a caller that needs lines must test for that separately, as poster
// does.
bool manglerKonto(const std::vector<Bilagslinje>& linjer) {
    for (const auto& l : linjer)
        if (!l.kontoId) return true;
    return false;
}

// An empty text counts as no reversal, the same as a missing one; hode stores null for both.
bool erReversering(const std::optional<std::string>& reverseringAv) { return reverseringAv && !reverseringAv->empty(); }

// Every line's amounts as the books take them, named by the line's place: whole øre inside the bound.
void kontrollerBeloep(const std::vector<Bilagslinje>& linjer) {
    for (std::size_t i = 0; i < linjer.size(); ++i) {
        // Places count from 1 in the message: index 0 is reported as "Linje 1 debet".
        const std::string linje = "Linje " + std::to_string(i + 1);
        grunn::kontrollerBeloep(linjer[i].debet, linje + " debet");
        grunn::kontrollerBeloep(linjer[i].kredit, linje + " kredit");
    }
}

// Values bind by position, so this order must match the list hode returns. Radinnsetting counts
// the commas to find the number of columns, ten here.
constexpr const char* kBilagKolonner =
    "nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, postert_tidspunkt, reversering_av, opprettet,"
    " prosjekt_id";
// Same order as the values from linje; a column added here needs its value at the same place
// there.
constexpr const char* kLinjeKolonner = "bilag_id, konto_id, debet, kredit, beskrivelse, mva_kode";

// naa becomes the creation time, and also the posting time of a posted voucher that brings none,
// so the two are then equal.
Verdier hode(const NyttBilag& b, const std::string& nummer, std::int64_t sekvens, const std::string& naa) {
    std::optional<std::string> postertTidspunkt;
    // A draft is stored without a posting time even when the caller filled one in.
    if (b.postert) postertTidspunkt = b.postertTidspunkt.value_or(naa);
    return {nummer,
            sekvens,
            b.regnskapsaar,
            b.dato,
            b.beskrivelse,
            db::flagg(b.postert),
            db::valgfri(postertTidspunkt),
            erReversering(b.reverseringAv) ? Verdi(*b.reverseringAv) : db::nullverdi(),
            naa,
            db::valgfri(b.prosjektId)};
}

// The voucher id comes from the argument; the id and bilagId inside the line are ignored, so lines
// copied from another voucher can be passed.
Verdier linje(std::int64_t bilagId, const Bilagslinje& l) {
    return {bilagId, db::valgfri(l.kontoId), desimalVerdi(l.debet), desimalVerdi(l.kredit), l.beskrivelse, l.mvaKode};
}

// Rows of one table in a few statements of 32, 8 or 1 rows each: a statement and its steps cost
// more than a row in it, and three sizes keep the statements prepared once. The placeholders are
// plain "?", which bind by position without a look-up of their names.
class Radinnsetting {
public:
    // The texts lie in falling size, index 0 for 32 rows, 1 for 8 and 2 for 1; both skriv methods
    // rely on those places.
    Radinnsetting(const char* tabell, std::string_view kolonner)
        : kolonner_(static_cast<std::size_t>(std::count(kolonner.begin(), kolonner.end(), ',') + 1)),
          tekster_{tekst(tabell, kolonner, 32), tekst(tabell, kolonner, 8), tekst(tabell, kolonner, 1)} {}

    // One row; its id.
    std::int64_t skriv(db::Tilkobling& db, const Verdier& rad) const { return db.kjor(tekster_[2], rad).lastInsertId; }
    // Takes the largest size that still fits each time: 45 rows go as 32, 8 and then five single
    // rows. The values are moved out of the rows, and an empty list runs no statement.
    void skriv(db::Tilkobling& db, std::vector<Verdier>&& rader) const {
        Verdier verdier;
        for (std::size_t i = 0; i < rader.size();) {
            const std::size_t igjen = rader.size() - i;
            const std::size_t n = igjen >= 32 ? 32 : igjen >= 8 ? 8 : 1;
            verdier.clear();
            // clear keeps the capacity, so the first and largest batch normally sets the
            // allocation for the rest. Each row must hold exactly kolonner_ values, or the
            // following rows would shift into wrong columns.
            verdier.reserve(n * kolonner_);
            for (std::size_t r = i; r < i + n; ++r)
                verdier.insert(verdier.end(), std::make_move_iterator(rader[r].begin()),
                               std::make_move_iterator(rader[r].end()));
            // The index mirrors the order in which the constructor built the texts.
            db.kjor(tekster_[n == 32 ? 0 : n == 8 ? 1 : 2], verdier);
            i += n;
        }
    }

private:
    // Builds one group such as "(?, ?, ?)" for three columns and repeats it per row. The largest
    // statement here binds 32 rows of 11 values, 352 in all; larger sizes must stay within
    // SQLite's limit on parameters.
    static std::string tekst(const char* tabell, std::string_view kolonner, std::size_t rader) {
        std::string rad = "(?";
        for (std::size_t k = 1, n = static_cast<std::size_t>(std::count(kolonner.begin(), kolonner.end(), ',') + 1);
             k < n; ++k)
            rad += ", ?";
        rad += ')';
        std::string sql = std::string("INSERT INTO ") + tabell + " (" + std::string(kolonner) + ") VALUES " + rad;
        for (std::size_t r = 1; r < rader; ++r) sql += ", " + rad;
        return sql;
    }

    std::size_t kolonner_;
    std::string tekster_[3];
};

// The static is built once, on the first call, so the statement texts stay the same for the whole
// run.
const Radinnsetting& bilagshoder() {
    static const Radinnsetting r("bilag", kBilagKolonner);
    return r;
}
// With the id given, for vouchers written together.
const Radinnsetting& bilagshoderMedId() {
    // The joined string is a temporary that ends with this line; that is enough, since the
    // constructor copies the names into its texts and keeps no view. The id stands first, where
    // opprettFlere puts it.
    static const Radinnsetting r("bilag", std::string("id, ") + kBilagKolonner);
    return r;
}
const Radinnsetting& bilagslinjer() {
    static const Radinnsetting r("bilagslinje", kLinjeKolonner);
    return r;
}

// Debit 500 and credit 0 become debit 0 and credit 500, which cancels the line on the same
// account. A missing account stays missing. The ids are cleared because the copy belongs to a
// voucher not yet written.
Bilagslinje speilet(const Bilagslinje& l) {
    Bilagslinje r = l;
    r.id = 0;
    r.bilagId = 0;
    std::swap(r.debet, r.kredit);
    r.beskrivelse = "Reversering: " + l.beskrivelse;
    return r;
}

// Shared by finnHerreloese and antallHerreloese so the list and the count cannot disagree. It
// starts at FROM, and the caller puts its own SELECT in front, using the alias b.
const std::string kAktiveHerreloese =
    std::string(" FROM bilag b WHERE ") + kStaaendeBilag +
    " AND EXISTS (SELECT 1 FROM bilagslinje l WHERE l.bilag_id = b.id AND l.konto_id IS NULL)";

}  // namespace

// The sequence number outranks the year, so 7-2023 comes before 5-2024; the year and the id only
// settle ties.
std::vector<Bilag> BilagDb::alle() {
    return fraRader<Bilag>(db_.hent(
        "SELECT * FROM bilag WHERE slettet_tidspunkt IS NULL ORDER BY sekvensnummer DESC, regnskapsaar DESC, id DESC"));
}

std::vector<Bilag> BilagDb::slettede() {
    return fraRader<Bilag>(
        db_.hent("SELECT * FROM bilag WHERE slettet_tidspunkt IS NOT NULL ORDER BY slettet_tidspunkt DESC, id DESC"));
}

std::int64_t BilagDb::antallSlettede() {
    auto r = db_.hentEn("SELECT COUNT(*) AS antall FROM bilag WHERE slettet_tidspunkt IS NOT NULL");
    return r ? r->heltall("antall") : 0;
}

std::vector<Bilag> BilagDb::iAar(std::int64_t aar) {
    return fraRader<Bilag>(db_.hent(
        "SELECT * FROM bilag WHERE regnskapsaar = $1 AND slettet_tidspunkt IS NULL ORDER BY sekvensnummer ASC, id ASC",
        {aar}));
}

// Finds vouchers in the trash too, so callers that must not touch those test slettetTidspunkt
// themselves.
std::optional<Bilag> BilagDb::finn(std::int64_t id) {
    auto r = db_.hentEn("SELECT * FROM bilag WHERE id = $1", {id});
    if (!r) return std::nullopt;
    return fraRad<Bilag>(*r);
}

// Unlike finn, this passes over vouchers in the trash.
std::optional<Bilag> BilagDb::finnByNummer(const std::string& nummer) {
    auto r = db_.hentEn("SELECT * FROM bilag WHERE nummer = $1 AND slettet_tidspunkt IS NULL", {nummer});
    if (!r) return std::nullopt;
    return fraRad<Bilag>(*r);
}

// Id order is the order in which the lines were written. A list of accounts for
// rettHerreloestBilag is matched against lines in this order.
std::vector<Bilagslinje> BilagDb::linjer(std::int64_t bilagId) {
    return fraRader<Bilagslinje>(db_.hent("SELECT * FROM bilagslinje WHERE bilag_id = $1 ORDER BY id", {bilagId}));
}

namespace {
// Rows keep their order within each voucher, so the queries sort by line id. A voucher without
// lines gets no entry in the map.
LinjerPerBilag gruppert(const std::vector<db::Rad>& rader) {
    LinjerPerBilag ut;
    for (const auto& rad : rader) {
        auto l = fraRad<Bilagslinje>(rad);
        ut[l.bilagId].push_back(std::move(l));
    }
    return ut;
}
}  // namespace

// The year is matched against the voucher's accounting year column, not its date; without a year
// the lines of all years are returned.
LinjerPerBilag BilagDb::linjerPerBilag(std::optional<std::int64_t> aar) {
    if (aar)
        return gruppert(
            db_.hent("SELECT l.* FROM bilagslinje l JOIN bilag b ON b.id = l.bilag_id"
                     " WHERE b.slettet_tidspunkt IS NULL AND b.regnskapsaar = $1 ORDER BY l.id",
                     {*aar}));
    return gruppert(
        db_.hent("SELECT l.* FROM bilagslinje l JOIN bilag b ON b.id = l.bilag_id WHERE b.slettet_tidspunkt IS NULL "
                 "ORDER BY l.id"));
}

LinjerPerBilag BilagDb::linjerPerBilagSlettede() {
    return gruppert(
        db_.hent("SELECT l.* FROM bilagslinje l JOIN bilag b ON b.id = l.bilag_id"
                 " WHERE b.slettet_tidspunkt IS NOT NULL ORDER BY l.id"));
}

// Vouchers in the trash count too, so a restored one does not meet its number on a newer voucher.
// With 41 as the highest in 2024 the result is 42 and "42-2024". The number is not reserved:
// opprett reads it and inserts the row in the same transaction.
Bilagsnummer BilagDb::nesteBilagsnummer(std::int64_t aar) {
    auto r = db_.hentEn("SELECT MAX(sekvensnummer) AS maks FROM bilag WHERE regnskapsaar = $1", {aar});
    const std::int64_t sekvens = (r ? r->heltall("maks") : 0) + 1;
    return {sekvens, std::to_string(sekvens) + "-" + std::to_string(aar)};
}

// Each voucher carries all its lines and, as copies in the same order, those without account; the
// second list shows how many accounts a repair needs and in which order.
std::vector<HerreloestBilag> BilagDb::finnHerreloese() {
    std::vector<HerreloestBilag> ut;
    for (auto& b : fraRader<Bilag>(db_.hent(std::string("SELECT b.*") + kAktiveHerreloese +
                                            " ORDER BY b.regnskapsaar DESC, b.sekvensnummer DESC"))) {
        // The voucher is moved into h here, so the id below is read from h.bilag and not from b.
        HerreloestBilag h{std::move(b), {}, {}};
        h.linjer = linjer(h.bilag.id);
        for (const auto& l : h.linjer)
            if (!l.kontoId) h.utenKonto.push_back(l);
        ut.push_back(std::move(h));
    }
    return ut;
}

std::int64_t BilagDb::antallHerreloese() {
    auto r = db_.hentEn(std::string("SELECT COUNT(*) AS antall") + kAktiveHerreloese);
    return r ? r->heltall("antall") : 0;
}

// Throws at the first rule broken and writes nothing. Accounts and balance are tested only for a
// voucher posted at once; a draft may lack both until poster tests them.
void BilagDb::kontroller(const NyttBilag& b) {
    const auto dato = grunn::Dato::prov(b.dato);
    if (!dato) throw grunn::UgyldigDato(b.dato);
    // Only an import brings its own number: it brings the books' older years and keeps the file's
    // figures as the file gives them, inside the bound.
    if (!b.nummer || b.nummer->empty()) {
        // This branch also takes reversals and corrected copies, as they bring no number; they
        // carry the original's date, so that date must still pass here.
        kontrollerAapentAar(db_, klokke_, *dato, "Bilagsdato");
        kontrollerBeloep(b.linjer);
    } else {
        for (const auto& l : b.linjer)
            if (!grunn::innenforBeloepsgrense(l.debet) || !grunn::innenforBeloepsgrense(l.kredit))
                throw BilagFeil("Kan ikke postere bilag: et beløp er utenfor gyldig område.", "utenfor_grense");
    }
    // A reversal mirrors what was posted, lines without account included, so it is not checked.
    if (b.postert && !erReversering(b.reverseringAv)) {
        // Accounts come before balance, so a voucher failing both is reported as mangler_konto.
        if (manglerKonto(b.linjer))
            throw BilagFeil("Kan ikke postere bilag: minst én linje mangler konto.", "mangler_konto");
        const Summer s = summer(b.linjer);
        if (!s.balanserer())
            throw BilagFeil(
                "Kan ikke postere bilag: debet (" + s.debet.tekst() + ") ≠ kredit (" + s.kredit.tekst() + ").",
                "ubalanse");
    }
}

// The head goes in before the lines because they need its id. A voucher without a number of its
// own gets the next one in its accounting year.
OpprettetBilag BilagDb::opprett(const NyttBilag& b) {
    kontroller(b);
    // Written together, vouchers leave these to the schema: a batch it refuses is written again one
    // by one through here, which names the voucher and what it points at.
    kontrollerHenvisning(db_, henvisning::kProsjekt, b.prosjektId, "prosjektId");
    for (const auto& l : b.linjer) kontrollerHenvisning(db_, henvisning::kKonto, l.kontoId, "kontoId");
    db::Transaksjon t(db_);
    OpprettetBilag ut;
    std::int64_t sekvens = 0;
    if (b.nummer && !b.nummer->empty()) {
        ut.nummer = *b.nummer;
        // An imported voucher without a sequence number is stored with 0, which leaves the year's
        // highest number, and so the next one handed out, as it was.
        sekvens = b.sekvensnummer.value_or(0);
    } else {
        auto neste = nesteBilagsnummer(b.regnskapsaar);
        ut.nummer = neste.nummer;
        sekvens = neste.sekvens;
    }
    // Read once, so the creation and posting times in the head come from the same reading of the
    // clock.
    const std::string naa = klokke_.naaIso();
    ut.id = bilagshoder().skriv(db_, hode(b, ut.nummer, sekvens, naa));
    // Written in list order, so the ids rise in that order and linjer returns the lines as they
    // were given.
    for (const auto& l : b.linjer) bilagslinjer().skriv(db_, linje(ut.id, l));
    t.commit();
    return ut;
}

// The whole batch is checked before the transaction opens, so one bad voucher stops it before
// anything is written. The results come in the order of the input.
std::vector<OpprettetBilag> BilagDb::opprettFlere(const std::vector<NyttBilag>& bilag) {
    for (const auto& b : bilag) {
        // Numbers cannot be handed out here: the rows are written last, so nesteBilagsnummer would
        // give each voucher of a year the same one. Breaking this is a caller's mistake, hence
        // logic_error and not BilagFeil.
        if (!b.nummer || b.nummer->empty()) throw std::logic_error("opprettFlere skriver bare bilag med eget nummer");
        kontroller(b);
    }
    db::Transaksjon t(db_);
    // The ids are given, from the one AUTOINCREMENT would give next, so the lines can name their
    // voucher in the same statements; the counter moves past them as it would.
    std::int64_t id = db_.hentEn(
                             "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'bilag'), 0),"
                             " coalesce((SELECT max(id) FROM bilag), 0)) + 1 AS id")
                          ->heltall("id");
    const std::string naa = klokke_.naaIso();
    std::vector<OpprettetBilag> ut;
    std::vector<Verdier> hoder, linjer;
    for (const auto& b : bilag) {
        ut.push_back({id, *b.nummer});
        // The braces make a list holding the id, not a vector of that length. The id goes first to
        // match bilagshoderMedId.
        Verdier h{id};
        for (auto& v : hode(b, *b.nummer, b.sekvensnummer.value_or(0), naa)) h.push_back(std::move(v));
        hoder.push_back(std::move(h));
        for (const auto& l : b.linjer) linjer.push_back(linje(id, l));
        ++id;
    }
    // Heads before lines, so each line refers to a voucher that already exists.
    bilagshoderMedId().skriv(db_, std::move(hoder));
    bilagslinjer().skriv(db_, std::move(linjer));
    t.commit();
    return ut;
}

void BilagDb::poster(std::int64_t id) {
    db::Transaksjon t(db_);
    auto b = finn(id);
    if (!b) throw BilagFeil("Bilaget finnes ikke.", "ikke_funnet");
    if (b->slettetTidspunkt) throw BilagFeil("Bilaget ligger i papirkurven.", "i_papirkurven");
    // Posting twice is not an error; the first posting time stays.
    if (b->postert) return;
    // A draft another program wrote is held to what every voucher is checked for when written:
    // a real date in an open year and its accounting year, and amounts in whole øre inside the bound.
    const grunn::Dato dato = grunn::Dato::fraTekst(b->dato);
    sjekkRegnskapsaar(b->regnskapsaar, dato);
    kontrollerAapentAar(db_, klokke_, dato, "Bilagsdato");
    auto l = linjer(id);
    // Needs its own test: manglerKonto finds nothing wrong with an empty list.
    if (l.empty()) throw BilagFeil("Kan ikke bokføre: bilaget har ingen linjer.", "ingen_linjer");
    // Comes before the amounts are checked and summed, so a line marked as damaged is dealt with
    // before its figures are used.
    for (const auto& linje : l) avvisSkadet(linje.skade);
    kontrollerBeloep(l);
    if (manglerKonto(l)) throw BilagFeil("Kan ikke bokføre: minst én linje mangler konto.", "mangler_konto");
    const Summer s = summer(l);
    if (!s.balanserer())
        throw BilagFeil("Kan ikke bokføre: debet (" + s.debet.tekst() + ") ≠ kredit (" + s.kredit.tekst() + ").",
                        "ubalanse");
    // Only the flag and the time change; the voucher keeps the number it got when it was created.
    db_.kjor("UPDATE bilag SET postert = 1, postert_tidspunkt = $1 WHERE id = $2 AND postert = 0",
             {klokke_.naaIso(), id});
    t.commit();
}

// Only sets the mark, on drafts and posted vouchers alike; an unknown id changes no row and raises
// no error. A reversal put in the trash no longer counts in reversertAv, so its original can be
// reversed again.
void BilagDb::slett(std::int64_t id) {
    db_.kjor("UPDATE bilag SET slettet_tidspunkt = $1 WHERE id = $2", {klokke_.naaIso(), id});
}

void BilagDb::gjenopprett(std::int64_t id) {
    db_.kjor("UPDATE bilag SET slettet_tidspunkt = NULL WHERE id = $1", {id});
}

// Looks the voucher up first so that a posted one gives an error and not a silent delete of no
// rows. An unknown id passes quietly.
void BilagDb::endeligSlett(std::int64_t id) {
    db::Transaksjon t(db_);
    auto b = finn(id);
    if (b && b->postert)
        throw BilagFeil(
            "Posterte (bokførte) bilag kan ikke slettes permanent — de må bevares (bokføringsloven §13). "
            "Reverser med motbilag i stedet.",
            "postert");
    db_.kjor("DELETE FROM bilag WHERE id = $1 AND postert = 0", {id});
    t.commit();
}

// Posted vouchers stay in the trash: with five there, two of them posted, this returns 3 and
// antallSlettede then gives 2.
std::int64_t BilagDb::tomPapirkurv() {
    return db_.kjor("DELETE FROM bilag WHERE slettet_tidspunkt IS NOT NULL AND postert = 0").rowsAffected;
}

// The link is the voucher number, not the id. Should several reversals name the same voucher, the
// one with the lowest id is returned.
std::optional<std::string> BilagDb::reversertAv(const std::string& nummer) {
    const auto rad = db_.hentEn(
        "SELECT nummer FROM bilag WHERE reversering_av = $1 AND slettet_tidspunkt IS NULL ORDER BY id LIMIT 1",
        {nummer});
    if (!rad) return std::nullopt;
    return rad->tekst("nummer");
}

bool BilagDb::erReversert(const std::string& nummer) { return reversertAv(nummer).has_value(); }

// Posts a mirrored voucher with the same year, date and project, and returns its number; the
// original row is left as it is.
std::string BilagDb::reverser(std::int64_t id) {
    db::Transaksjon t(db_);
    auto b = finn(id);
    if (!b) throw BilagFeil("Original bilag ikke funnet.", "ikke_funnet");
    if (!b->postert) throw BilagFeil("Kan kun reversere posterte bilag.", "ikke_postert");
    if (erReversering(b->reverseringAv)) throw BilagFeil("Dette er allerede et reverseringsbilag.", "er_reversering");
    if (b->slettetTidspunkt) throw BilagFeil("Kan ikke reversere et slettet bilag.", "i_papirkurven");
    auto original = linjer(id);
    if (original.empty()) throw BilagFeil("Originalt bilag har ingen linjer.", "ingen_linjer");
    for (const auto& l : original) avvisSkadet(l.skade, "Kan ikke reversere");
    // Asked inside the transaction that also writes the reversal, so the answer belongs to the
    // same unit of work.
    if (erReversert(b->nummer)) throw BilagFeil("Bilag " + b->nummer + " er allerede reversert.", "allerede_reversert");

    NyttBilag r;
    r.regnskapsaar = b->regnskapsaar;
    r.dato = b->dato;
    r.beskrivelse = "Reversering av bilag " + b->nummer + ": " + b->beskrivelse;
    r.postert = true;
    // This field does two jobs: kontroller skips accounts and balance for the new voucher, and
    // erReversert finds the original as reversed from now on.
    r.reverseringAv = b->nummer;
    r.prosjektId = b->prosjektId;
    for (const auto& l : original) r.linjer.push_back(speilet(l));
    auto ny = opprett(r);
    t.commit();
    return ny.nummer;
}

// Works on the given lines alone, without the database. Both lists follow the input's order, and
// lines that have an account are copied with it unchanged. With two lines lacking one and the ids
// 7 and 9, the first gets 7 and the second 9.
Rettingslinjer BilagDb::byggRettingsLinjer(const std::vector<Bilagslinje>& linjer, const Rettingskontoer& kontoer) {
    Rettingslinjer ut;
    std::size_t neste = 0;
    for (const auto& l : linjer) {
        ut.reversering.push_back(speilet(l));
        Bilagslinje k = l;
        k.id = 0;
        k.bilagId = 0;
        if (!k.kontoId) {
            if (const auto* en = std::get_if<std::int64_t>(&kontoer)) {
                // A single id goes to every line without account; rettHerreloestBilag refuses that
                // form when there is more than one such line.
                k.kontoId = *en;
            } else {
                const auto& liste = std::get<std::vector<std::optional<std::int64_t>>>(kontoer);
                // Tested here as well because this method can be called directly. Only too few ids
                // are caught; ids left over are ignored, and the caller compares the counts.
                if (neste >= liste.size() || !liste[neste])
                    throw BilagFeil("Mangler konto for en av linjene uten konto.", "mangler_konto");
                k.kontoId = liste[neste++];
            }
        }
        ut.korrekt.push_back(std::move(k));
    }
    return ut;
}

// Leaves the original in place and posts two vouchers: a reversal that cancels it, and a copy with
// the accounts filled in. Everything is checked before the first of them is written.
Rettingsresultat BilagDb::rettHerreloestBilag(std::int64_t id, const Rettingskontoer& kontoer) {
    db::Transaksjon t(db_);
    auto b = finn(id);
    if (!b) throw BilagFeil("Bilag ikke funnet.", "ikke_funnet");
    if (!b->postert) throw BilagFeil("Kan kun rette posterte bilag.", "ikke_postert");
    // Repairing a reversal would cancel the corrected copy it belongs to.
    if (erReversering(b->reverseringAv)) throw BilagFeil("Dette er allerede et reverseringsbilag.", "er_reversering");
    if (b->slettetTidspunkt) throw BilagFeil("Kan ikke rette et slettet bilag.", "i_papirkurven");
    auto alleLinjer = linjer(id);
    for (const auto& l : alleLinjer) avvisSkadet(l.skade, "Kan ikke rette");
    std::size_t utenKonto = 0;
    for (const auto& l : alleLinjer)
        if (!l.kontoId) ++utenKonto;
    if (utenKonto == 0) throw BilagFeil("Bilaget har ingen linjer uten konto.", "ingen_linjer_uten_konto");
    // A second repair (a double click) would post the reversal and the copy twice.
    if (erReversert(b->nummer)) throw BilagFeil("Bilag " + b->nummer + " er allerede reversert.", "allerede_reversert");
    if (std::holds_alternative<std::int64_t>(kontoer)) {
        if (utenKonto > 1)
            throw BilagFeil("Bilaget har flere linjer uten konto — angi konto per linje.", "flere_linjer_uten_konto");
    } else {
        const auto& liste = std::get<std::vector<std::optional<std::int64_t>>>(kontoer);
        // The list must match exactly: two lines without account and three ids is an error, since
        // it would be unclear which id was meant for which line.
        if (liste.size() != utenKonto)
            throw BilagFeil("Antall valgte kontoer (" + std::to_string(liste.size()) +
                                ") matcher ikke antall linjer uten konto (" + std::to_string(utenKonto) + ").",
                            "feil_antall_kontoer");
        for (const auto& k : liste)
            if (!k) throw BilagFeil("Alle linjer uten konto må tildeles en konto.", "mangler_konto");
    }
    // opprett checks the accounts again, but under the name kontoId; checking here ties an error
    // to the caller's own argument.
    if (const auto* en = std::get_if<std::int64_t>(&kontoer))
        kontrollerHenvisning(db_, henvisning::kKonto, *en, "kontoer");
    else
        for (const auto& k : std::get<std::vector<std::optional<std::int64_t>>>(kontoer))
            kontrollerHenvisning(db_, henvisning::kKonto, k, "kontoer");

    auto rett = byggRettingsLinjer(alleLinjer, kontoer);
    // One reading of the clock, so both vouchers carry the same posting time.
    const std::string tidspunkt = klokke_.naaIso();

    NyttBilag mot;
    mot.regnskapsaar = b->regnskapsaar;
    mot.dato = b->dato;
    mot.beskrivelse = "Reversering (retting) av bilag " + b->nummer;
    mot.postert = true;
    mot.postertTidspunkt = tidspunkt;
    mot.reverseringAv = b->nummer;
    mot.prosjektId = b->prosjektId;
    mot.linjer = std::move(rett.reversering);

    // reverseringAv stays unset, so this copy is checked for accounts and balance like any posted
    // voucher. If it fails, the exception comes before the commit below.
    NyttBilag korrigert;
    korrigert.regnskapsaar = b->regnskapsaar;
    korrigert.dato = b->dato;
    korrigert.beskrivelse = b->beskrivelse + " (rettet konto)";
    korrigert.postert = true;
    korrigert.postertTidspunkt = tidspunkt;
    korrigert.prosjektId = b->prosjektId;
    korrigert.linjer = std::move(rett.korrekt);

    // Braces evaluate from left to right, so the reversal is written first and takes the lower
    // number, for example 12-2024 and then 13-2024.
    Rettingsresultat ut{opprett(mot).nummer, opprett(korrigert).nummer};
    t.commit();
    return ut;
}

}  // namespace brakvo::data
