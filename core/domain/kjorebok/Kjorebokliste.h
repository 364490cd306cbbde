#pragma once
// The driving log of one year as the screen shows it, and the question asked before its unbooked
// trips are posted together.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/poster/Drift.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::kjorebok {

struct Kjorebokliste {
    std::int64_t aar = 0;
    std::vector<data::Kjorebok> turer;  // the year's trips, oldest first
    // Trips the assistant drafted: unbooked, but posted only once the owner approves them.
    std::set<std::int64_t> utkast;
    std::vector<std::int64_t> ubokforte;  // unbooked trips that are not drafts, oldest first
    grunn::Desimal sumUbokfort, sumTotalt, kmTotalt;
    grunn::Desimal sats;      // the state's rate of the year
    std::string bekreftelse;  // the question before the collective posting; "" with nothing to post
};

Kjorebokliste kjorebokliste(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar);

// The years the list offers: 2020 up to next year, newest first.
std::vector<std::int64_t> kjorebokAar(const grunn::Klokke& klokke);

// "Bokfør <n> kjøringer som ett samlebilag for <sum>?", with a warning naming the trips that
// lack a purpose.
std::string samlebilagSporsmaal(const std::vector<data::Kjorebok>& ubokforte);

}  // namespace brakvo::kjorebok
