#pragma once
// Version numbers as the update manifest and the program carry them: "3.7.0", an optional "v"
// before, and an optional pre-release after a "-" ("3.8.0-beta.1"), which comes before the release.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::regler {

struct Versjon {
    std::vector<long> deler;
    std::string forhaandsutgave;  // empty for a release
};

std::optional<Versjon> lesVersjon(std::string_view tekst);

// The text without its "v" ("v3.8" → "3.8"), as it is read and as the owner is shown it.
std::string_view utenV(std::string_view tekst);

// <0, 0 or >0; missing parts count as 0 (3.7 == 3.7.0).
int sammenlignVersjoner(const Versjon& a, const Versjon& b);

}  // namespace brakvo::regler
