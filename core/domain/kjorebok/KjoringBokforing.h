#pragma once
// Books one trip of the driving log as a posted voucher: the allowance is a travel cost (7140)
// owed to the owner's private account (2060).
#include <cstdint>
#include <string>

#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::kjorebok {

// kode: ikke_funnet, allerede_bokfort, mangler_konto.
class KjoringBokforingFeil : public grunn::BrakvoFeil {
public:
    KjoringBokforingFeil(const std::string& melding, const std::string& kode,
                         nlohmann::json felt = nlohmann::json::object())
        : grunn::BrakvoFeil(melding, kode, std::move(felt)) {}
};

class KjoringBokforing {
public:
    KjoringBokforing(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // The voucher and the trip's link to it are written together or not at all; a second call
    // for the same trip finds the link and refuses.
    std::string bokforKjoring(std::int64_t kjoringId);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::kjorebok
