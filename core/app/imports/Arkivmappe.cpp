#include "app/imports/Arkivmappe.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "grunn/Tekst.h"

namespace brakvo::imports {

namespace fs = std::filesystem;

namespace {

// The regular files (not links) directly in the folder, sorted by name so every run lists them alike.
std::vector<fs::path> filerI(const fs::path& mappe) {
    std::vector<fs::path> ut;
    std::error_code ec;
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) ut.push_back(it->path());
    std::sort(ut.begin(), ut.end());
    return ut;
}

std::optional<fs::path> forsteUndermappe(const fs::path& mappe) {
    std::vector<fs::path> ut;
    std::error_code ec;
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) ut.push_back(it->path());
    if (ut.empty()) return std::nullopt;
    return *std::min_element(ut.begin(), ut.end());
}

std::optional<std::int64_t> tall(const std::string& s) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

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
    const auto under = forsteUndermappe(mappe / "bilag");
    if (!under) return ut;
    for (const fs::path& p : filerI(*under)) {
        const auto mime = kMimeTyper.find(grunn::minuskler(p.extension().string()));
        if (mime == kMimeTyper.end()) continue;
        ut.push_back({p, p.filename().string(), mime->second, bilagsnummerFraFilnavn(p.filename().string())});
    }
    return ut;
}

std::optional<std::int64_t> bilagsnummerFraFilnavn(const std::string& filnavn) {
    const auto punkt = filnavn.rfind('.');
    const std::string stamme = punkt == std::string::npos ? filnavn : filnavn.substr(0, punkt);
    std::vector<std::string> deler;
    for (std::size_t start = 0;;) {
        const auto strek = stamme.find('-', start);
        deler.push_back(stamme.substr(start, strek == std::string::npos ? std::string::npos : strek - start));
        if (strek == std::string::npos) break;
        start = strek + 1;
    }
    if (deler.front() == "TEMP" && deler.size() >= 3) return tall(deler[2]);
    if (deler.size() >= 3 && tall(deler[1])) return tall(deler[1]);
    return tall(deler.front());
}

}  // namespace brakvo::imports
