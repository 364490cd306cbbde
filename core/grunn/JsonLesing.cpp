/*
 * Parses JSON text behind a depth check, and finds the place of a syntax error. Both readers share
 * les, which scans the brackets before the parser builds a value.
 */
#include "grunn/JsonLesing.h"

#include <algorithm>

namespace brakvo::grunn {

bool jsonForDyp(std::string_view tekst, std::size_t maksDybde) {
    std::size_t dybde = 0;
    bool iTekst = false;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (iTekst) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                iTekst = false;
        } else if (c == '"') {
            iTekst = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 1, "[[" is refused at its second bracket.
            if (++dybde > maksDybde) return true;
        } else if ((c == ']' || c == '}') && dybde > 0) {
            --dybde;
        }
    }
    return false;
}

namespace {

template <typename J>
std::optional<J> les(std::string_view tekst, std::size_t maksDybde) {
    if (jsonForDyp(tekst, maksDybde)) return std::nullopt;
    // false turns exceptions off; a syntax error gives a discarded value.
    J j = J::parse(tekst, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace

std::optional<nlohmann::json> lesJson(std::string_view tekst, std::size_t maksDybde) {
    return les<nlohmann::json>(tekst, maksDybde);
}

std::optional<nlohmann::ordered_json> lesOrdnetJson(std::string_view tekst, std::size_t maksDybde) {
    return les<nlohmann::ordered_json>(tekst, maksDybde);
}

std::optional<std::string> jsonFeilsted(std::string_view tekst) {
    if (jsonForDyp(tekst)) return std::nullopt;
    std::size_t feilAt = 0;
    try {
        // This parse throws on purpose, because the exception carries the byte position.
        const auto lest = nlohmann::json::parse(tekst);
        (void)lest;
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        feilAt = std::min(e.byte == 0 ? 0 : e.byte - 1, tekst.size());  // the byte it stopped at
    }
    std::size_t linje = 1, tegn = 1;
    for (std::size_t i = 0; i < feilAt; ++i) {
        const auto b = static_cast<unsigned char>(tekst[i]);
        if (b == '\n') {
            ++linje;
            tegn = 1;
        } else if ((b & 0xC0) != 0x80) {  // continuation bytes belong to the letter before
            ++tegn;
        }
    }
    return "linje " + std::to_string(linje) + ", tegn " + std::to_string(tegn);
}

}  // namespace brakvo::grunn
