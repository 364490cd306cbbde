#pragma once
// The XML of one worksheet, written row by row into a buffer the owner empties as it grows: texts
// as inline strings (so nothing of a sheet has to be kept for a table at the end), numbers in the
// shortest form that reads back as the same double, amounts with the workbook's amount style.
// Cells come in order, each after the one before it; a cell written out of order, beyond the
// sheet's bounds or with a text longer than a cell holds is refused with XlsxFeil.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::xlsx {

// The style of an amount cell: the second cell format of the workbook's styles.
inline constexpr int kBeloepsstil = 1;

// Any text for XML content or a quoted attribute: what XML cannot hold dropped, the rest escaped.
void leggTilRensetTekst(std::string& ut, std::string_view tekst);

class Arkxml {
public:
    // Starts the sheet with its column widths in characters.
    explicit Arkxml(const std::vector<double>& bredder);

    void tekst(std::uint32_t rad, std::uint16_t kolonne, std::string_view tekst);
    // `stil` 0 for the general format, else kBeloepsstil.
    void tall(std::uint32_t rad, std::uint16_t kolonne, double verdi, int stil);
    // Ends the sheet; nothing may be written after it.
    void avslutt();

    // What has been written since the buffer was last taken.
    std::size_t ventende() const { return xml_.size(); }
    std::string ta();

private:
    void celle(std::uint32_t rad, std::uint16_t kolonne);

    std::string xml_;
    std::int64_t rad_ = -1;      // the row open, -1 before the first
    std::int32_t kolonne_ = -1;  // the last cell's column in that row
};

}  // namespace brakvo::xlsx
