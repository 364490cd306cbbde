#include "grunn/Tekst.h"

#include <array>

namespace brakvo::grunn {

namespace {

constexpr std::string_view kAsciiBlanke = " \t\r\n\f\v";
constexpr std::array<std::string_view, 2> kUtf8Blanke = {"\u00A0", "\u202F"};

std::size_t blankForan(std::string_view s) {
    if (!s.empty() && kAsciiBlanke.find(s.front()) != std::string_view::npos) return 1;
    for (auto b : kUtf8Blanke)
        if (s.starts_with(b)) return b.size();
    return 0;
}

std::size_t blankBak(std::string_view s) {
    if (!s.empty() && kAsciiBlanke.find(s.back()) != std::string_view::npos) return 1;
    for (auto b : kUtf8Blanke)
        if (s.ends_with(b)) return b.size();
    return 0;
}

}  // namespace

std::string trimmet(std::string_view tekst) {
    for (std::size_t n; (n = blankForan(tekst)) > 0;) tekst.remove_prefix(n);
    for (std::size_t n; (n = blankBak(tekst)) > 0;) tekst.remove_suffix(n);
    return std::string(tekst);
}

}  // namespace brakvo::grunn
