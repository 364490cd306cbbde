/*
 * Holds the VAT codes the program uses and the standard codes of the VAT return, with lookups in
 * both directions. The two numberings overlap, so callers must know which one they hold:
 * finnMvaKode takes the internal number, while meldingsform and mvaKodeForStandard take the
 * standard code as text.
 */
#include "regler/mva/MvaKoder.h"

#include <array>

namespace brakvo::mva {
namespace {

struct Rad {
    int kode;
    // The rate is a decimal text, as a fraction, which finnMvaKode turns into an exact Desimal.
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

// Derived from kTabell at compile time, so the list follows the table's rows and order by itself.
constexpr std::array<int, kTabell.size()> kNumre = [] {
    std::array<int, kTabell.size()> n{};
    for (std::size_t i = 0; i < kTabell.size(); ++i) n[i] = kTabell[i].kode;
    return n;
}();

struct Form {
    const char* kode;
    Meldingsform form;
};

constexpr Meldingsform kFradrag{true, false};
constexpr Meldingsform kBeregning{false, true};
constexpr Meldingsform kBegge{true, true};

// Every standard code of the return (R053), with the lines it may have (R065, R066, R081).
constexpr std::array<Form, 25> kMeldingsformer{{
    {"1", kFradrag},    {"11", kFradrag},   {"12", kFradrag},   {"13", kFradrag},   {"14", kFradrag},
    {"15", kFradrag},   {"3", kBeregning},  {"31", kBeregning}, {"32", kBeregning}, {"33", kBeregning},
    {"5", kBeregning},  {"51", kBeregning}, {"52", kBeregning}, {"6", kBeregning},  {"81", kBegge},
    {"82", kBeregning}, {"83", kBegge},     {"84", kBeregning}, {"85", kBeregning}, {"86", kBegge},
    {"87", kBeregning}, {"88", kBegge},     {"89", kBeregning}, {"91", kBegge},     {"92", kBeregning},
}};

}  // namespace

// Pass the standard code: internal 12 must be given as "13". The text "12" has a row of its own,
// so a mix-up would not show as a missing result.
std::optional<Meldingsform> meldingsform(std::string_view standardTaxCode) {
    for (const Form& f : kMeldingsformer)
        if (standardTaxCode == f.kode) return f.form;
    return std::nullopt;
}

std::string satsTekst(const grunn::Desimal& sats) {
    std::string t = (sats * 100).tekst();
    // Norwegian text uses a decimal comma; a whole percentage without a point is left unchanged.
    if (const auto punktum = t.find('.'); punktum != std::string::npos) t[punktum] = ',';
    return t;
}

std::optional<MvaKode> finnMvaKode(std::int64_t kode) {
    for (const Rad& r : kTabell)
        if (r.kode == kode)
            return MvaKode{r.kode, grunn::Desimal::fraTekst(r.sats), r.retning, r.navn, r.standardTaxCode};
    return std::nullopt;
}

std::span<const int> mvaKodeNumre() { return kNumre; }

// Goes back from the standard code: "13" gives 12 and "33" gives 32, while "12" gives none because
// no row in kTabell has it as its standard code.
std::optional<int> mvaKodeForStandard(std::string_view standardTaxCode) {
    // Both codes become 0, which has no row in kTabell, so finnMvaKode(0) returns none and no VAT
    // account follows from it.
    if (standardTaxCode == "0" || standardTaxCode == "7") return 0;
    for (const Rad& r : kTabell)
        if (standardTaxCode == r.standardTaxCode) return r.kode;
    return std::nullopt;
}

const char* retningTekst(Retning r) { return r == Retning::Inngaaende ? "inngaaende" : "utgaaende"; }

}  // namespace brakvo::mva
