#pragma once
// The clock of the core: "today" is the local date, time stamps are UTC ISO-8601 with
// milliseconds and "Z". The context owns one; tests fix it, end-to-end runs fix it through the
// host (BRAKVO_NOW, an ISO instant "2026-03-15T10:00:00Z" or "2026-03-15").
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "grunn/Dato.h"

namespace brakvo::grunn {

namespace klokke {
using Tidspunkt = std::chrono::system_clock::time_point;
std::string isoTidspunkt(Tidspunkt t);
std::optional<Tidspunkt> lesIso(const std::string& tekst);
}  // namespace klokke

class Klokke {
public:
    // The system clock, or a fixed instant.
    explicit Klokke(std::optional<klokke::Tidspunkt> fast = std::nullopt) : fast_(fast) {}
    Klokke(const Klokke&) = delete;
    Klokke& operator=(const Klokke&) = delete;

    klokke::Tidspunkt naa() const;
    Dato iDag() const;           // the local date
    Dato iDagUtc() const;        // the UTC date, where a rule names it
    std::string naaIso() const;  // "2026-03-15T10:00:00.000Z"

    // Fixes the clock (tests); nullopt returns to the system clock.
    void settFast(std::optional<klokke::Tidspunkt> t);

private:
    mutable std::mutex laas_;
    std::optional<klokke::Tidspunkt> fast_;
};

}  // namespace brakvo::grunn
