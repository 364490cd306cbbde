#pragma once
// An XLSX workbook written sheet by sheet and row by row, with flat memory however many rows: a
// sheet's XML is handed on in pieces as it grows, deflated on worker threads and set down in a
// spill file in the run's private folder, and the ZIP container is written from those pieces at
// the end. A failure throws XlsxFeil and leaves no file; the caller discards what it wrote.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"

struct zip;

namespace brakvo::xlsx {

class Deflatelager;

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
    struct Ark;
    void tall(std::uint32_t rad, std::uint16_t kolonne, double verdi, int stil);
    void sendHvisStor();

    zip* arkiv_ = nullptr;
    std::unique_ptr<Deflatelager> lager_;
    std::vector<std::unique_ptr<Ark>> arkene_;
    Ark* ark_ = nullptr;
};

}  // namespace brakvo::xlsx
