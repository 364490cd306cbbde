#include "domain/saldo/TelteBilag.h"

#include <algorithm>

namespace brakvo::saldo {

namespace {
constexpr const char* kTelte =
    "SELECT id FROM bilag WHERE regnskapsaar = $1 AND postert = 1 AND slettet_tidspunkt IS NULL";
}

TelteBilag TelteBilag::les(db::Tilkobling& db, std::int64_t aar) {
    TelteBilag t;
    db.forHverRad(std::string(kTelte) + " ORDER BY id", {aar}, [&](const db::Radvisning& rad) {
        t.bilag_.push_back({rad.heltall(0), 0});
    });
    return t;
}

TelteBilag TelteBilag::lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar) {
    TelteBilag t;
    std::int64_t plass = 0;
    db.forHverRad(std::string(kTelte) + " ORDER BY dato, sekvensnummer, id", {aar}, [&](const db::Radvisning& rad) {
        t.bilag_.push_back({rad.heltall(0), plass++});
    });
    std::sort(t.bilag_.begin(), t.bilag_.end(), [](const Bilag& a, const Bilag& b) { return a.id < b.id; });
    return t;
}

const TelteBilag::Bilag* TelteBilag::finn(std::int64_t bilagId) const {
    const auto it = std::lower_bound(bilag_.begin(), bilag_.end(), bilagId,
                                     [](const Bilag& b, std::int64_t id) { return b.id < id; });
    return it != bilag_.end() && it->id == bilagId ? &*it : nullptr;
}

}  // namespace brakvo::saldo
