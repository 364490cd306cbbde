/*
 * Settles what an outside attachment is called and which type it has, along two separate paths.
 * The name path replaces unfit characters, shortens by whole UTF-8 characters and reads a type
 * from the lower-cased extension. The byte path compares signatures and ignores the name:
 * aapnbarType() asks visbarType() first, then tries the container formats, and filendelseFor()
 * turns the answer back into an extension. The functions share no state, so they can be called in
 * any order.
 */
#include "domain/bilag/Filnavn.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "grunn/Tekst.h"

namespace brakvo::bilag {

namespace {

// Both limits count characters, not bytes. A 250-character name ending in ".pdf" keeps 195 - 3 =
// 192 characters of its base and ends at 196 with the dot and extension, within the 200.
constexpr std::size_t kMaksTegn = 200;
constexpr std::size_t kKuttTil = 195;

// Byte offsets of each UTF-8 character start, so a cut never splits a character.
std::vector<std::size_t> tegnStarter(const std::string& s) {
    std::vector<std::size_t> starter;
    // A UTF-8 continuation byte has the top bits 10 and is skipped: "å" is the bytes C3 A5 and
    // adds one entry, for C3.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starter.push_back(i);
    return starter;
}

std::string forsteTegn(const std::string& s, std::size_t antall) {
    const auto starter = tegnStarter(s);
    if (antall >= starter.size()) return s;
    // The entry at antall is the offset of the first character left out; the check above keeps the
    // index in range.
    return s.substr(0, starter[antall]);
}

std::string filendelse(std::string_view navn) {
    const auto punkt = navn.rfind('.');
    if (punkt == std::string_view::npos) return {};
    std::string ext(navn.substr(punkt + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool starterMed(const db::Blob& data, std::initializer_list<unsigned char> signatur) {
    // The size test must come first, or std::equal would read past the end of a short file.
    return data.size() >= signatur.size() && std::equal(signatur.begin(), signatur.end(), data.begin());
}

}  // namespace

std::string trygtFilnavn(std::string_view navn) {
    std::string s(navn);
    // Without the cast, UTF-8 bytes above 127 could count as negative where char is signed, and
    // "å" would turn into underscores.
    for (char& c : s)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
    s = grunn::trimmet(s);
    // "." and ".." are no base names.
    if (s.empty() || s.find_first_not_of('.') == std::string::npos) return "vedlegg";
    if (tegnStarter(s).size() <= kMaksTegn) return s;

    const auto punkt = s.rfind('.');
    if (punkt == std::string::npos || punkt == 0) return forsteTegn(s, kKuttTil);
    const std::string ext = s.substr(punkt + 1);
    const std::size_t extTegn = tegnStarter(ext).size();
    // The subtraction below is unsigned: an extension longer than 195 characters would wrap it to
    // a huge count, and one of exactly 195 would leave no base.
    if (extTegn >= kKuttTil) return forsteTegn(s, kKuttTil);
    return forsteTegn(s.substr(0, punkt), kKuttTil - extTegn) + "." + ext;
}

std::string mimeTypeForFilnavn(std::string_view navn) {
    const std::string ext = filendelse(navn);
    if (ext == "pdf") return "application/pdf";
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "heic" || ext == "heif") return "image/heic";
    if (ext == "webp") return "image/webp";
    if (ext == "gif") return "image/gif";
    return "application/octet-stream";
}

bool erGodtattFil(std::string_view mimeType, std::string_view navn) {
    static constexpr std::array<std::string_view, 7> kTyper = {
        "image/jpeg", "image/jpg", "image/png", "image/heic", "image/heif", "image/webp", "application/pdf"};
    static constexpr std::array<std::string_view, 7> kEndelser = {"jpg", "jpeg", "png", "heic", "heif", "webp", "pdf"};
    // The reported type is compared exactly; a file reported as application/octet-stream still
    // passes when it is named "kvittering.HEIC".
    if (std::find(kTyper.begin(), kTyper.end(), mimeType) != kTyper.end()) return true;
    const std::string ext = filendelse(navn);
    return !ext.empty() && std::find(kEndelser.begin(), kEndelser.end(), ext) != kEndelser.end();
}

std::optional<std::string> visbarType(const db::Blob& data) {
    if (starterMed(data, {'%', 'P', 'D', 'F', '-'})) return "application/pdf";
    if (starterMed(data, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return "image/png";
    if (starterMed(data, {0xFF, 0xD8, 0xFF})) return "image/jpeg";
    return std::nullopt;
}

std::optional<std::string> aapnbarType(const db::Blob& data) {
    if (auto type = visbarType(data)) return type;
    auto tekstVed = [&](std::size_t fra) {
        return data.size() >= fra + 4 ? std::string(data.begin() + static_cast<std::ptrdiff_t>(fra),
                                                    data.begin() + static_cast<std::ptrdiff_t>(fra + 4))
                                      : std::string();
    };
    // RIFF is a container that other formats share, so the form type at byte 8 decides; bytes 4 to
    // 7 hold a size and are not compared.
    if (tekstVed(0) == "RIFF" && tekstVed(8) == "WEBP") return "image/webp";
    // An ISO media file: "ftyp" at byte 4, then the major brand of a HEIF image (one type for the
    // whole family, as the extension gives it).
    if (tekstVed(4) == "ftyp")
        for (const char* merke : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "heif"})
            if (tekstVed(8) == merke) return "image/heic";
    return std::nullopt;
}

std::string filendelseFor(std::string_view mimeType) {
    if (mimeType == "application/pdf") return "pdf";
    if (mimeType == "image/png") return "png";
    if (mimeType == "image/heic") return "heic";
    if (mimeType == "image/webp") return "webp";
    return "jpg";
}

}  // namespace brakvo::bilag
