/*
 * Reads version texts into numeric parts plus a pre-release text and orders them. Comparing the
 * parts as numbers puts 3.10 after 3.9, which a text comparison would not.
 */
#include "regler/Versjon.h"

#include <charconv>

namespace brakvo::regler {

std::string_view utenV(std::string_view t) {
    // A lone "v" is left as it is, and lesVersjon then rejects it as a number.
    return t.size() > 1 && (t.front() == 'v' || t.front() == 'V') ? t.substr(1) : t;
}

std::optional<Versjon> lesVersjon(std::string_view t) {
    t = utenV(t);
    Versjon v;
    if (auto strek = t.find('-'); strek != std::string_view::npos) {
        v.forhaandsutgave = std::string(t.substr(strek + 1));
        // A trailing "-" with nothing after it, as in "3.8-", makes the text invalid.
        if (v.forhaandsutgave.empty()) return std::nullopt;
        t = t.substr(0, strek);
    }
    while (true) {
        const auto punkt = t.find('.');
        const auto del = t.substr(0, punkt);
        long tall = 0;
        auto [slutt, feil] = std::from_chars(del.data(), del.data() + del.size(), tall);
        // Each part must be a number to its last character and fit in a long, so "3..1" and "3.7x"
        // are refused.
        if (del.empty() || feil != std::errc() || slutt != del.data() + del.size() || tall < 0) return std::nullopt;
        v.deler.push_back(tall);
        if (punkt == std::string_view::npos) break;
        t.remove_prefix(punkt + 1);
    }
    return v;
}

int sammenlignVersjoner(const Versjon& a, const Versjon& b) {
    const std::size_t n = std::max(a.deler.size(), b.deler.size());
    for (std::size_t i = 0; i < n; ++i) {
        const long x = i < a.deler.size() ? a.deler[i] : 0;
        const long y = i < b.deler.size() ? b.deler[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    // Reached only when the numeric parts are equal, so the pre-release text never outweighs a
    // higher number.
    if (a.forhaandsutgave == b.forhaandsutgave) return 0;
    if (a.forhaandsutgave.empty()) return 1;
    if (b.forhaandsutgave.empty()) return -1;
    return a.forhaandsutgave < b.forhaandsutgave ? -1 : 1;
}

}  // namespace brakvo::regler
