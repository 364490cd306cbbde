#pragma once
// Reads an XLSX file back the way a spreadsheet program does (ZIP container, workbook, sheets,
// shared or inline strings, number formats), independent of the library that wrote it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brakvo::test {

struct XlsxCelle {
    std::string tekst;           // a text cell's text
    std::optional<double> tall;  // a number cell's value
    std::string format;          // the number format code; empty for the general format
};

struct XlsxArk {
    std::string navn;
    std::map<std::string, XlsxCelle> celler;  // "A1" → cell
    std::vector<double> bredder;              // by column, as stored
};

// Throws std::runtime_error for a file that is no readable workbook.
std::vector<XlsxArk> lesXlsx(const std::filesystem::path& fil);

}  // namespace brakvo::test
