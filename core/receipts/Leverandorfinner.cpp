/*
 * Picks the line of a receipt most likely to name the vendor, cleans it, and separately reduces a
 * name to a lookup key. finnLeverandor makes two passes over the kept lines, first for a company
 * form and then for a plausible name, and hands the winner to rens. Comparisons run on folded
 * copies, while the returned name is cut from the original text. That works only as long as foldet
 * keeps byte positions unchanged.
 */
#include "receipts/Leverandorfinner.h"

#include <array>
#include <vector>

#include "grunn/Tekst.h"
#include "receipts/Linjer.h"
#include "receipts/Monster.h"
#include "receipts/Tegn.h"

namespace brakvo::receipts {

namespace {

// Each may be followed by ".", which the cleaning keeps.
constexpr std::array<std::string_view, 22> kSelskapsformer{
    "as",  "asa",  "ans",         "enk",  "sa", "da", "nuf", "ltd", "limited", "inc",  "llc",
    "llp", "corp", "corporation", "gmbh", "bv", "nv", "ab",  "oy",  "plc",     "s.a.", "s.l."};

// The first company-form word in the folded text: its start and its end with a "." after it.
std::optional<std::pair<std::size_t, std::size_t>> selskapsform(std::string_view foldetTekst) {
    std::optional<std::pair<std::size_t, std::size_t>> forst;
    for (std::string_view f : kSelskapsformer) {
        auto pos = finnMonster(foldetTekst, f);
        // The earliest hit in the text wins, whatever the order of the list: in "nordic ltd as",
        // "as" is found first at 11 and then replaced by "ltd" at 7.
        if (!pos || (forst && *pos >= forst->first)) continue;
        std::size_t slutt = *pos + f.size();
        if (f.back() != '.' && slutt < foldetTekst.size() && foldetTekst[slutt] == '.') ++slutt;
        forst = std::pair{*pos, slutt};
    }
    return forst;
}

std::string samleBlanke(std::string_view s) {
    std::string ut;
    bool blank = false;
    for (char c : grunn::trimmet(s)) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            blank = true;
            continue;
        }
        if (blank) ut += ' ';
        blank = false;
        ut += c;
    }
    return ut;
}

// Cuts at a separator first, then after the company form, and last strips the edges: "** Kaffe Bar
// AS, Storgata 1 | Oslo" loses "| Oslo", then ", Storgata 1", then "** ", leaving "Kaffe Bar AS".
std::string rens(std::string_view linje) {
    std::string s = samleBlanke(linje);
    // find returns npos, the largest size, for a separator that is absent, so the minimum is the
    // earliest one present or else the full length.
    std::size_t kutt = s.size();
    for (std::string_view skille : {"|", ";", "\xE2\x80\xA2", "\xC2\xB7"})  // | ; • ·
        kutt = std::min(kutt, s.find(skille));
    s = grunn::trimmet(s.substr(0, kutt));
    if (auto form = selskapsform(foldet(s))) s = s.substr(0, form->second);
    std::size_t start = 0, slutt = s.size();
    while (start < slutt) {
        std::size_t n = 1;
        if (erBokstavEllerSiffer(tegnVed(s, start, &n))) break;
        start += n;
    }
    // Stepping back one byte may land inside a UTF-8 character, so the inner loop goes on past
    // continuation bytes to the first byte. A three-byte dash is thus removed whole.
    while (slutt > start && !erBokstavEllerSiffer(tegnFor(s, slutt))) {
        --slutt;
        while (slutt > start && (static_cast<unsigned char>(s[slutt]) & 0xC0) == 0x80) --slutt;
    }
    return grunn::trimmet(s.substr(start, slutt - start));
}

bool serUtSomNavn(std::string_view linje) {
    const std::size_t n = antallTegn(linje);
    // The length test must come first, as front() on an empty line is undefined.
    if (n < 3 || n > 60 || erSiffer(linje.front()) || linje.find('@') != std::string_view::npos) return false;
    const std::string f = foldet(linje);
    if (f.find("http") != std::string::npos || f.find("www.") != std::string::npos) return false;
    return !begynnerMedOrd(f, {"receipt", "invoice", "kvittering", "faktura", "order", "bestilling", "page"});
}

}  // namespace

std::optional<std::string> finnLeverandor(std::string_view tekst) {
    // The limits of 15 and 8 below count these kept lines, so blank lines and scraps of one or two
    // characters use up none of them.
    std::vector<std::string> beholdt;
    for (std::string_view l : linjer(tekst)) {
        std::string t = grunn::trimmet(l);
        if (antallTegn(t) > 2) beholdt.push_back(std::move(t));
    }
    std::optional<std::string> linje;
    // A company form on the twelfth kept line beats a plausible name on the first. Lines of 80
    // characters or more are skipped, since forms such as "da" are also ordinary words in running
    // text.
    for (std::size_t i = 0; i < beholdt.size() && i < 15 && !linje; ++i)
        if (antallTegn(beholdt[i]) < 80 && selskapsform(foldet(beholdt[i]))) linje = beholdt[i];
    for (std::size_t i = 0; i < beholdt.size() && i < 8 && !linje; ++i)
        if (serUtSomNavn(beholdt[i])) linje = beholdt[i];
    if (!linje) return std::nullopt;
    // Cleaning can leave nothing, as when the line starts with "|". The answer is then none; no
    // other line is tried.
    std::string navn = rens(*linje);
    if (navn.empty()) return std::nullopt;
    return navn;
}

// Learned entries are stored under this key, so a change to the folding, the limit or the kept
// characters would leave existing entries unreachable by name. The limit counts characters, not
// bytes: a two-byte letter is copied whole and counts as one.
std::string leverandorNokkel(std::string_view navn) {
    const std::string f = foldet(navn);
    std::string ut;
    std::size_t antall = 0;
    for (std::size_t i = 0; i < f.size() && antall < 30;) {
        std::size_t n = 1;
        const char32_t t = tegnVed(f, i, &n);
        if (erBokstavEllerSiffer(t)) {
            ut.append(f, i, n);
            ++antall;
        }
        i += n;
    }
    return ut;
}

}  // namespace brakvo::receipts
