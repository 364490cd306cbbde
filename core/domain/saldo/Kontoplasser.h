#pragma once
// A place 0, 1, … for each account of the chart, so that sums over many lines are kept in an
// array. A line's account id is read from the file, which the connector program writes too: an
// id outside the chart gets no place, and never sizes an array. A chart of ordinary ids is looked
// up by id in a table; one whose ids lie too far apart for that, by search.
#include <cstdint>
#include <optional>
#include <vector>

#include "db/Db.h"

namespace brakvo::saldo {

class Kontoplasser {
public:
    explicit Kontoplasser(std::vector<std::int64_t> kontoIder);
    // The accounts of the chart in the file.
    static Kontoplasser les(db::Tilkobling& db);

    std::optional<std::size_t> plass(std::int64_t kontoId) const {
        if (!tabell_.empty()) {
            if (kontoId < minste_) return std::nullopt;
            // In unsigned arithmetic, so an id far from the chart's cannot overflow the difference.
            const std::uint64_t i = static_cast<std::uint64_t>(kontoId) - static_cast<std::uint64_t>(minste_);
            if (i >= tabell_.size()) return std::nullopt;
            const std::int32_t p = tabell_[static_cast<std::size_t>(i)];
            return p < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(p));
        }
        return sok(kontoId);
    }
    std::size_t antall() const { return ider_.size(); }
    std::int64_t kontoId(std::size_t plass) const { return ider_[plass]; }

private:
    std::optional<std::size_t> sok(std::int64_t kontoId) const;

    std::vector<std::int64_t> ider_;  // ascending, one per place
    std::int64_t minste_ = 0;
    std::vector<std::int32_t> tabell_;  // by id − minste_: the place, or −1; empty when searched
};

// Says in the log that `antall` lines were left out of a sum for an account outside the chart.
void meldKontoerUtenforKontoplanen(std::int64_t antall);

}  // namespace brakvo::saldo
