#pragma once
// The vouchers of a general-ledger file as its first read finds them: one for each voucher number
// and year, in the order of their first rows, each with its rows counted. A file of many vouchers
// costs a few dozen bytes for each: the numbers lie end to end in one text, the vouchers in blocks
// that never move as more come, and a voucher is found through an open table of their places.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::imports {

class Bilagsgrupper {
public:
    // The place of the voucher of this number and year, made when first asked for.
    std::size_t gruppeAv(std::string_view nummer, std::int64_t aar);
    // The place of a voucher made already; none when there is none.
    std::optional<std::size_t> finn(std::string_view nummer, std::int64_t aar);

    std::size_t antall() const { return grupper_.size(); }
    std::string_view nummer(std::size_t i) const;
    std::int64_t aar(std::size_t i) const { return grupper_[i].aar; }
    std::int64_t antallRader(std::size_t i) const { return grupper_[i].antallRader; }
    void tellRad(std::size_t i) { ++grupper_[i].antallRader; }

    // Every place, ordered by number and then year: a number's vouchers of every year lie together.
    std::vector<std::uint32_t> etterNummer() const;

private:
    struct Gruppe {
        std::uint64_t nummerStart = 0;  // in `numre_`
        std::uint32_t nummerLengde = 0;
        std::int32_t aar = 0;  // a date's year, four digits
        std::int64_t antallRader = 0;
    };
    bool erForrige(std::string_view nummer, std::int64_t aar) const;
    std::size_t plassFor(std::string_view nummer, std::int64_t aar) const;
    void vokse();

    std::string numre_;
    std::deque<Gruppe> grupper_;
    std::vector<std::uint32_t> plasser_;  // a voucher's place plus one; 0 is free
    std::size_t forrige_ = 0;             // a voucher's rows mostly follow one another
};

}  // namespace brakvo::imports
