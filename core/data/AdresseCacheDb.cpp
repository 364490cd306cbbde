/*
 * Keeps used addresses with a count and known route distances in two tables. Texts are trimmed
 * both when written and when looked up, so " Storgata 1 " and "Storgata 1" are the same key.
 * registrer builds the counts and times that forslag sorts by, and lagreRute fills what hentRute
 * reads.
 */
#include "data/AdresseCacheDb.h"

#include "data/Sok.h"
#include "data/poster/Radverdier.h"
#include "db/Db.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Grenser.h"

namespace brakvo::data {

std::vector<std::string> AdresseCacheDb::forslag(std::string_view tekst, int grense) {
    const std::string t = grunn::trimmet(tekst);
    // Empty text would make a pattern that matches every address, so it ends here, as does a limit
    // of zero or less.
    if (t.empty() || grense <= 0) return {};
    // The query calls `sok_fold`, which is no built-in SQL function, so this has to come before
    // it.
    sok::registrer(db_);
    std::vector<std::string> ut;
    for (const auto& rad : db_.hent("SELECT adresse FROM kjorebok_lagrede_adresser "
                                    "WHERE sok_fold(adresse) LIKE $1 ESCAPE '\\' "
                                    "ORDER BY antall_bruk DESC, sist_brukt DESC LIMIT $2",
                                    {sok::inneholder(t), std::int64_t{grense}}))
        ut.push_back(rad.tekst("adresse"));
    return ut;
}

void AdresseCacheDb::registrer(std::string_view adresse) {
    const std::string a = grunn::trimmet(adresse);
    if (a.empty()) return;
    // A new address starts at 1; a repeated one adds 1 to the stored count, so the third use gives
    // 3. The time is replaced each time.
    db_.kjor(
        "INSERT INTO kjorebok_lagrede_adresser (adresse, antall_bruk, sist_brukt) VALUES ($1, 1, $2) "
        "ON CONFLICT(adresse) DO UPDATE SET antall_bruk = antall_bruk + 1, sist_brukt = excluded.sist_brukt",
        {a, klokke_.naaIso()});
}

std::optional<grunn::Desimal> AdresseCacheDb::hentRute(std::string_view fra, std::string_view til) {
    auto rad = db_.hentEn("SELECT km FROM kjorebok_rute_cache WHERE fra = $1 AND til = $2",
                          {grunn::trimmet(fra), grunn::trimmet(til)});
    // No row and a row with a null distance both mean unknown; neither may be read as 0 km.
    if (!rad || rad->erNull("km")) return std::nullopt;
    return lesDesimal(*rad, "km");
}

void AdresseCacheDb::lagreRute(std::string_view fra, std::string_view til, const grunn::Desimal& km) {
    // A distance outside any road's length is never kept, whoever offers it.
    regler::kontrollerKilometer(km, "Kilometer");
    // The distance was checked first, so a bad one is refused even when an address is empty and
    // nothing would be stored.
    const std::string f = grunn::trimmet(fra), t = grunn::trimmet(til);
    if (f.empty() || t.empty()) return;
    db_.kjor(
        "INSERT INTO kjorebok_rute_cache (fra, til, km, sist_oppdatert) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT(fra, til) DO UPDATE SET km = excluded.km, sist_oppdatert = excluded.sist_oppdatert",
        {f, t, km.tekst(), klokke_.naaIso()});
}

}  // namespace brakvo::data
