/*
 * Turns a text into one quoted CSV field.
 */
#include "formats/csv/CsvFelt.h"

namespace brakvo::csv {

namespace {
bool lignerFormel(std::string_view tekst) {
    return !tekst.empty() && std::string_view("=+-@").find(tekst.front()) != std::string_view::npos;
}
}  // namespace

std::string sitertTekst(std::string_view tekst) {
    std::string ut = "\"";
    // Only the first character decides, and the apostrophe lands inside the quotes: =A1 becomes
    // "'=A1".
    if (lignerFormel(tekst)) ut += '\'';
    for (char c : tekst) {
        if (c == '"') ut += '"';
        ut += c;
    }
    return ut + '"';
}

}  // namespace brakvo::csv
