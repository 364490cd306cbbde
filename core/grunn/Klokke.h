#pragma once
// The one clock of the core: "today" is the local date, time stamps are UTC ISO-8601 with
// milliseconds and "Z". Tests set it; end-to-end runs set it with BRAKVO_NOW (an ISO instant,
// "2026-03-15T10:00:00Z" or "2026-03-15").
#include <chrono>
#include <optional>
#include <string>

#include "grunn/Dato.h"

namespace brakvo::klokke {

using Tidspunkt = std::chrono::system_clock::time_point;

Tidspunkt naa();
Dato iDag();                       // the local date
Dato iDagUtc();                    // the UTC date, where a rule names it
std::string naaIso();              // "2026-03-15T10:00:00.000Z"
std::string isoTidspunkt(Tidspunkt t);
std::optional<Tidspunkt> lesIso(const std::string& tekst);

// Fixes the clock (tests); nullopt returns to the system clock (or BRAKVO_NOW when set).
void settFast(std::optional<Tidspunkt> t);

}  // namespace brakvo::klokke
