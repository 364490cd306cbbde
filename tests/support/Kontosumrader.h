#pragma once
// The sums the schema keeps per account and year, row by row as the table holds them, beside the
// rows a rebuild from the lines makes of the same books (the view's own reading of every stored
// amount). Equal when every writer kept them exactly, to the split of kroner and fraction.
#include <string>
#include <vector>

#include "db/Db.h"

namespace brakvo::test {

inline std::vector<std::string> kontosumRader(db::Tilkobling& db, const char* sql) {
    std::vector<std::string> ut;
    for (const auto& r : db.hent(sql)) {
        std::string rad;
        for (std::size_t i = 0; i < r.antall(); ++i) rad += (i ? " " : "") + r.tekst(r.kolonner()[i]);
        ut.push_back(rad);
    }
    return ut;
}

// Rows of accounts whose lines all went count for nothing, so they are left out.
inline std::vector<std::string> holdteKontosummer(db::Tilkobling& db) {
    return kontosumRader(db,
                         "SELECT konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste"
                         " FROM kontosum_per_aar WHERE antall <> 0 ORDER BY konto_id, aar");
}

inline std::vector<std::string> kontosummerFraLinjene(db::Tilkobling& db) {
    return kontosumRader(db,
                         "SELECT konto_id, aar, sum(dkr), sum(dbrok), sum(kkr), sum(kbrok), count(*), sum(ulest)"
                         " FROM telt_linje GROUP BY konto_id, aar ORDER BY konto_id, aar");
}

}  // namespace brakvo::test
