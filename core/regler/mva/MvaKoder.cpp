#include "regler/mva/MvaKoder.h"

#include <array>

namespace brakvo::mva {
namespace {

struct Rad {
    int kode;
    const char* sats;
    Retning retning;
    const char* navn;
    const char* standardTaxCode;
};

// Internal and standard code agree except for the two 12 % codes (12 → "13", 32 → "33").
constexpr std::array<Rad, 8> kTabell{{
    {1, "0.25", Retning::Inngaaende, "Inngående 25%", "1"},
    {11, "0.15", Retning::Inngaaende, "Inngående 15%", "11"},
    {12, "0.12", Retning::Inngaaende, "Inngående 12%", "13"},
    {3, "0.25", Retning::Utgaaende, "Utgående 25%", "3"},
    {31, "0.15", Retning::Utgaaende, "Utgående 15%", "31"},
    {32, "0.12", Retning::Utgaaende, "Utgående 12%", "33"},
    {5, "0", Retning::Utgaaende, "Fritatt for MVA (0%)", "5"},
    {6, "0", Retning::Utgaaende, "Utenfor mva-loven", "6"},
}};

constexpr std::array<int, kTabell.size()> kNumre = [] {
    std::array<int, kTabell.size()> n{};
    for (std::size_t i = 0; i < kTabell.size(); ++i) n[i] = kTabell[i].kode;
    return n;
}();

}  // namespace

std::optional<MvaKode> finnMvaKode(std::int64_t kode) {
    for (const Rad& r : kTabell)
        if (r.kode == kode)
            return MvaKode{r.kode, Desimal::fraTekst(r.sats), r.retning, r.navn, r.standardTaxCode};
    return std::nullopt;
}

std::span<const int> mvaKodeNumre() { return kNumre; }

const char* retningTekst(Retning r) { return r == Retning::Inngaaende ? "inngaaende" : "utgaaende"; }

}  // namespace brakvo::mva
