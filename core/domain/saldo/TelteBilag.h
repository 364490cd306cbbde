#pragma once
// The vouchers whose lines count for a year (posted, of that accounting year, outside the trash),
// read once so that the lines can then be read in one plain pass over the line table: joining
// every line to its voucher, or reaching the lines through an index, costs several times that
// pass on a large book.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/Db.h"

namespace brakvo::saldo {

class TelteBilag {
public:
    struct Bilag {
        std::int64_t id;
        std::string_view dato;  // for the ledger's order: by date, then sequence number
        std::int64_t sekvensnummer;
        std::uint32_t datoNr;  // the date's place among the year's distinct dates, in text order
    };

    // Only which vouchers count.
    static TelteBilag les(db::Tilkobling& db, std::int64_t aar);
    // Also each voucher's date and sequence number.
    static TelteBilag lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar);

    TelteBilag(TelteBilag&&) = default;
    TelteBilag& operator=(TelteBilag&&) = default;
    TelteBilag(const TelteBilag&) = delete;  // the dates are views into this object's own texts

    // Asked for every line of the table, so answered from an array by voucher id.
    bool teller(std::int64_t bilagId) const { return plass(bilagId) >= 0; }
    // The voucher (read with its order) when it counts, else null; valid as long as this object.
    const Bilag* finn(std::int64_t bilagId) const {
        const std::int32_t p = plass(bilagId);
        return p < 0 ? nullptr : &bilag_[static_cast<std::size_t>(p)];
    }

    // The distinct dates of the counted vouchers (read with their order).
    std::uint32_t antallDatoer() const { return static_cast<std::uint32_t>(datoer_.size()); }
    // The ids of the vouchers dated on the dates numbered [fra, til).
    std::vector<std::int64_t> paaDatoer(std::uint32_t fra, std::uint32_t til) const;

private:
    TelteBilag() = default;
    std::int32_t plass(std::int64_t bilagId) const {
        const std::int64_t i = bilagId - forsteId_;
        return i < 0 || i >= static_cast<std::int64_t>(plass_.size()) ? -1 : plass_[static_cast<std::size_t>(i)];
    }
    template <class IdAv>
    void merk(std::size_t antall, IdAv idAv);
    void nummererDatoer(std::vector<std::string> datoer);

    std::vector<Bilag> bilag_;  // only when read with their order
    std::int64_t forsteId_ = 0;
    std::vector<std::int32_t> plass_;        // by id − forsteId_: index in bilag_ (0 when not read), or −1
    std::vector<std::string> datoer_;        // distinct, in text order
    std::vector<std::int32_t> etterDato_;    // indices in bilag_ by date number
    std::vector<std::size_t> datoStart_{0};  // where each date's vouchers begin in etterDato_
};

// The ledger's order of two counted vouchers' lines.
inline bool foerILedger(const TelteBilag::Bilag& a, std::int64_t linjeA, const TelteBilag::Bilag& b,
                        std::int64_t linjeB) {
    if (a.datoNr != b.datoNr) return a.datoNr < b.datoNr;
    if (a.sekvensnummer != b.sekvensnummer) return a.sekvensnummer < b.sekvensnummer;
    return linjeA < linjeB;
}

}  // namespace brakvo::saldo
