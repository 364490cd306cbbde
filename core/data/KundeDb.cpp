/*
 * Stores customers, with sjekkKunde as the common gate in front of both opprett and oppdater. A
 * new customer gets its number inside the same transaction as the insert, and the caller gets back
 * both number and id. Deletion is meant to be two calls: slettSporsmaal builds the question for
 * the user without changing anything, and slett then does the work unless quotes stand in the way.
 */
#include "data/KundeDb.h"

#include <algorithm>
#include <cctype>

#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "regler/Forfall.h"
#include "grunn/Tekst.h"

namespace brakvo::data {

using grunn::BrakvoFeil;

void sjekkKunde(const Kunde& k) {
    // The name is trimmed only for the test, so blanks alone are refused while the stored name
    // keeps its spaces.
    if (grunn::trimmet(k.navn).empty()) throw BrakvoFeil("Navn er påkrevd.", "ugyldig_kunde", {{"felt", "navn"}});
    // Only digits are counted, so "987 654 321" passes with nine and is stored with its spaces.
    // The unsigned char matters because isdigit is undefined for negative values, which the bytes
    // of letters such as å can be as plain char.
    const auto siffer = std::count_if(k.organisasjonsnummer.begin(), k.organisasjonsnummer.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
    if (siffer != 0 && siffer != 9)
        throw BrakvoFeil("Organisasjonsnummer må være 9 sifre (eller stå tomt).", "ugyldig_kunde",
                         {{"felt", "organisasjonsnummer"}});
    if (!regler::gyldigBetalingsfristDager(static_cast<double>(k.betalingsfristDager)))
        throw BrakvoFeil(regler::kUgyldigBetalingsfrist, "ugyldig_kunde", {{"felt", "betalingsfristDager"}});
}

std::vector<Kunde> KundeDb::alle() { return fraRader<Kunde>(db_.hent("SELECT * FROM kunde ORDER BY navn, id")); }

std::optional<Kunde> KundeDb::finn(std::int64_t id) {
    auto rad = db_.hentEn("SELECT * FROM kunde WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<Kunde>(*rad);
}

// The answer is only a suggestion when called on its own, since nothing reserves the number;
// opprett asks again within its transaction.
std::int64_t KundeDb::nesteKundenummer() { return nesteNummer(db_, Nummerserie::Kunde, 1001); }

Opprettet KundeDb::opprett(const Kunde& k) {
    sjekkKunde(k);
    // Opened before the number is fetched, so that finding the number and using it belong
    // together. A failure before the commit leaves no customer behind.
    db::Transaksjon tx(db_);
    Opprettet ut;
    ut.nummer = nesteKundenummer();
    ut.id = db_.kjor(
                   "INSERT INTO kunde (nummer, navn, organisasjonsnummer, adresse, postnummer, poststed, land, "
                   "epost, telefon, kontaktperson, betalingsfrist_dager, notater, opprettet) "
                   "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
                   {ut.nummer, k.navn, k.organisasjonsnummer, k.adresse, k.postnummer, k.poststed, k.land, k.epost,
                    k.telefon, k.kontaktperson, k.betalingsfristDager, k.notater,
                    k.opprettet.empty() ? klokke_.naaIso() : k.opprettet})
                .lastInsertId;
    tx.commit();
    return ut;
}

void KundeDb::oppdater(const Kunde& k) {
    sjekkKunde(k);
    const auto svar = db_.kjor(
        "UPDATE kunde SET navn = $1, organisasjonsnummer = $2, adresse = $3, postnummer = $4, poststed = $5, "
        "land = $6, epost = $7, telefon = $8, kontaktperson = $9, betalingsfrist_dager = $10, notater = $11 "
        "WHERE id = $12",
        {k.navn, k.organisasjonsnummer, k.adresse, k.postnummer, k.poststed, k.land, k.epost, k.telefon,
         k.kontaktperson, k.betalingsfristDager, k.notater, k.id});
    // A customer removed meanwhile (the assistant connector writes the same file) is not "saved".
    if (svar.rowsAffected == 0) throw BrakvoFeil("Kunden finnes ikke.", "ikke_funnet");
}

void KundeDb::slett(std::int64_t id) {
    db::Transaksjon tx(db_);
    // One matching row is enough to refuse, hence LIMIT 1. Asking first gives the user a message
    // that says what to do, and the throw leaves before the delete.
    if (db_.hentEn("SELECT 1 AS finnes FROM tilbud WHERE kunde_id = $1 LIMIT 1", {id}))
        throw BrakvoFeil("Kunden har tilbud og kan ikke slettes. Slett tilbudene først.", "har_tilbud");
    db_.kjor("DELETE FROM kunde WHERE id = $1", {id});
    tx.commit();
}

std::string KundeDb::slettSporsmaal(std::int64_t id) {
    const auto kunde = finn(id);
    if (!kunde) throw BrakvoFeil("Kunden finnes ikke.", "ikke_funnet");
    // COUNT(*) without grouping yields one row even when nothing matches, so the result can be
    // dereferenced directly.
    const std::int64_t maler =
        db_.hentEn("SELECT COUNT(*) AS antall FROM gjentakende_faktura WHERE kunde_id = $1", {id})->heltall("antall");
    std::string tekst = "Slett kunde «" + kunde->navn + "»? Tilknyttede fakturaer beholdes uten kunde-referanse.";
    // No templates add nothing to the question, one adds the singular sentence, and three add
    // "Kundens 3 fakturamaler slettes også."
    if (maler == 1)
        tekst += " Kundens fakturamal slettes også.";
    else if (maler > 1)
        tekst += " Kundens " + std::to_string(maler) + " fakturamaler slettes også.";
    return tekst;
}

}  // namespace brakvo::data
