/*
 * Finds a country's code by scanning a fixed table of lower-case names paired with upper-case
 * codes. The input is trimmed and lower-cased once, then compared with the name and the
 * lower-cased code of each row until one matches. Several names may share a code, and no name
 * stands twice, so the order of the rows does not affect the answer.
 */
#include "formats/saft/Landkoder.h"

#include <array>
#include <utility>

#include "grunn/Tekst.h"

namespace brakvo::saft {

namespace {

// The countries a Norwegian sole proprietor's customers mostly live in, by their Norwegian and
// English names (lower case).
constexpr auto kLand = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"norge", "NO"},         {"norway", "NO"},         {"noreg", "NO"},
    {"sverige", "SE"},       {"sweden", "SE"},         {"danmark", "DK"},
    {"denmark", "DK"},       {"finland", "FI"},        {"island", "IS"},
    {"iceland", "IS"},       {"færøyene", "FO"},       {"faroe islands", "FO"},
    {"grønland", "GL"},      {"greenland", "GL"},      {"tyskland", "DE"},
    {"germany", "DE"},       {"storbritannia", "GB"},  {"england", "GB"},
    {"skottland", "GB"},     {"united kingdom", "GB"}, {"uk", "GB"},
    {"great britain", "GB"}, {"irland", "IE"},         {"ireland", "IE"},
    {"nederland", "NL"},     {"netherlands", "NL"},    {"holland", "NL"},
    {"belgia", "BE"},        {"belgium", "BE"},        {"luxembourg", "LU"},
    {"frankrike", "FR"},     {"france", "FR"},         {"spania", "ES"},
    {"spain", "ES"},         {"portugal", "PT"},       {"italia", "IT"},
    {"italy", "IT"},         {"sveits", "CH"},         {"switzerland", "CH"},
    {"østerrike", "AT"},     {"austria", "AT"},        {"polen", "PL"},
    {"poland", "PL"},        {"tsjekkia", "CZ"},       {"czech republic", "CZ"},
    {"czechia", "CZ"},       {"slovakia", "SK"},       {"ungarn", "HU"},
    {"hungary", "HU"},       {"estland", "EE"},        {"estonia", "EE"},
    {"latvia", "LV"},        {"litauen", "LT"},        {"lithuania", "LT"},
    {"hellas", "GR"},        {"greece", "GR"},         {"kroatia", "HR"},
    {"croatia", "HR"},       {"slovenia", "SI"},       {"romania", "RO"},
    {"bulgaria", "BG"},      {"serbia", "RS"},         {"ukraina", "UA"},
    {"ukraine", "UA"},       {"tyrkia", "TR"},         {"turkey", "TR"},
    {"kypros", "CY"},        {"cyprus", "CY"},         {"malta", "MT"},
    {"usa", "US"},           {"united states", "US"},  {"amerika", "US"},
    {"canada", "CA"},        {"mexico", "MX"},         {"brasil", "BR"},
    {"brazil", "BR"},        {"kina", "CN"},           {"china", "CN"},
    {"japan", "JP"},         {"india", "IN"},          {"sør-korea", "KR"},
    {"south korea", "KR"},   {"australia", "AU"},      {"new zealand", "NZ"},
    {"sør-afrika", "ZA"},    {"south africa", "ZA"},   {"de forente arabiske emirater", "AE"},
    {"singapore", "SG"},     {"thailand", "TH"},       {"israel", "IL"},
});

}  // namespace

// A code is recognised only if some row carries it, so a valid ISO code outside the table gives
// none. "uk" is listed as a name and gives "GB".
std::optional<std::string> landkode(std::string_view land) {
    // The names in the table are not lowered here, so a new row must be written in lower case or
    // it can never match.
    const std::string l = grunn::minuskler(grunn::trimmet(land));
    // " Tyskland " becomes "tyskland" and matches by name; "de" matches the code of the same row.
    // Both return "DE" as the table spells it, not as the input did.
    for (const auto& [navn, kode] : kLand)
        if (l == navn || l == grunn::minuskler(kode)) return std::string(kode);
    // Blank input ends here too, as no row has an empty name or code.
    return std::nullopt;
}

}  // namespace brakvo::saft
