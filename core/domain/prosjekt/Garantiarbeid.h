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

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("time", "", s.time);
        f("timerTekst", "", s.timerTekst);
        f("verdiKr", "", s.verdiKr);
    }
};

struct Garantiprosjekt {
    std::int64_t prosjektId = 0;
    std::string navn;
    std::string timerTekst;  // one decimal
    grunn::Desimal verdiKr;  // whole kroner

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("prosjektId", "", s.prosjektId);
        f("navn", "", s.navn);
        f("timerTekst", "", s.timerTekst);
        f("verdiKr", "", s.verdiKr);
    }
};

struct Prosjektvalg {
    std::int64_t id = 0;
    std::string navn;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "", s.id);
        f("navn", "", s.navn);
    }
};

struct Garantioversikt {
    std::vector<Garantitime> rader;  // newest date first, latest entry first
    std::string totalTimerTekst;     // one decimal
    std::int64_t antall = 0;
    grunn::Desimal totalVerdiKr;               // whole kroner, rounded from the exact sum
    std::vector<Garantiprosjekt> perProsjekt;  // highest value first
    std::vector<Prosjektvalg> prosjekter;      // every project, for the filter
    bool filterAktivt = false;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("rader", "", s.rader);
        f("totalTimerTekst", "", s.totalTimerTekst);
        f("antall", "", s.antall);
        f("totalVerdiKr", "", s.totalVerdiKr);
        f("perProsjekt", "", s.perProsjekt);
        f("prosjekter", "", s.prosjekter);
        f("filterAktivt", "", s.filterAktivt);
    }
};
Garantioversikt garantioversikt(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter);

struct Garantifil {
    std::string filnavn;  // "garantiarbeid_<UTC date>.csv"
    std::string innhold;
};
Garantifil garantifil(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter);

}  // namespace brakvo::prosjekt
