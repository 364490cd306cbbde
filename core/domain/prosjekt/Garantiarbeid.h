#pragma once
// The warranty-work screen: every non-billable hour entry across projects under the filter in
// force, what it is estimated to cost at the hourly rates, how it spreads over the projects, and
// the same entries as the CSV list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/TimeregistreringDb.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::prosjekt {

// The entry's own rate when above 0, else its project's default rate, else 0.
grunn::Desimal effektivTimepris(const grunn::Desimal& timeprisKr,
                                const std::optional<grunn::Desimal>& standardTimeprisKr);

struct Garantitime {
    data::FakturafriTime time;
    std::string timerTekst;                 // one decimal
    std::optional<grunn::Desimal> verdiKr;  // whole kroner; none when the effective rate is 0
};

struct Garantiprosjekt {
    std::int64_t prosjektId = 0;
    std::string navn;
    std::string timerTekst;  // one decimal
    grunn::Desimal verdiKr;  // whole kroner
};

struct Prosjektvalg {
    std::int64_t id = 0;
    std::string navn;
};

struct Garantioversikt {
    std::vector<Garantitime> rader;  // newest date first, latest entry first
    std::string totalTimerTekst;     // one decimal
    std::int64_t antall = 0;
    grunn::Desimal totalVerdiKr;               // whole kroner, rounded from the exact sum
    std::vector<Garantiprosjekt> perProsjekt;  // highest value first
    std::vector<Prosjektvalg> prosjekter;      // every project, for the filter
    bool filterAktivt = false;
};
Garantioversikt garantioversikt(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter);

struct Garantifil {
    std::string filnavn;  // "garantiarbeid_<UTC date>.csv"
    std::string innhold;
};
Garantifil garantifil(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter);

}  // namespace brakvo::prosjekt
