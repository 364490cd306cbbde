#pragma once
// The lines of receipt text: split at line feeds, a carriage return before one dropped.
#include <string_view>
#include <vector>

namespace brakvo::receipts {

inline std::vector<std::string_view> linjer(std::string_view tekst) {
    std::vector<std::string_view> ut;
    for (std::size_t start = 0;;) {
        const auto slutt = tekst.find('\n', start);
        std::string_view l =
            tekst.substr(start, slutt == std::string_view::npos ? std::string_view::npos : slutt - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        ut.push_back(l);
        if (slutt == std::string_view::npos) return ut;
        start = slutt + 1;
    }
}

}  // namespace brakvo::receipts
