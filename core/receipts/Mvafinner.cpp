#include "receipts/Mvafinner.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "receipts/Beloep.h"
#include "receipts/Tegn.h"

namespace brakvo::receipts {

using grunn::Desimal;

namespace {

// What may stand before the amount itself: "kr" or "nok" and blanks.
const std::regex kForanBeloep(R"(^(?:(?:nok|kr)[ \t]*)?)");

// The VAT amount where a form's lead-in ends: a grouped amount with two decimals or whole kroner
// with a dash ("250,-"), optionally with a currency word before it.
std::optional<Desimal> mvaBeloepVed(const std::string& t, std::size_t pos) {
    std::smatch foran;
    const std::string rest = t.substr(pos);
    std::regex_search(rest, foran, kForanBeloep);
    const std::size_t start = pos + static_cast<std::size_t>(foran.length(0));
    const auto slutt = medOreEllerStrek(t, start);
    if (!slutt) return std::nullopt;
    return beloepVerdi(std::string_view(t).substr(start, *slutt - start));
}

// A VAT table's line gives the base before the VAT ("MVA 25% 1 000,00 250,00"). With the rate and
// the total known, the amount on the line that is the total's share at that rate is the VAT;
// without one that fits, the first amount stands unless it is more than that share could be (a
// line holding only the base): then there is no VAT rather than a wrong one. Less may stand, as
// the share of one rate on a receipt of several.
std::optional<Desimal> mvaIRad(const std::string& t, std::size_t pos, int sats, const std::optional<Desimal>& total) {
    auto forste = mvaBeloepVed(t, pos);
    if (!forste || !total || sats <= 0) return forste;
    const double forventet = total->tilDouble() * sats / (100.0 + sats);
    const double slingring = std::max(0.10, forventet * 0.01);
    const std::size_t linjeslutt = std::min(t.find('\n', pos), t.size());
    for (std::size_t i = pos; i < linjeslutt;) {
        const auto slutt = erSiffer(t[i]) && !(i > 0 && erSiffer(t[i - 1])) ? medOreEllerStrek(t, i) : std::nullopt;
        if (!slutt || *slutt > linjeslutt) {
            ++i;
            continue;
        }
        if (auto b = beloepVerdi(std::string_view(t).substr(i, *slutt - i));
            b && std::abs(b->tilDouble() - forventet) <= slingring)
            return b;
        i = *slutt;
    }
    if (forste->tilDouble() > forventet + slingring) return std::nullopt;
    return forste;
}

bool ordstartVed(const std::string& t, std::size_t pos) { return !erBokstavEllerSiffer(tegnFor(t, pos)); }

// The first occurrence of a form's lead-in that starts a word: the match.
std::optional<std::smatch> forsteTreff(const std::string& t, const std::regex& re) {
    for (auto it = std::sregex_iterator(t.begin(), t.end(), re); it != std::sregex_iterator(); ++it)
        if (ordstartVed(t, static_cast<std::size_t>(it->position(0)))) return *it;
    return std::nullopt;
}

bool tillattSats(int sats) { return sats == 25 || sats == 15 || sats == 12 || sats == 0; }

std::optional<int> utledetSats(const Desimal& mva, const Desimal& total) {
    const double p = mva.tilDouble() / (total - mva).tilDouble() * 100.0;
    for (int sats : {25, 15, 12, 0})
        if (std::abs(p - sats) < 1.5) return sats;
    return std::nullopt;
}

}  // namespace

std::optional<Mva> finnMva(std::string_view tekst, const std::optional<Desimal>& total) {
    const std::string t(tekst);
    const auto underTotal = [&](const Desimal& b) { return !total || b < *total; };

    static const std::regex kMedSats(R"((?:mva|moms)\.?[ \t]*(\d{1,2})[ \t]*%[ \t:]+)");
    static const std::regex kSatsForst(R"((?:herav[ \t]+)?(\d{1,2})[ \t]*%[ \t]*(?:mva|moms)\.?[ \t:]*)");
    static const std::regex kUtenSats(R"((?:herav[ \t]+)?(?:mva|moms)\.?[ \t:]+)");
    static const std::regex kEngelsk(R"((?:vat|tax)[ \t]*(\d{1,2})[ \t]*%[ \t:]+)");

    for (const auto* re : {&kMedSats, &kSatsForst}) {
        if (auto m = forsteTreff(t, *re)) {
            const int sats = std::stoi((*m)[1]);
            const auto b = mvaIRad(t, static_cast<std::size_t>(m->position(0) + m->length(0)), sats, total);
            if (b && tillattSats(sats) && underTotal(*b)) return Mva{*b, sats};
        }
    }
    if (total)
        if (auto m = forsteTreff(t, kUtenSats)) {
            const auto b = mvaBeloepVed(t, static_cast<std::size_t>(m->position(0) + m->length(0)));
            if (b && *b < *total) return Mva{*b, utledetSats(*b, *total)};
        }
    if (auto m = forsteTreff(t, kEngelsk)) {
        const int sats = std::stoi((*m)[1]);
        const auto b = mvaIRad(t, static_cast<std::size_t>(m->position(0) + m->length(0)), sats, total);
        if (b && underTotal(*b)) return Mva{*b, sats};
    }
    return std::nullopt;
}

}  // namespace brakvo::receipts
