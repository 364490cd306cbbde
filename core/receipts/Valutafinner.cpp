/*
 * Finds a foreign currency by searching the folded text, first for three-letter codes and then for
 * signs. A code anywhere wins over a sign, and the result carries both the ISO code and the form
 * found.
 */
#include "receipts/Valutafinner.h"

#include <array>

#include "grunn/Tekst.h"
#include "receipts/Monster.h"
#include "receipts/Tegn.h"

namespace brakvo::receipts {

namespace {

constexpr std::array<std::string_view, 21> kKoder{"usd", "eur", "gbp", "jpy", "chf", "sek", "dkk",
                                                  "cad", "aud", "pln", "czk", "huf", "isk", "cny",
                                                  "rmb", "inr", "krw", "nzd", "sgd", "zar", "brl"};

// The sign with a digit directly before or after it (blanks between allowed).
bool tegnVedSiffer(std::string_view t, std::string_view tegn) {
    // Tries every occurrence until one has its digit: "$ 25" and "25 $" both match. A line break
    // is no blank, so a digit on the next line does not count.
    for (auto p = t.find(tegn); p != std::string_view::npos; p = t.find(tegn, p + 1)) {
        std::size_t etter = p + tegn.size();
        while (etter < t.size() && erBlank(t[etter])) ++etter;
        if (etter < t.size() && erSiffer(t[etter])) return true;
        std::size_t foran = p;
        while (foran > 0 && erBlank(t[foran - 1])) --foran;
        if (foran > 0 && erSiffer(t[foran - 1])) return true;
    }
    return false;
}

}  // namespace

std::optional<FunnetValuta> finnValuta(std::string_view tekst, std::string_view foldetTekst) {
    std::optional<std::size_t> forst;
    // The earliest position wins, not the order of the table: "sek" at 12 beats "eur" at 40.
    for (std::string_view kode : kKoder)
        if (auto p = finnMonster(foldetTekst, kode); p && (!forst || *p < *forst)) forst = p;
    if (forst) {
        // Each code is three ASCII bytes and folding keeps byte positions, so this cuts the
        // original spelling.
        const std::string funnet(tekst.substr(*forst, 3));
        const std::string kode = grunn::versaler(funnet);
        return FunnetValuta{kode == "RMB" ? "CNY" : kode, funnet};
    }
    // Signs are tried in this fixed order, wherever they stand; "us$" and the word "euro" need no
    // digit.
    if (tegnVedSiffer(foldetTekst, "$") || foldetTekst.find("us$") != std::string_view::npos)
        return FunnetValuta{"USD", "$"};
    if (tegnVedSiffer(foldetTekst, "\xE2\x82\xAC") || treffer(foldetTekst, "euro"))
        return FunnetValuta{"EUR", "\xE2\x82\xAC"};
    if (tegnVedSiffer(foldetTekst, "\xC2\xA3")) return FunnetValuta{"GBP", "\xC2\xA3"};
    if (tegnVedSiffer(foldetTekst, "\xC2\xA5")) return FunnetValuta{"JPY", "\xC2\xA5"};
    return std::nullopt;
}

}  // namespace brakvo::receipts
