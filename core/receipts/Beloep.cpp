/*
 * Finds money amounts in folded receipt text and picks a total from them. finnTotalbeloep walks
 * the lines, beloepstokens blanks a line's dates and tries tokenVed at one position after another,
 * and beloepVerdi turns each accepted stretch into a decimal. The scanners take a start position
 * and return the position just past their match, so they chain without copying text; skille is the
 * exception and returns a length. A bare whole number such as "349" is no amount: it needs two
 * decimals, a currency mark or a closing dash.
 */
#include "receipts/Beloep.h"

#include <array>
#include <string>

#include "grunn/Talltekst.h"
#include "receipts/Linjer.h"
#include "receipts/Monster.h"
#include "receipts/Tegn.h"

namespace brakvo::receipts {

using grunn::Desimal;

namespace {

// "No match" for the scanners that must find something. sifre and blanke return their own start
// instead when nothing fits, so the two kinds of result need different tests.
constexpr std::size_t npos = std::string_view::npos;
constexpr std::array<std::string_view, 4> kTegn{"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"};  // $ € £ ¥

// Matched against folded text, hence the lower case. A hit makes the line's amounts outrank larger
// ones on lines without such a word.
const std::array<std::string_view, 17> kTotalord{
    "total",      "totalt",      "totalen",     "totals", "sum",     "å betale", "beløp",  "aa betale",  "to pay",
    "amount due", "amount paid", "grand total", "brutto", "kortbet", "kontant",  "betalt", "pris totalt"};

std::size_t sifre(std::string_view t, std::size_t i) {
    while (i < t.size() && erSiffer(t[i])) ++i;
    return i;
}

// A thousands separator at `i` (a blank inside the line, "." or ","): its length in bytes, or 0.
std::size_t skille(std::string_view t, std::size_t i) {
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) return 1;
    return blankVed(t, i);
}

// digits, optionally "." or "," and more digits.
std::size_t enkeltTall(std::string_view t, std::size_t i) {
    const std::size_t s = sifre(t, i);
    if (s == i) return npos;
    // The separator belongs to the number only when a digit follows: "12,5" ends at 4, but "349,-"
    // ends at 3 and leaves the comma for medStrek.
    if (s < t.size() && (t[s] == '.' || t[s] == ',')) {
        const std::size_t d = sifre(t, s + 1);
        if (d > s + 1) return d;
    }
    return s;
}

// 1–3 digits and one or more groups of three ("1 234", "1.234.567"), optionally with two
// decimals. Currency words and signs stand before whole grouped amounts too.
std::size_t gruppertTall(std::string_view t, std::size_t i) {
    // Must come first: for "1 234,50" this ends at 8, while the loop below would stop at 5 and
    // drop the decimals.
    if (auto medOre = gruppertMedOre(t, i)) return *medOre;
    const std::size_t s = sifre(t, i);
    if (s == i || s - i > 3) return npos;
    std::size_t slutt = s;
    // Each group must have exactly three digits, so "12 3456" is not grouped at all and the result
    // is npos.
    for (std::size_t l = skille(t, slutt); l > 0 && sifre(t, slutt + l) == slutt + l + 3; l = skille(t, slutt))
        slutt += l + 3;
    return slutt > s ? slutt : npos;
}

// A whole-krone price may end in ",-" or ".-" ("349,-"), as Norwegian price tags write it.
std::size_t medStrek(std::string_view t, std::size_t n) {
    if (n != npos && n + 1 < t.size() && (t[n] == ',' || t[n] == '.') && t[n + 1] == '-') return n + 2;
    return n;
}

std::size_t tall(std::string_view t, std::size_t i) {
    // Grouped reading goes first because enkeltTall would end "1.234.567" after "1.234".
    const std::size_t g = gruppertTall(t, i);
    return medStrek(t, g != npos ? g : enkeltTall(t, i));
}

std::size_t blanke(std::string_view t, std::size_t i) {
    while (std::size_t l = blankVed(t, i)) i += l;
    return i;
}

std::size_t valutaord(std::string_view t, std::size_t i) {
    // `i` may equal t.size() but not exceed it, or compare throws std::out_of_range. The check on
    // the next character keeps "kroner" from being read as "kr".
    for (std::string_view o : {std::string_view("kr"), std::string_view("nok")})
        if (t.compare(i, o.size(), o) == 0 &&
            !(i + o.size() < t.size() && erBokstavEllerSiffer(tegnVed(t, i + o.size()))))
            return i + o.size();
    return npos;
}

std::size_t valutategn(std::string_view t, std::size_t i) {
    for (std::string_view g : kTegn)
        if (t.compare(i, g.size(), g) == 0) return i + g.size();
    return npos;
}

// The forms tried at one position, in order; the end of the first that fits.
std::size_t tokenVed(std::string_view t, std::size_t i) {
    if (erSiffer(t[i])) {
        if (auto a = gruppertMedOre(t, i)) return *a;
        const std::size_t s = sifre(t, i);
        // Catches ungrouped amounts with more than three leading digits: gruppertMedOre finds
        // nothing in "1234,50", but here s is 4 and the token ends at 7.
        if (s < t.size() && (t[s] == '.' || t[s] == ',') && sifre(t, s + 1) == s + 3) return s + 3;
        // Never npos here, since t[i] is a digit; that is what makes it a valid start for blanke
        // and the currency checks.
        const std::size_t n = tall(t, i);
        if (std::size_t k = valutaord(t, blanke(t, n)); k != npos) return k;
        if (std::size_t k = valutategn(t, blanke(t, n)); k != npos) return k;
        if (n != npos && n >= 2 && t[n - 1] == '-') return n;  // "349,-" is an amount by its form alone
        return npos;
    }
    // A currency word must not be the tail of a longer word. The signs below need no such check.
    if (!erBokstavEllerSiffer(tegnFor(t, i)))
        if (std::size_t k = valutaord(t, i); k != npos) {
            const std::size_t n = tall(t, blanke(t, k));
            if (n != npos) return n;
        }
    if (std::size_t k = valutategn(t, i); k != npos) {
        const std::size_t n = tall(t, blanke(t, k));
        if (n != npos) return n;
    }
    return npos;
}

// Dates ("05.05.2025", "2025-05-05", "5/5-25") are blanked out first: on a "Betalt" line their
// digits were read as an amount of 5.05.
std::string utenDatoer(std::string_view t) {
    // Dates are overwritten with spaces, not erased, so the string keeps its length and token
    // offsets also fit the caller's line.
    std::string ut(t);
    for (std::size_t i = 0; i < ut.size(); ++i) {
        // A date may start only at the first digit of a run, never inside a longer number.
        if (!erSiffer(ut[i]) || (i > 0 && erSiffer(ut[i - 1]))) continue;
        const std::size_t a = sifre(ut, i);
        if (a - i > 4 || a >= ut.size() || (ut[a] != '.' && ut[a] != '/' && ut[a] != '-')) continue;
        const std::size_t b = sifre(ut, a + 1);
        if (b == a + 1 || b - a - 1 > 2 || b >= ut.size() || (ut[b] != '.' && ut[b] != '/' && ut[b] != '-')) continue;
        const std::size_t c = sifre(ut, b + 1);
        const std::size_t siste = c - b - 1;
        if (a - i == 4 ? siste > 2 : siste != 2 && siste != 4) continue;
        // Day first, or a four-digit year first; the month stands in the middle either way.
        const int maaned = std::stoi(ut.substr(a + 1, b - a - 1));
        const int dag = std::stoi(a - i == 4 ? ut.substr(b + 1, c - b - 1) : ut.substr(i, a - i));
        // Figures that merely look like a date stay in the text: "1.50.99" would have month 50.
        if (maaned < 1 || maaned > 12 || dag < 1 || dag > 31) continue;
        for (std::size_t k = i; k < c; ++k) ut[k] = ' ';
        // c is just past the last digit, so the loop's own increment skips nothing but a
        // non-digit.
        i = c;
    }
    return ut;
}

}  // namespace

std::optional<std::size_t> gruppertMedOre(std::string_view t, std::size_t i) {
    const std::size_t s = sifre(t, i);
    for (std::size_t forste = std::min<std::size_t>(3, s - i); forste >= 1 && s > i; --forste) {
        // Every run of groups the leading digits allow, longest first.
        std::vector<std::size_t> ender{i + forste};
        for (std::size_t p = i + forste, l = skille(t, p); l > 0 && sifre(t, p + l) >= p + l + 3; l = skille(t, p)) {
            const bool mer = sifre(t, p + l) > p + l + 3;
            p += l + 3;
            ender.push_back(p);
            if (mer) break;
        }
        for (auto e = ender.rbegin(); e != ender.rend(); ++e) {
            const std::size_t p = *e;
            if (p < t.size() && (t[p] == '.' || t[p] == ',') && sifre(t, p + 1) == p + 3 &&
                !(p + 3 < t.size() && erSiffer(t[p + 3])))
                return p + 3;
        }
    }
    return std::nullopt;
}

std::vector<Beloepstoken> beloepstokens(std::string_view linje) {
    const std::string t = utenDatoer(linje);
    std::vector<Beloepstoken> ut;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t slutt = tokenVed(t, i);
        // An empty match must also move on by one, or the loop would never end.
        if (slutt == npos || slutt == i) {
            ++i;
            continue;
        }
        // The token is kept even when its value is empty, so callers must check verdi before using
        // it.
        ut.push_back({i, slutt, beloepVerdi(std::string_view(t).substr(i, slutt - i))});
        i = slutt;
    }
    return ut;
}

std::optional<std::size_t> medOreEllerStrek(std::string_view t, std::size_t i) {
    if (auto medOre = gruppertMedOre(t, i)) return medOre;
    const std::size_t g = gruppertTall(t, i);
    const std::size_t n = g != npos ? g : sifre(t, i);
    if (n == i) return std::nullopt;
    // medStrek returns its input unchanged when no dash follows, which is how a plain "250" is
    // turned down below; "1 250,-" goes from 5 to 7.
    const std::size_t strek = medStrek(t, n);
    if (strek == n) return std::nullopt;
    return strek;
}

std::optional<Desimal> beloepVerdi(std::string_view token) {
    // Folds again, so a token taken straight from unfolded text works too.
    std::string t = foldet(token);
    for (std::string_view fjern : {"nok", "kr", "$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"})
        for (auto p = t.find(fjern); p != std::string::npos; p = t.find(fjern)) t.erase(p, fjern.size());
    std::string tall;
    for (std::size_t i = 0; i < t.size();) {
        if (const std::size_t l = blankVed(t, i)) {
            i += l;
        } else {
            if (t[i] != '\n' && t[i] != '\r') tall += t[i];
            ++i;
        }
    }
    if (tall.size() > 2 && (tall.ends_with(",-") || tall.ends_with(".-"))) tall.resize(tall.size() - 2);
    auto verdi = Desimal::prov(grunn::normaliserTallTekst(tall));
    if (!verdi || *verdi < Desimal::fraTekst("0.01") || *verdi > Desimal(10'000'000)) return std::nullopt;
    return verdi;
}

std::optional<Desimal> finnTotalbeloep(std::string_view tekst) {
    std::optional<Desimal> paaNokkellinje, overalt;
    for (std::string_view linje : linjer(tekst)) {
        // Amounts on such lines are tracked apart from the overall maximum: "total 349,00" beats
        // "1 234,50" on a line without a total word.
        const bool nokkel = trefferEn(linje, kTotalord);
        for (const auto& tok : beloepstokens(linje)) {
            if (!tok.verdi || !tok.verdi->erPositiv()) continue;
            if (!overalt || *tok.verdi > *overalt) overalt = tok.verdi;
            if (nokkel && (!paaNokkellinje || *tok.verdi > *paaNokkellinje)) paaNokkellinje = tok.verdi;
        }
    }
    return paaNokkellinje ? paaNokkellinje : overalt;
}

}  // namespace brakvo::receipts
