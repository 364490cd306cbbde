#pragma once
// Labels shown for the stored status texts of projects, quotes and invoices.
#include <optional>
#include <span>
#include <string_view>

namespace brakvo::regler {

struct Etikett {
    std::string_view verdi;  // as stored
    std::string_view tekst;  // as shown
};

std::span<const Etikett> ProsjektStatusVisning();
std::span<const Etikett> TilbudStatusVisning();
std::span<const Etikett> FakturaStatusVisning();

// The label of a stored value in one of the tables above, or none for a value it lacks.
std::optional<std::string_view> etikettFor(std::span<const Etikett> tabell, std::string_view verdi);

}  // namespace brakvo::regler
