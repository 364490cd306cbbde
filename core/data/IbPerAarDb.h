#pragma once
// Opening balance per account and year; one row per pair.
#include <cstdint>
#include <map>
#include <optional>

#include "db/Db.h"
#include "grunn/Desimal.h"

namespace brakvo::data {

class IbPerAarDb {
public:
    explicit IbPerAarDb(db::Tilkobling& db) : db_(db) {}

    std::optional<grunn::Desimal> hent(std::int64_t kontoId, std::int64_t aar);  // nullopt: no row
    std::map<std::int64_t, grunn::Desimal> alleForAar(std::int64_t aar);         // account id → balance
    // Who wrote a row: the year-end (a copy of last year's closing figures, which later postings
    // into that year leave behind) or the owner, an import or another program.
    enum class Kilde { LagtInn, Aarsskifte };
    void sett(std::int64_t kontoId, std::int64_t aar, const grunn::Desimal& beloep, Kilde kilde = Kilde::LagtInn);
    // The year's rows not written by the year-end: account id → balance.
    std::map<std::int64_t, grunn::Desimal> lagtInnForAar(std::int64_t aar);
    // True when the year-end into the year has been run.
    bool harAarsskifte(std::int64_t aar);
    // True when the year has a row for a balance-sheet account (number below 3000).
    bool harForAar(std::int64_t aar);

private:
    db::Tilkobling& db_;
};

}  // namespace brakvo::data
