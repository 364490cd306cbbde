#pragma once
// The tax authority's list resultatregnskapOgBalanse (2025 and 2026), by which SAF-T groups accounts,
// kept for the tests as its (GroupingCategory, GroupingCode) pairs.
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "support/Filer.h"

namespace brakvo::test {

using Grupperingsliste = std::set<std::pair<std::string, std::string>>;

inline Grupperingsliste lesGrupperingsliste() {
    const auto fil = std::filesystem::path(BRAKVO_TEST_DIR) / "formats" / "saft" /
                     "grupperingskoder-resultatregnskapOgBalanse-2025-2026.csv";
    std::istringstream inn(lesFil(fil));
    Grupperingsliste ut;
    for (std::string linje; std::getline(inn, linje);) {
        const auto skille = linje.find(';');
        if (linje.starts_with('#') || skille == std::string::npos) continue;
        ut.emplace(linje.substr(0, skille), linje.substr(skille + 1));
    }
    return ut;
}

}  // namespace brakvo::test
