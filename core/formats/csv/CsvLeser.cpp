#include "formats/csv/CsvLeser.h"

#include "grunn/Cp1252.h"
#include "grunn/Tekst.h"

namespace brakvo::csv {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::vector<std::string_view> linjerAv(std::string_view tekst) {
    std::vector<std::string_view> ut;
    std::size_t start = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] != '\r' && tekst[i] != '\n') continue;
        ut.push_back(tekst.substr(start, i - start));
        if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < tekst.size()) ut.push_back(tekst.substr(start));
    return ut;
}

std::vector<std::string> felter(std::string_view linje, char skilletegn) {
    std::vector<std::string> ut;
    std::string felt;
    bool iAnforsel = false;
    for (std::size_t i = 0; i < linje.size(); ++i) {
        const char c = linje[i];
        if (iAnforsel) {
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

CsvFil parseCsv(std::string_view tekst) {
    if (tekst.starts_with(kBom)) tekst.remove_prefix(kBom.size());
    const auto linjer = linjerAv(tekst);
    if (linjer.empty() || grunn::trimmet(linjer.front()).empty()) throw CsvFeil("Filen er tom.");
    const char skilletegn = linjer.front().find(';') != std::string_view::npos ? ';' : ',';
    CsvFil ut;
    ut.headers = felter(linjer.front(), skilletegn);
    for (std::size_t i = 1; i < linjer.size(); ++i) {
        if (grunn::trimmet(linjer[i]).empty()) continue;
        ut.rader.push_back({felter(linjer[i], skilletegn), static_cast<std::int64_t>(i + 1)});
    }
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
