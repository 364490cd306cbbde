#include "grunn/Talltekst.h"

#include <algorithm>
#include <regex>

namespace brakvo::grunn {

namespace {

std::string utenTegn(std::string_view s, char tegn) {
    std::string ut;
    for (char c : s)
        if (c != tegn) ut += c;
    return ut;
}

// One to three digits, then groups of exactly three ("1.234.567").
bool erGruppert(const std::string& del, char skilletegn) {
    const std::string s(1, skilletegn);
    const std::regex r("^\\d{1,3}(\\" + s + "\\d{3})+$");
    return std::regex_match(del, r);
}

// "1,50" → "1.50"; "1,500" and "1,5,00" → "1500".
std::string enSkilletegn(std::string_view tekst, char tegn) {
    const auto antall = std::count(tekst.begin(), tekst.end(), tegn);
    const auto pos = tekst.find(tegn);
    if (antall == 1 && tekst.size() - pos - 1 == 2) {
        std::string ut(tekst);
        ut[pos] = '.';
        return ut;
    }
    return utenTegn(tekst, tegn);
}

}  // namespace

std::optional<Desimal> lesFortegnsdesimal(std::string_view tekst) {
    static const std::regex kForm(R"(^[+-]?\d+([.,]\d+)?$)");
    std::string s(tekst);
    if (s.size() > 64 || !std::regex_match(s, kForm)) return std::nullopt;
    std::replace(s.begin(), s.end(), ',', '.');
    return Desimal::prov(s);
}

std::optional<std::string> normaliserInputTall(std::string_view tekst) {
    static const std::regex kTegn(R"(^-?[\d.,]+$)");
    const std::string hel(tekst);
    if (hel.size() > 64 || !std::regex_match(hel, kTegn) || hel.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    const std::string fortegn = hel.front() == '-' ? "-" : "";
    const std::string tall = hel.substr(fortegn.size());
    const auto sisteKomma = tall.rfind(',');
    const auto sistePunktum = tall.rfind('.');
    if (sisteKomma != std::string::npos && sistePunktum != std::string::npos) {
        // The separator that comes last is the decimal one, and it comes once; before it is grouping.
        const char desimal = sisteKomma > sistePunktum ? ',' : '.';
        const char gruppering = desimal == ',' ? '.' : ',';
        const auto pos = tall.find(desimal);
        if (tall.find(desimal, pos + 1) != std::string::npos) return std::nullopt;
        const std::string heltall = tall.substr(0, pos);
        if (!erGruppert(heltall, gruppering)) return std::nullopt;
        return fortegn + utenTegn(heltall, gruppering) + "." + tall.substr(pos + 1);
    }
    const char skilletegn = sisteKomma != std::string::npos ? ',' : sistePunktum != std::string::npos ? '.' : 0;
    if (!skilletegn) return hel;
    const auto pos = tall.find(skilletegn);
    if (tall.find(skilletegn, pos + 1) != std::string::npos) {
        if (!erGruppert(tall, skilletegn)) return std::nullopt;
        return fortegn + utenTegn(tall, skilletegn);
    }
    const std::string heltall = tall.substr(0, pos);
    const std::string brok = tall.substr(pos + 1);
    // "1.234" and "1,234" group thousands; any other tail ("12,5", "0,125", "1250.500") is decimals.
    const bool gruppering = brok.size() == 3 && erGruppert(tall, skilletegn) && heltall != "0";
    return gruppering ? fortegn + heltall + brok : fortegn + heltall + "." + brok;
}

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

}  // namespace brakvo::grunn
