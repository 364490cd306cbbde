/*
 * Keeps the chart of accounts in the konto table and offers it whole, active only, or narrowed to
 * a purpose. Accounts are reached by two different keys: finn takes the account number and answers
 * nullopt when it is missing, while hent takes the row id and throws. The number is set once in
 * opprett; the later writers go by id and leave it alone.
 */
#include "data/KontoDb.h"

#include <algorithm>
#include <tuple>

#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

std::vector<Konto> KontoDb::alle() { return fraRader<Konto>(db_.hent("SELECT * FROM konto ORDER BY nummer")); }

std::vector<Konto> KontoDb::aktive() {
    return fraRader<Konto>(db_.hent("SELECT * FROM konto WHERE aktiv = 1 ORDER BY nummer"));
}

std::vector<Konto> KontoDb::aktiveFor(const regler::Kontoformaal& formaal) {
    auto kontoer = aktive();
    // Starting from aktive, this drops the numbers outside the purpose's range, so an inactive
    // account is never offered even when its number fits.
    std::erase_if(kontoer, [&](const Konto& k) { return !regler::iKontoomraade(k.nummer, formaal.fra, formaal.til); });
    // A sub-account right after its head: by group, head account, number.
    auto noekkel = [&](const Konto& k) {
        // Tuples compare from left to right, so the number only decides between accounts with the
        // same group and head. As opprett refuses a number already in use, it also settles the
        // order without ties.
        return std::tuple(formaal.gruppe(k.nummer), regler::hovedkonto(k.nummer), k.nummer);
    };
    std::sort(kontoer.begin(), kontoer.end(), [&](const Konto& a, const Konto& b) { return noekkel(a) < noekkel(b); });
    return kontoer;
}

std::optional<Konto> KontoDb::finn(std::int64_t nummer) {
    auto r = db_.hentEn("SELECT * FROM konto WHERE nummer = $1", {nummer});
    if (!r) return std::nullopt;
    return fraRad<Konto>(*r);
}

Konto KontoDb::hent(std::int64_t id) {
    auto r = db_.hentEn("SELECT * FROM konto WHERE id = $1", {id});
    if (!r) throw grunn::BrakvoFeil("Fant ikke kontoen.", "ikke_funnet", {{"kontoId", id}});
    return fraRad<Konto>(*r);
}

std::int64_t KontoDb::opprett(const Konto& k) {
    // The number is the account's name in every posting and file: the chart holds it once.
    if (finn(k.nummer))
        throw grunn::BrakvoFeil("Konto " + std::to_string(k.nummer) + " finnes allerede i kontoplanen.",
                                "finnes_allerede", {{"felt", "nummer"}});
    return db_
        .kjor(
            "INSERT INTO konto (nummer, navn, klasse, mva_kode, inngaaende_saldo, aktiv) VALUES ($1, $2, $3, $4, $5, "
            "$6)",
            {k.nummer, k.navn, k.klasse, k.mvaKode, desimalVerdi(k.inngaaendeSaldo), db::flagg(k.aktiv)})
        .lastInsertId;
}

// The number is not in the UPDATE, so a different nummer in the record passed in has no effect on
// the stored row.
void KontoDb::oppdater(const Konto& k) {
    db_.kjor("UPDATE konto SET navn = $1, klasse = $2, mva_kode = $3, inngaaende_saldo = $4, aktiv = $5 WHERE id = $6",
             {k.navn, k.klasse, k.mvaKode, desimalVerdi(k.inngaaendeSaldo), db::flagg(k.aktiv), k.id});
}

void KontoDb::settAktiv(std::int64_t id, bool aktiv) {
    db_.kjor("UPDATE konto SET aktiv = $1 WHERE id = $2", {db::flagg(aktiv), id});
}

}  // namespace brakvo::data
