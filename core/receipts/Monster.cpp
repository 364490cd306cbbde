/*
 * Matches the small pattern language of the word lists against folded text, without regular
 * expressions. finnMonster splits a pattern at " … ", ledd takes the marks off each part, finnLedd
 * tries one start after another and checks the word edges, and passer compares the characters.
 * Positions are byte offsets into the folded text, and nothing is kept between calls.
 */
#include "receipts/Monster.h"

#include <algorithm>
#include <utility>

#include "receipts/Tegn.h"

namespace brakvo::receipts {

namespace {

constexpr std::string_view kEllipse = "\xE2\x80\xA6";   // …
constexpr std::string_view kSenere = " \xE2\x80\xA6 ";  // " … ": later on the same line

struct Ledd {
    std::string_view ord;
    bool hvorSomHelst = false;  // also inside a longer word
    bool loperVidere = false;   // the last word may run on
};

// Takes "*" off the front and "…" off the end; a pattern may have both. The words are a view into
// the pattern, which must outlive the result.
Ledd ledd(std::string_view m) {
    Ledd l;
    if (!m.empty() && m.front() == '*') {
        l.hvorSomHelst = true;
        m.remove_prefix(1);
    }
    if (m.size() >= kEllipse.size() && m.substr(m.size() - kEllipse.size()) == kEllipse) {
        l.loperVidere = true;
        m.remove_suffix(kEllipse.size());
    }
    l.ord = m;
    return l;
}

bool ordtegnFor(std::string_view t, std::size_t pos) { return erBokstavEllerSiffer(tegnFor(t, pos)); }
bool ordtegnVed(std::string_view t, std::size_t pos) { return pos < t.size() && erBokstavEllerSiffer(tegnVed(t, pos)); }

// The end of the pattern's words matched at `i`, or npos.
std::size_t passer(std::string_view t, std::size_t i, std::size_t til, std::string_view m) {
    // Blanks and digits are taken greedily and never given back: "#0" cannot match "10", because
    // "#" takes both digits. "voksen #x" on "voksen  12x" takes six letters, two blanks, "12" and
    // "x", and returns 11.
    for (std::size_t j = 0; j < m.size(); ++j) {
        if (m[j] == ' ') {
            while (i < til)
                if (const std::size_t l = blankVed(t, i))
                    i += l;
                else
                    break;
        } else if (m[j] == '#') {
            const std::size_t start = i;
            while (i < til && erSiffer(t[i])) ++i;
            if (i == start) return std::string_view::npos;
        } else {
            if (i >= til || t[i] != m[j]) return std::string_view::npos;
            ++i;
        }
    }
    return i;
}

// The first hit of one word group: its start and end.
std::optional<std::pair<std::size_t, std::size_t>> finnLedd(std::string_view t, const Ledd& l, std::size_t fra,
                                                            std::size_t til) {
    // Empty words would match at any position, so they are refused.
    if (l.ord.empty()) return std::nullopt;
    // An edge is checked only where the pattern itself has a letter or digit. "as" is refused in
    // "asa" because an "a" follows, while "s.a." ends in a dot and may have anything after it.
    const bool ordStart = erBokstavEllerSiffer(tegnVed(l.ord, 0));
    const bool ordSlutt = erBokstavEllerSiffer(tegnFor(l.ord, l.ord.size()));
    for (std::size_t i = fra; i < til; ++i) {
        if (!l.hvorSomHelst && ordStart && ordtegnFor(t, i)) continue;
        const std::size_t slutt = passer(t, i, til, l.ord);
        if (slutt == std::string_view::npos) continue;
        if (!l.hvorSomHelst && !l.loperVidere && ordSlutt && ordtegnVed(t, slutt)) continue;
        return std::pair{i, slutt};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> finnMonster(std::string_view t, std::string_view monster, std::size_t fra, std::size_t til) {
    // The default end is npos; without this bound the matching would read past the text.
    til = std::min(til, t.size());
    const auto delt = monster.find(kSenere);
    if (delt == std::string_view::npos) {
        auto treff = finnLedd(t, ledd(monster), fra, til);
        return treff ? std::optional(treff->first) : std::nullopt;
    }
    const Ledd forst = ledd(monster.substr(0, delt));
    // The rest may hold another " … " and is handled by the recursive call, which is confined to
    // what remains of the line.
    const std::string_view rest = monster.substr(delt + kSenere.size());
    for (std::size_t i = fra; i < til;) {
        auto a = finnLedd(t, forst, i, til);
        if (!a) return std::nullopt;
        const std::size_t linjeslutt = std::min(til, t.find('\n', a->second));
        if (finnMonster(t, rest, a->second, linjeslutt)) return a->first;
        // When nothing follows on that line, the search resumes one byte after the hit. For "apple
        // … develop…" in "apple store\napple developer", the hit at 0 fails, and the one at 12 is
        // returned.
        i = a->first + 1;
    }
    return std::nullopt;
}

// Tries the words at the very start of the text only, so leading blanks prevent a hit. The words
// go straight to passer: "#" and blanks keep their meaning, but "*" and "…" would be compared as
// ordinary characters.
bool begynnerMedOrd(std::string_view t, std::initializer_list<std::string_view> ord) {
    for (std::string_view o : ord) {
        const std::size_t slutt = passer(t, 0, t.size(), o);
        if (slutt != std::string_view::npos && !ordtegnVed(t, slutt)) return true;
    }
    return false;
}

}  // namespace brakvo::receipts
