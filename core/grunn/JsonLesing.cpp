#include "grunn/JsonLesing.h"

namespace brakvo::grunn {

bool jsonForDyp(std::string_view tekst, std::size_t maksDybde) {
    std::size_t dybde = 0;
    bool iTekst = false;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (iTekst) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                iTekst = false;
        } else if (c == '"') {
            iTekst = true;
        } else if (c == '[' || c == '{') {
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

}  // namespace brakvo::grunn
