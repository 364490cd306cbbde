#pragma once
// Saving what the project screen edits: a project from its editor and an hour entry from the
// hours dialog. Checked here whatever the page sends: a known status and customer, hours above 0,
// and a billed entry, known from its stored row, is not edited at all.
#include <cstdint>
#include <optional>
#include <string>

#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::prosjekt {

inline constexpr const char* kFakturerteTimerLaast = "Fakturerte timer kan ikke endres. Krediter fakturaen først.";

struct Prosjektskjema {
    std::optional<std::int64_t> id;  // none for a new project
    std::string navn;
    std::optional<std::int64_t> kundeId;
    std::string status;
    std::optional<std::string> startDato, sluttDato;
    std::optional<grunn::Desimal> estimertPrisKr, standardTimeprisKr;
    std::string notat;
};
// The name and note trimmed; returns the project's id.
std::int64_t lagreProsjekt(db::Tilkobling& db, const grunn::Klokke& klokke, const Prosjektskjema& skjema);

// How many hour entries a deletion of the project takes with it.
std::int64_t antallTimer(db::Tilkobling& db, std::int64_t prosjektId);

struct Timeskjema {
    std::optional<std::int64_t> id;  // none for a new entry
    std::int64_t prosjektId = 0;
    std::string dato;
    std::optional<grunn::Desimal> timer, timeprisKr;  // an empty field counts as 0
    std::string beskrivelse;
    bool fakturafri = false;
};
// The description trimmed; a new entry starts unbilled. Returns the entry's id.
std::int64_t lagreTime(db::Tilkobling& db, const grunn::Klokke& klokke, const Timeskjema& skjema);

}  // namespace brakvo::prosjekt
