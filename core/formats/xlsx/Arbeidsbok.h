#pragma once
// An XLSX workbook written sheet by sheet and row by row, with flat memory however many rows: a
// sheet's rows go to a temporary file in the run's private folder as they are written. Every
// return code of the library is checked; a failure throws XlsxFeil and the caller discards the
// file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace brakvo::xlsx {

class XlsxFeil : public grunn::BrakvoFeil {
public:
    explicit XlsxFeil(const std::string& melding)
        : grunn::BrakvoFeil("Kunne ikke skrive Excel-filen: " + melding, "skrivefeil") {}
};

// A sheet name Excel accepts: without \ / ? * [ ] :, at most 31 characters (not bytes), and not
// beginning or ending with an apostrophe.
std::string arknavn(std::string_view navn);

class Arbeidsbok {
public:
    explicit Arbeidsbok(const std::filesystem::path& fil);
    ~Arbeidsbok();
    Arbeidsbok(const Arbeidsbok&) = delete;
    Arbeidsbok& operator=(const Arbeidsbok&) = delete;

    // Starts a sheet (the name made valid by `arknavn`) with its column widths in characters; the
    // rows that follow go to it, in order. Returns its number, for `velgArk`.
    std::size_t nyttArk(std::string_view navn, const std::vector<double>& bredder);
    // Makes an earlier sheet the one written to again: the sheets keep only the row being
    // written, so rows of several sheets may come mixed, each sheet's in order.
    void velgArk(std::size_t nummer);
    void tekst(std::uint32_t rad, std::uint16_t kolonne, std::string_view tekst);
    void heltall(std::uint32_t rad, std::uint16_t kolonne, std::int64_t verdi);
    // The amount rounded to two decimals (halves away from zero) from the exact decimal, shown "#,##0.00".
    void beloep(std::uint32_t rad, std::uint16_t kolonne, const grunn::Desimal& verdi);
    // The same for an amount already rounded, in øre.
    void beloepIOre(std::uint32_t rad, std::uint16_t kolonne, std::int64_t ore);
    // Writes the file; nothing of it is complete before this returns.
    void lukk();

private:
    lxw_workbook* bok_ = nullptr;
    std::vector<lxw_worksheet*> arkene_;
    lxw_worksheet* ark_ = nullptr;
    lxw_format* beloepsformat_ = nullptr;
    std::string tekst_;  // the text being written, ended by a NUL; kept to spare an allocation a cell
};

}  // namespace brakvo::xlsx
