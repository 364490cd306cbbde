#pragma once
// Posts a year's unbooked trips together as one voucher: the sum of their allowances as travel
// cost (7140) owed to the owner's private account (2060), every trip linked to it.
#include <cstdint>
#include <string>
#include <vector>

#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::kjorebok {

struct Samlebilag {
    std::string bilagsnummer;
    std::int64_t antall = 0;  // trips linked to it
};

// `viste`: the unbooked trips the owner was asked about. The voucher and every link are written
// in one transaction or not at all. Throws KjoringBokforingFeil: allerede_bokfort when the year
// has no unbooked trip left (a second click), endret when its unbooked trips are no longer those
// the owner saw, mangler_konto.
Samlebilag bokforSamlebilag(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar,
                            const std::vector<std::int64_t>& viste);

}  // namespace brakvo::kjorebok
