/*
 * Turns CSV bytes into a header and numbered rows. Decoding is a separate first step; the readers
 * then work on text, one physical line at a time. The first line fixes the separator for the whole
 * file, and later lines go to a callback, which parseCsv uses to collect them. Columns are then
 * looked up by header name and read with verdi, which tolerates short rows.
 */
#include "formats/csv/CsvLeser.h"

#include <functional>

#include "grunn/Cp1252.h"
#include "grunn/Tekst.h"

namespace brakvo::csv {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Calls `hver` with each line and its number; lines end in CR LF, CR or LF.
template <typename F>
void forHverLinje(std::string_view tekst, F&& hver) {
    std::size_t start = 0;
    std::int64_t nr = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] != '\r' && tekst[i] != '\n') continue;
        // Blank lines are reported and counted too, so the numbers match what a text editor shows.
        hver(tekst.substr(start, i - start), ++nr);
        // Skips the LF of a CR LF pair, which would otherwise count as an extra blank line.
        if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Takes a last line that has no line ending; a text that ends in one gives no extra line.
    if (start < tekst.size()) hver(tekst.substr(start), ++nr);
}

// With ';' as separator, a;"b;c";"d""e" gives a, then b;c, then d"e. Trimming comes after the
// quotes are removed, so spaces at the ends of a quoted value go too.
std::vector<std::string> felter(std::string_view linje, char skilletegn) {
    std::vector<std::string> ut;
    std::string felt;
    bool iAnforsel = false;
    for (std::size_t i = 0; i < linje.size(); ++i) {
        const char c = linje[i];
        if (iAnforsel) {
            // The doubled quote must be tested before the single one, or its first half would
            // close the run.
            if (c == '"' && i + 1 < linje.size() && linje[i + 1] == '"') {
                felt += '"';
                ++i;
            } else if (c == '"') {
                iAnforsel = false;
            } else {
                felt += c;
            }
        } else if (c == '"') {
            iAnforsel = true;
        } else if (c == skilletegn) {
            ut.push_back(grunn::trimmet(felt));
            felt.clear();
        } else {
            felt += c;
        }
    }
    // The last field has no separator after it; "a;" therefore gives two fields, the second empty.
    ut.push_back(grunn::trimmet(felt));
    return ut;
}

}  // namespace

std::string dekodCsv(std::string_view bytes) {
    if (grunn::erGyldigUtf8(bytes)) {
        if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
        return std::string(bytes);
    }
    return grunn::fraCp1252(bytes);
}

std::vector<std::string> lesCsv(std::string_view tekst, const std::function<void(const CsvRad&)>& hver) {
    // A mark left in place would become part of the first header name, and finnKolonne would not
    // match it.
    if (tekst.starts_with(kBom)) tekst.remove_prefix(kBom.size());
    std::vector<std::string> headers;
    char skilletegn = ',';
    // One object is reused for all rows, so a callback that wants to keep a row must copy it, as
    // parseCsv does.
    CsvRad rad;
    forHverLinje(tekst, [&](std::string_view linje, std::int64_t nr) {
        if (nr == 1) {
            if (grunn::trimmet(linje).empty()) throw CsvFeil("Filen er tom.");
            skilletegn = linje.find(';') != std::string_view::npos ? ';' : ',';
            headers = felter(linje, skilletegn);
            return;
        }
        if (grunn::trimmet(linje).empty()) return;
        rad.kolonner = felter(linje, skilletegn);
        rad.linjenr = nr;
        hver(rad);
    });
    // Reached with no headers only when the text held no line at all, since felter returns at
    // least one field.
    if (headers.empty()) throw CsvFeil("Filen er tom.");
    return headers;
}

std::vector<std::string> lesCsvHeader(std::string_view tekst) {
    if (tekst.starts_with(kBom)) tekst.remove_prefix(kBom.size());
    // Without a line ending the search gives npos, and substr then takes the whole text.
    const std::string_view linje = tekst.substr(0, tekst.find_first_of("\r\n"));
    if (grunn::trimmet(linje).empty()) throw CsvFeil("Filen er tom.");
    return felter(linje, linje.find(';') != std::string_view::npos ? ';' : ',');
}

CsvFil parseCsv(std::string_view tekst) {
    CsvFil ut;
    ut.headers = lesCsv(tekst, [&](const CsvRad& rad) { ut.rader.push_back(rad); });
    return ut;
}

std::optional<std::size_t> finnKolonne(const std::vector<std::string>& headers, std::string_view navn) {
    const std::string soekt = grunn::versaler(navn);
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (grunn::versaler(headers[i]) == soekt) return i;
    return std::nullopt;
}

std::optional<std::string> verdi(const CsvRad& rad, std::optional<std::size_t> kolonne) {
    if (!kolonne || *kolonne >= rad.kolonner.size()) return std::nullopt;
    return rad.kolonner[*kolonne];
}

}  // namespace brakvo::csv
