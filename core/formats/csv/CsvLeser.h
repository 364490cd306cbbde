#pragma once
// CSV files from other programs: the bytes decoded (UTF-8 when they are that, else Windows-1252),
// the header, and every data row with its line number, so an import can name the line it refuses.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"

namespace brakvo::csv {

class CsvFeil : public grunn::BrakvoFeil {
public:
    explicit CsvFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "ugyldig_fil") {}
};

struct CsvRad {
    std::vector<std::string> kolonner;
    std::int64_t linjenr = 0;  // the header is line 1
};

struct CsvFil {
    std::vector<std::string> headers;
    std::vector<CsvRad> rader;
};

// UTF-8 without its byte-order mark when the bytes are valid UTF-8, else read as Windows-1252.
std::string dekodCsv(std::string_view bytes);

// Lines end in CR LF, CR or LF. ";" separates when the header has one anywhere, else ",". Quotes
// open a quoted run anywhere in a field, two in a row inside it give one; a quoted run ends with
// its line. Fields are trimmed; blank lines after the header are skipped.
// Throws CsvFeil("Filen er tom.") when the first line is empty.
CsvFil parseCsv(std::string_view tekst);
// The same reading row by row, keeping none: returns the header and calls `hver` with each data
// row in file order, so a large file costs no more memory than its text.
std::vector<std::string> lesCsv(std::string_view tekst, const std::function<void(const CsvRad&)>& hver);
// The header alone, read from the first line (the same refusal of an empty one).
std::vector<std::string> lesCsvHeader(std::string_view tekst);

// The first column whose header matches, without regard to case (Norwegian letters included).
std::optional<std::size_t> finnKolonne(const std::vector<std::string>& headers, std::string_view navn);

// The row's value in the column; nothing when there is no such column or the row is shorter.
std::optional<std::string> verdi(const CsvRad& rad, std::optional<std::size_t> kolonne);

}  // namespace brakvo::csv
