/*
 * Finds the accounting file and the receipts in an export folder, and reads voucher numbers and
 * years out of names. Listings go through iMappen, which filters by the kind artAv reports and
 * sorts; a folder that cannot be opened gives an empty list. finnKvitteringer joins these listings
 * with the file name parsers, which share the splitting in deler. Numbers in names and in
 * transaction ids pass through the same strict reader, tall.
 */
#include "app/imports/Arkivmappe.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "domain/bilag/Filnavn.h"
#include "grunn/Cp1252.h"
#include "grunn/Tekst.h"

namespace brakvo::imports {

namespace fs = std::filesystem;

namespace {

std::optional<std::int64_t> tall(const std::string& s) {
    // Nine digits keep the value below 1,000,000,000, so the conversion cannot overflow. Signs and
    // spaces are refused, while leading zeros are fine: "007" gives 7.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

enum class Art { Fil, Mappe, BruttLenke, Annet };

// Links are followed nowhere; one whose target is gone is told apart, so it can be named. The
// entry's own error stays its own: a link that leads nowhere never ends the listing.
Art artAv(const fs::directory_entry& e) {
    std::error_code ec;
    // Links are tested first because the two checks below would follow them. If looking up the
    // target fails with an error, the link counts as Annet, so only a target known to be missing
    // makes it broken.
    if (e.is_symlink(ec)) return fs::exists(e.path(), ec) || ec ? Art::Annet : Art::BruttLenke;
    if (e.is_regular_file(ec)) return Art::Fil;
    if (e.is_directory(ec)) return Art::Mappe;
    return Art::Annet;
}

// The entries of one kind directly in the folder, sorted by name so every run lists them alike.
std::vector<fs::path> iMappen(const fs::path& mappe, Art art) {
    std::vector<fs::path> ut;
    std::error_code ec;
    // An error while stepping ends the loop and keeps the entries found so far.
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec))
        if (artAv(*it) == art) ut.push_back(it->path());
    std::sort(ut.begin(), ut.end());
    return ut;
}

std::vector<fs::path> filerI(const fs::path& mappe) { return iMappen(mappe, Art::Fil); }
std::vector<fs::path> undermapper(const fs::path& mappe) { return iMappen(mappe, Art::Mappe); }

// Drops the extension and splits at each hyphen: "2024-17-faktura.pdf" gives 2024, 17 and faktura.
// Empty parts are kept and there is at least one part, so callers may use front() unchecked.
std::vector<std::string> deler(const std::string& filnavn) {
    const auto punkt = filnavn.rfind('.');
    const std::string stamme = punkt == std::string::npos ? filnavn : filnavn.substr(0, punkt);
    std::vector<std::string> ut;
    for (std::size_t start = 0;;) {
        const auto strek = stamme.find('-', start);
        ut.push_back(stamme.substr(start, strek == std::string::npos ? std::string::npos : strek - start));
        if (strek == std::string::npos) break;
        start = strek + 1;
    }
    return ut;
}

std::optional<std::int64_t> somAar(const std::string& s) {
    const auto t = s.size() == 4 ? tall(s) : std::nullopt;
    // The range keeps a padded number such as "0017" from passing as a year.
    if (t && *t >= 1900 && *t <= 2999) return t;
    return std::nullopt;
}

// A name from outside as attachment names are kept: valid UTF-8 (else read as Windows-1252), no
// separators or control characters.
std::string rentNavn(const std::string& navn) {
    return bilag::trygtFilnavn(grunn::erGyldigUtf8(navn) ? navn : grunn::fraCp1252(navn));
}

// Keys are lower case with the dot, so an extension must be lowered before the lookup.
const std::map<std::string, std::string> kMimeTyper = {
    {".pdf", "application/pdf"}, {".png", "image/png"},   {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},     {".heic", "image/heic"}, {".gif", "image/gif"},
};

}  // namespace

std::optional<fs::path> finnSaftFil(const fs::path& mappe) {
    std::optional<fs::path> xml;
    for (const fs::path& p : filerI(mappe)) {
        const std::string navn = grunn::minuskler(p.filename().string());
        if (!navn.ends_with(".xml")) continue;
        if (navn.find("saf-t") != std::string::npos) return p;
        if (!xml) xml = p;
    }
    return xml;
}

std::vector<Kvitteringsfil> finnKvitteringer(const fs::path& mappe) {
    std::vector<Kvitteringsfil> ut;
    for (const fs::path& under : undermapper(mappe / "bilag")) {
        // A folder not named as a year is still searched; its files then have only their own names
        // to give one.
        const auto mappeAar = somAar(under.filename().string());
        for (const fs::path& p : filerI(under)) {
            const auto mime = kMimeTyper.find(grunn::minuskler(p.extension().string()));
            if (mime == kMimeTyper.end()) continue;
            // Number and year are read from the name as it is on disk; only the stored name is
            // cleaned.
            const std::string navn = p.filename().string();
            const auto aar = aarFraFilnavn(navn);
            ut.push_back({p, rentNavn(navn), mime->second, bilagsnummerFraFilnavn(navn), aar ? aar : mappeAar});
        }
    }
    return ut;
}

std::vector<std::string> brutteLenker(const fs::path& mappe) {
    std::vector<std::string> ut;
    const auto meld = [&](const fs::path& lenke) {
        std::string navn;
        // Each part of the relative path is cleaned by itself and joined with "/" afterwards, as
        // cleaning the whole would remove the separators.
        for (const fs::path& del : lenke.lexically_relative(mappe))
            navn += (navn.empty() ? "" : "/") + rentNavn(del.string());
        ut.push_back("«" + navn + "» i mappen er en lenke til en fil som ikke finnes, og ble hoppet over.");
    };
    for (const fs::path& p : iMappen(mappe, Art::BruttLenke)) meld(p);
    for (const fs::path& under : undermapper(mappe / "bilag"))
        for (const fs::path& p : iMappen(under, Art::BruttLenke)) meld(p);
    return ut;
}

std::optional<std::int64_t> bilagsnummerFraFilnavn(const std::string& filnavn) {
    const auto d = deler(filnavn);
    if (d.front() == "TEMP" && d.size() >= 3) return tall(d[2]);
    // The second part is used only when there are three or more, so "17-faktura.pdf" falls through
    // to its first part, 17.
    if (d.size() >= 3 && tall(d[1])) return tall(d[1]);
    return tall(d.front());
}

std::optional<std::int64_t> egetBilagsnummer(const std::string& transactionId, std::int64_t aar) {
    std::string id = transactionId.starts_with("TEMP-") ? transactionId.substr(5) : transactionId;
    if (const auto strek = id.find('-'); strek != std::string::npos) {
        // A front part that is no number compares unequal to any year, so it is refused as well.
        // "TEMP-2024-17" gives 17 for 2024 and none for 2023.
        if (tall(id.substr(0, strek)) != aar) return std::nullopt;
        id = id.substr(strek + 1);
    }
    // What follows the year must be a single number: "2024-17-2" leaves "17-2", which gives none.
    const auto n = tall(id);
    if (!n || *n < 1) return std::nullopt;
    return n;
}

std::optional<std::int64_t> aarFraFilnavn(const std::string& filnavn) {
    const auto d = deler(filnavn);
    if (d.front() == "TEMP" && d.size() >= 3) return somAar(d[1]);
    // Needs a number in second place, as bilagsnummerFraFilnavn does: "2024-mai-x.pdf" gives no
    // year, and finnKvitteringer falls back on the folder's.
    if (d.size() >= 3 && tall(d[1])) return somAar(d[0]);
    return std::nullopt;
}

}  // namespace brakvo::imports
