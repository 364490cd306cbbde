/*
 * Finds the number of the credited invoice in an invoice's internal note by matching a fixed
 * marker and converting its digits.
 */
#include "data/Kreditnota.h"

#include <charconv>
#include <regex>
#include <string>

namespace brakvo::data {

std::optional<std::int64_t> kreditnotaOriginal(std::string_view internNotat) {
    // The dashes are alternatives rather than a bracket class because the first two are three
    // UTF-8 bytes each, and this regex matches byte by byte. The pattern is compiled once, on the
    // first call.
    static const std::regex kMerke("^Kreditnota\\s*(?:\xE2\x80\x94|\xE2\x80\x93|-)\\s*original:\\s*([0-9]+)");
    std::match_results<std::string_view::const_iterator> treff;
    if (!std::regex_search(internNotat.begin(), internNotat.end(), treff, kMerke)) return std::nullopt;
    std::int64_t nummer = 0;
    const auto& siffer = treff[1];
    auto res = std::from_chars(&*siffer.first, &*siffer.first + siffer.length(), nummer);
    // The pattern puts no limit on the digits: "original: 1042" gives 1042, but a number too large
    // for 64 bits ends here as no marker.
    if (res.ec != std::errc()) return std::nullopt;
    return nummer;
}

}  // namespace brakvo::data
