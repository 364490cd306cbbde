#pragma once
// An export folder from another system: its SAF-T file directly in the folder, and the receipts
// as separate files in "bilag/<one folder per year>/", each named after its voucher.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brakvo::imports {

struct Kvitteringsfil {
    std::filesystem::path sti;
    std::string filnavn;  // the base name made safe, as stored on the attachment
    std::string mimeType;
    std::optional<std::int64_t> nummer;  // the voucher's place in its year, when the name gives one
    std::optional<std::int64_t> aar;     // from the name ("2024-17-x.pdf"), else from its year's folder
};

// The first "*.xml" whose name holds "saf-t" (in lower case), else the first "*.xml"; files sorted by name.
std::optional<std::filesystem::path> finnSaftFil(const std::filesystem::path& mappe);

// The receipt files (pdf, png, jpg, jpeg, heic, gif in any case) of every folder under "bilag",
// sorted by folder and name; none when the folder is missing or unreadable. Links and other
// non-regular entries are passed over.
std::vector<Kvitteringsfil> finnKvitteringer(const std::filesystem::path& mappe);

// One message per link in the folder or its receipt folders whose target does not exist: such a
// file cannot be read, and the owner should know it was left out.
std::vector<std::string> brutteLenker(const std::filesystem::path& mappe);

// "2024-17-faktura.pdf" → 17, "TEMP-2024-17-x.pdf" → 17, "17.pdf" → 17; a part that is not a
// number (or more than nine digits) gives none.
std::optional<std::int64_t> bilagsnummerFraFilnavn(const std::string& filnavn);
// A transaction's own voucher number in its year: "17" and "2024-17" (in its own year), with or
// without "TEMP-" in front, → 17; anything else none.
std::optional<std::int64_t> egetBilagsnummer(const std::string& transactionId, std::int64_t aar);
// The year a receipt's name gives: "2024-17-x.pdf" and "TEMP-2024-17-x.pdf" → 2024.
std::optional<std::int64_t> aarFraFilnavn(const std::string& filnavn);

}  // namespace brakvo::imports
