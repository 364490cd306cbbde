/*
 * Derives the next number from the rows stored, keeping no counter, so removing the highest row
 * frees its number.
 */
#include "data/Nummerserie.h"

#include "db/Db.h"

namespace brakvo::data {

std::int64_t nesteNummer(db::Tilkobling& db, Nummerserie serie, std::int64_t forste) {
    const char* sql = serie == Nummerserie::Faktura ? "SELECT MAX(nummer) AS maks FROM faktura"
                      : serie == Nummerserie::Kunde ? "SELECT MAX(nummer) AS maks FROM kunde"
                                                    : "SELECT MAX(nummer) AS maks FROM tilbud";
    auto rad = db.hentEn(sql);
    // MAX over an empty table still yields a row, holding NULL.
    if (!rad || rad->erNull("maks")) return forste;
    return rad->heltall("maks") + 1;
}

}  // namespace brakvo::data
