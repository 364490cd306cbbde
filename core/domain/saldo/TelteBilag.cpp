#include "domain/saldo/TelteBilag.h"

#include <algorithm>

namespace brakvo::saldo {

namespace {
// One pass over the table in its own order, so no sort is needed to search them by id: most
// vouchers of a large book belong to the year asked for, and finding each through the year's
// index costs more than reading them all.
constexpr const char* kTelte =
    " FROM bilag NOT INDEXED WHERE regnskapsaar = $1 AND postert = 1 AND slettet_tidspunkt IS NULL ORDER BY id";
}  // namespace

TelteBilag TelteBilag::les(db::Tilkobling& db, std::int64_t aar) {
    TelteBilag t;
    db.forHverRad(std::string("SELECT id") + kTelte, {aar}, [&](const db::Radvisning& rad) {
        t.bilag_.push_back({rad.heltall(0), {}, 0});
    });
    t.merk();
    return t;
}

TelteBilag TelteBilag::lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar) {
    TelteBilag t;
    db.forHverRad(std::string("SELECT id, dato, sekvensnummer") + kTelte, {aar}, [&](const db::Radvisning& rad) {
        const auto dato = rad.verdi(1);
        const auto* tekst = std::get_if<std::string_view>(&dato);
        t.bilag_.push_back({rad.heltall(0), tekst ? std::string(*tekst) : std::string(), rad.heltall(2)});
    });
    t.merk();
    return t;
}

void TelteBilag::merk() {
    if (bilag_.empty()) return;
    forsteId_ = bilag_.front().id;
    teller_.assign(static_cast<std::size_t>(bilag_.back().id - forsteId_ + 1), false);
    for (const Bilag& b : bilag_) teller_[static_cast<std::size_t>(b.id - forsteId_)] = true;
}

const TelteBilag::Bilag* TelteBilag::finn(std::int64_t bilagId) const {
    const auto it = std::lower_bound(bilag_.begin(), bilag_.end(), bilagId,
                                     [](const Bilag& b, std::int64_t id) { return b.id < id; });
    return it != bilag_.end() && it->id == bilagId ? &*it : nullptr;
}

}  // namespace brakvo::saldo
