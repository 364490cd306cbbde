/*
 * Turns number texts into decimals, or into text a decimal can be read from, at three levels of
 * strictness. The strict reader accepts one fixed form, and the normaliser rewrites separators
 * without judging the rest of the text. The column reader works in two passes that share one cell
 * parser: the first counts which decimal separator the cells show, the second reads each cell and
 * uses those counts for the ones that are ambiguous alone. The second pass therefore depends on
 * the first having seen the whole column.
 */
#include "grunn/Talltekst.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "grunn/Beloepsgrense.h"
#include "grunn/Mellomrom.h"

namespace brakvo::grunn {

namespace {

std::string utenTegn(std::string_view s, char tegn) {
    std::string ut;
    for (char c : s)
        if (c != tegn) ut += c;
    return ut;
}

// "1,50" → "1.50", "12,5" → "12.5" (a group of thousands has three digits, never one); "1,500"
// and "1,5,00" → "1500".
std::string enSkilletegn(std::string_view tekst, char tegn) {
    // Both callers have already found `tegn` in the text, so `pos` is a real position and `etter`
    // cannot wrap around.
    const auto antall = std::count(tekst.begin(), tekst.end(), tegn);
    const auto pos = tekst.find(tegn);
    const auto etter = tekst.size() - pos - 1;
    if (antall == 1 && (etter == 2 || (etter == 1 && pos > 0))) {
        std::string ut(tekst);
        ut[pos] = '.';
        return ut;
    }
    return utenTegn(tekst, tegn);
}

bool siffer(char c) { return c >= '0' && c <= '9'; }

bool bareSiffer(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), siffer); }

// One to three digits, then groups of exactly three ("1.234.567"), the first group not led by a zero.
bool erGruppert(std::string_view s, char skilletegn) {
    // Without a separator `forste` is npos, which is above 3, so an ungrouped or empty text is
    // refused before s[0] is read.
    const auto forste = s.find(skilletegn);
    if (forste == 0 || forste > 3 || s[0] == '0' || !bareSiffer(s.substr(0, forste))) return false;
    // Each step covers a separator and its three digits: "1.234.567" is checked at 1 and 5 and
    // ends exactly at 9, while "1.234.56" fails at 5 with three characters left.
    for (std::size_t i = forste; i < s.size(); i += 4)
        if (s[i] != skilletegn || s.size() - i < 4 || !bareSiffer(s.substr(i + 1, 3))) return false;
    return true;
}

// Only `s` is folded to small letters, so `ord` must be given in small letters.
bool starterMed(std::string_view s, std::string_view ord) {
    if (s.size() < ord.size()) return false;
    for (std::size_t i = 0; i < ord.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != ord[i]) return false;
    return true;
}

bool slutterMed(std::string_view s, std::string_view ord) {
    return s.size() >= ord.size() && starterMed(s.substr(s.size() - ord.size()), ord);
}

// What one cell says on its own: its sign, its digits and separators, and which separator (if
// any) it shows to be the decimal one.
struct Celle {
    Beloepskolonne::Utfall utfall = Beloepskolonne::Utfall::Lest;
    bool negativ = false;
    std::string heltall;  // digits only
    std::string brok;     // digits after the decimal separator
    char viser = 0;       // the decimal separator the cell shows by itself
    char tvetydig = 0;    // the separator of "1.234"/"1,234", which only the file can settle
};

// Blanks of every kind (grouping in "1 234,50" and its no-break and thin forms) and line breaks go.
std::string utenBlanke(std::string_view t) {
    std::string ut;
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        // The range takes tab, LF, VT, FF and CR; the ordinary space is left to mellomromVed.
        if (c >= '\t' && c <= '\r') {
            ++i;
        } else if (const std::size_t l = mellomromVed(t, i)) {
            i += l;
        } else {
            ut += t[i++];
        }
    }
    return ut;
}

// Peels the cell from the outside in: blanks, parentheses, sign, currency word, then the
// separators of what remains. A form it cannot place is refused through `utfall`, and the other
// fields count only when that is Lest.
Celle tolk(std::string_view tekst) {
    using U = Beloepskolonne::Utfall;
    Celle c;
    std::string s = utenBlanke(tekst);
    if (s.empty() || s.size() > 64) {
        c.utfall = s.empty() ? U::Tom : U::Ugyldig;
        return c;
    }
    // Accountants write a negative amount in parentheses.
    if (s.size() > 2 && s.front() == '(' && s.back() == ')') {
        c.negativ = true;
        s = s.substr(1, s.size() - 2);
    }
    const auto fortegn = [&] {
        // U+2212 takes three bytes in UTF-8, hence the longer erase.
        if (s.starts_with("\u2212")) {
            c.negativ = !c.negativ;
            s.erase(0, 3);
        } else if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
            if (s[0] == '-') c.negativ = !c.negativ;
            s.erase(0, 1);
        }
    };
    // The sign stands before or after a currency word: "-kr 100", "kr -100", "100 NOK", "100,-".
    fortegn();
    bool valuta = false;
    // "kr." must be tried before "kr": otherwise "kr.100" would leave ".100", which is refused for
    // not starting with a digit.
    for (std::string_view ord : {"kr.", "kr", "nok"})
        if (starterMed(s, ord)) {
            s.erase(0, ord.size());
            valuta = true;
            break;
        }
    for (std::string_view ord : {",-", ".-", "kr.", "kr", "nok"})
        if (slutterMed(s, ord)) {
            s.erase(s.size() - ord.size());
            break;
        }
    // A second sign is looked for only after a leading currency word, so "--5" keeps its second
    // minus and is refused.
    if (valuta) fortegn();
    // Past this check `s` holds digits, "." and ",", and begins and ends with a digit, which the
    // splitting below relies on.
    if (s.empty() || !siffer(s.front()) || !siffer(s.back()) ||
        !std::all_of(s.begin(), s.end(), [](char t) { return siffer(t) || t == '.' || t == ','; })) {
        static const std::regex kEksponent(R"(^[0-9.,]+[eE][+-]?[0-9]+$)");
        c.utfall = std::regex_match(s, kEksponent) ? U::Eksponent : U::Ugyldig;
        return c;
    }
    const auto komma = s.rfind(','), punktum = s.rfind('.');
    // Splits at the decimal separator. A head without separators passes as it is ("1234,50"), but
    // one that has any must be grouped exactly: "1.234,50" gives "1234" and "50", while "12.34,50"
    // is refused.
    const auto del = [&](std::size_t pos, char gruppering) {
        const std::string hode = s.substr(0, pos);
        if (hode.find_first_of(".,") != std::string::npos && !erGruppert(hode, gruppering)) {
            c.utfall = U::Ugyldig;
            return;
        }
        c.heltall = utenTegn(hode, gruppering);
        c.brok = s.substr(pos + 1);
        if (!bareSiffer(c.brok)) c.utfall = U::Ugyldig;
    };
    if (komma != std::string::npos && punktum != std::string::npos) {
        // The separator that comes last is the decimal one; before it the other one groups.
        c.viser = komma > punktum ? ',' : '.';
        del(std::max(komma, punktum), c.viser == ',' ? '.' : ',');
        return c;
    }
    if (komma == std::string::npos && punktum == std::string::npos) {
        c.heltall = s;
        return c;
    }
    const char tegn = komma != std::string::npos ? ',' : '.';
    const char annet = tegn == ',' ? '.' : ',';
    // "1.234.567" becomes 1234567 and also counts as a sign that the column's decimal separator is
    // the comma.
    if (s.find(tegn) != s.rfind(tegn)) {
        // Several of one separator group thousands, so the other one is the decimal separator.
        if (!erGruppert(s, tegn)) {
            c.utfall = U::Ugyldig;
            return c;
        }
        c.viser = annet;
        c.heltall = utenTegn(s, tegn);
        return c;
    }
    const auto pos = s.find(tegn);
    // `viser` stays 0 here, so an ambiguous cell has no say in the count. "0.125" and "1234.567"
    // do not come this way: a leading zero or four digits in front cannot be a group of thousands,
    // so their separator is decimal.
    if (s.size() - pos - 1 == 3 && erGruppert(s, tegn)) {
        c.tvetydig = tegn;
        c.heltall = s.substr(0, pos);
        c.brok = s.substr(pos + 1);
        return c;
    }
    c.viser = tegn;
    del(pos, annet);
    return c;
}

}  // namespace

std::optional<Desimal> lesFortegnsdesimal(std::string_view tekst) {
    static const std::regex kForm(R"(^[+-]?\d+([.,]\d+)?$)");
    std::string s(tekst);
    // The length is checked before the pattern is run. The pattern lets through at most one
    // separator, so the replacement below cannot produce two points.
    if (s.size() > 64 || !std::regex_match(s, kForm)) return std::nullopt;
    std::replace(s.begin(), s.end(), ',', '.');
    return Desimal::prov(s);
}

// Nothing is validated here: letters and signs pass through, and the caller gets a text that may
// still not be a number. "1.234,50" and "1,234.50" both become "1234.50".
std::string normaliserTallTekst(std::string_view tekst) {
    const auto komma = tekst.rfind(',');
    const auto punktum = tekst.rfind('.');
    if (komma != std::string_view::npos && punktum != std::string_view::npos) {
        if (komma > punktum) {
            std::string ut = utenTegn(tekst, '.');
            ut[ut.find(',')] = '.';
            return ut;
        }
        return utenTegn(tekst, ',');
    }
    if (komma != std::string_view::npos) return enSkilletegn(tekst, ',');
    if (punktum != std::string_view::npos) return enSkilletegn(tekst, '.');
    return std::string(tekst);
}

void Beloepskolonne::se(std::string_view tekst) {
    const Celle c = tolk(tekst);
    // A refused cell may have `viser` set already, so the outcome is checked before it is counted.
    if (c.utfall != Utfall::Lest) return;
    if (c.viser == ',') ++komma_;
    if (c.viser == '.') ++punktum_;
}

std::optional<char> Beloepskolonne::desimaltegn() const {
    // One dissenting cell is enough to leave the question open: "1,50" and "2.50" in the same
    // column give no answer, just like a column where no cell shows a separator.
    if (komma_ > 0 && punktum_ == 0) return ',';
    if (punktum_ > 0 && komma_ == 0) return '.';
    return std::nullopt;
}

Beloepskolonne::Lest Beloepskolonne::les(std::string_view tekst) const {
    Celle c = tolk(tekst);
    Lest ut;
    ut.utfall = c.utfall;
    const std::string sitat = "«" + std::string(tekst) + "»";
    if (c.utfall == Utfall::Lest && c.tvetydig) {
        const auto tegn = desimaltegn();
        if (!tegn) {
            ut.utfall = Utfall::Tvetydig;
            ut.feil = "Beløpet " + sitat + " kan leses både som " + c.heltall + c.brok + " og " + c.heltall + "," +
                      c.brok + " — filen viser ikke om «" + std::string(1, c.tvetydig) +
                      "» er desimaltegn eller tusenskille";
            return ut;
        }
        // When the column's decimal separator is the other one, this one grouped thousands:
        // "1.234" in a comma column joins "1" and "234" to 1234. In a point column the parts stay
        // apart and give 1.234.
        if (*tegn != c.tvetydig) {
            c.heltall += c.brok;
            c.brok.clear();
        }
    }
    if (c.utfall == Utfall::Lest) {
        // Leading zeros do not count towards the 13 digits, so "0000000000000012" counts as two. A
        // longer whole part is reported as out of range without being handed to Desimal.
        const auto forsteSiffer = c.heltall.find_first_not_of('0');
        const auto sifre = forsteSiffer == std::string::npos ? 0 : c.heltall.size() - forsteSiffer;
        const std::string plain = (c.negativ ? "-" : "") + c.heltall + (c.brok.empty() ? "" : "." + c.brok);
        const auto d = sifre > 13 ? std::nullopt : Desimal::prov(plain);
        if (!d || !innenforBeloepsgrense(*d))
            ut.utfall = sifre > 13 || d ? Utfall::UtenforGrense : Utfall::Ugyldig;
        else
            ut.verdi = *d;
    }
    // Tom and Lest carry no message, and Tvetydig has returned above with its own.
    switch (ut.utfall) {
        case Utfall::Ugyldig:
            ut.feil = "Ugyldig beløp " + sitat;
            break;
        case Utfall::Eksponent:
            ut.feil = "Ugyldig beløp " + sitat + " (tall med eksponent leses ikke)";
            break;
        case Utfall::UtenforGrense:
            ut.feil = "Beløpet " + sitat + " er utenfor gyldig område";
            break;
        default:
            break;
    }
    return ut;
}

}  // namespace brakvo::grunn
