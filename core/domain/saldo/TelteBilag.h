#pragma once
// The vouchers whose lines count for a year (posted, of that accounting year, outside the trash),
// read once from the index that holds them in ledger order, so that the lines can then be read in
// one plain pass over the line table (or an account's from its index): joining every line to its
// voucher costs several times that pass on a large book. Kept for the state of the books they
// were read from, so the reports read after one another share one read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/Db.h"

namespace brakvo::saldo {

// Which vouchers count for the year $1, as a condition on voucher `b`; every read of the year's
// counted lines (balances, ledgers, exports) takes it from here.
inline constexpr const char* kTelteBilagVilkaar =
    "b.regnskapsaar = $1 AND b.postert = 1 AND b.slettet_tidspunkt IS NULL";
// The counted vouchers `b` walked in ledger order through their read index, each joined to its
// lines `bl`: the FROM and WHERE of a read of the year's lines in ledger order.
std::string telteLinjerIRekkefolge();
// A text column of a row being stepped; a value that is no text reads as "".
std::string tekstAv(const db::Radvisning& rad, int kolonne);

class TelteBilag {
public:
    struct Bilag {
        std::int64_t id;
        std::uint32_t datoNr;  // the date's place among the year's distinct dates, in text order
    };

    // Only which vouchers count.
    static TelteBilag les(db::Tilkobling& db, std::int64_t aar);
    // Also each voucher's date.
    static TelteBilag lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar);
    // The same, read once for the present state of the books.
    static std::shared_ptr<const TelteBilag> forAar(db::Tilkobling& db, std::int64_t aar);
    static std::shared_ptr<const TelteBilag> forAarMedRekkefolge(db::Tilkobling& db, std::int64_t aar);

    TelteBilag(TelteBilag&&) = default;
    TelteBilag& operator=(TelteBilag&&) = default;
    TelteBilag(const TelteBilag&) = delete;  // read once, shared, never copied

    // Asked for every line of the table, so answered from an array by voucher id.
    bool teller(std::int64_t bilagId) const { return plass(bilagId) >= 0; }
    // The voucher (read with its order) when it counts, else null; valid as long as this object.
    const Bilag* finn(std::int64_t bilagId) const {
        const std::int32_t p = plass(bilagId);
        return p < 0 ? nullptr : &bilag_[static_cast<std::size_t>(p)];
    }
    // Read with their order, the vouchers are in ledger order (by date, then sequence number):
    // a counted voucher's place in it, else −1, and the voucher at a place.
    std::int32_t rang(std::int64_t bilagId) const { return bilag_.empty() ? -1 : plass(bilagId); }
    const Bilag& iRang(std::int32_t rang) const { return bilag_[static_cast<std::size_t>(rang)]; }
    // The lowest and highest id of a counted voucher ({0, −1} when none counts).
    std::int64_t forsteId() const { return forsteId_; }
    std::int64_t sisteId() const { return forsteId_ + static_cast<std::int64_t>(plass_.size()) - 1; }

    // The distinct dates of the counted vouchers (read with their order), numbered in text order.
    std::uint32_t antallDatoer() const { return static_cast<std::uint32_t>(datoer_.size()); }
    // The text of the date numbered `nr`.
    const std::string& dato(std::uint32_t nr) const { return datoer_[nr]; }

private:
    TelteBilag() = default;
    std::int32_t plass(std::int64_t bilagId) const {
        const std::int64_t i = bilagId - forsteId_;
        return i < 0 || i >= static_cast<std::int64_t>(plass_.size()) ? -1 : plass_[static_cast<std::size_t>(i)];
    }
    static std::optional<TelteBilag> lesUtenomDeSomIkkeTeller(db::Tilkobling& db, std::int64_t aar);
    template <class IdAv>
    void merk(std::size_t antall, IdAv idAv);
    void nummererDatoer(std::vector<std::string> datoer);

    std::vector<Bilag> bilag_;  // only when read with their order
    std::int64_t forsteId_ = 0;
    std::vector<std::int32_t> plass_;  // by id − forsteId_: index in bilag_ (0 when not read), or −1
    std::vector<std::string> datoer_;  // distinct, in text order
};

}  // namespace brakvo::saldo
