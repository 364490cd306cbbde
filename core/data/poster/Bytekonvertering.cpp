/*
 * Turns bytes into base64 text and back, and into hex SHA-256. Decoding drops blanks and checks
 * the whole text before it makes any byte, so a refused text gives no partial result. Then six-bit
 * values pass through a bit buffer and leave it as bytes.
 */
#include "data/poster/Bytekonvertering.h"

#include <openssl/sha.h>

#include <array>
#include <cctype>

#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

namespace {
constexpr char kAlfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlfabet, so the two must keep the same order. '=' gives -1 too, which leaves padding
// to the callers.
int sekstett(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool erBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

[[noreturn]] void ugyldig() { throw grunn::BrakvoFeil("Ugyldig base64-data", "ugyldig_base64"); }
}  // namespace

std::string uint8ToBase64(const db::Blob& b) {
    std::string ut;
    ut.reserve((b.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < b.size(); i += 3) {
        const unsigned v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        ut += kAlfabet[(v >> 18) & 63];
        ut += kAlfabet[(v >> 12) & 63];
        ut += kAlfabet[(v >> 6) & 63];
        ut += kAlfabet[v & 63];
    }
    if (i < b.size()) {
        const bool to = i + 1 < b.size();
        // The missing bytes count as zero bits: 0x4D 0x61 gives the values 19, 22 and 4, so
        // "TWE="; a lone byte gives two characters and "==".
        const unsigned v = (b[i] << 16) | (to ? b[i + 1] << 8 : 0);
        ut += kAlfabet[(v >> 18) & 63];
        ut += kAlfabet[(v >> 12) & 63];
        ut += to ? kAlfabet[(v >> 6) & 63] : '=';
        ut += '=';
    }
    return ut;
}

// Looks at characters only, not at the length or where '=' stands: "A=B" passes here but is
// refused by base64ToUint8.
bool erBase64Tekst(std::string_view tekst) {
    bool noe = false;
    for (char c : tekst) {
        if (erBlank(c)) continue;
        if (c != '=' && sekstett(c) < 0) return false;
        noe = true;
    }
    return noe;
}

db::Blob base64ToUint8(std::string_view tekst) {
    std::string rest;
    rest.reserve(tekst.size());
    for (char c : tekst)
        if (!erBlank(c)) rest += c;
    if (rest.empty()) return {};
    // Padding only at the end, at most two characters, and nothing but padding after it.
    std::size_t slutt = rest.size();
    while (slutt > 0 && rest[slutt - 1] == '=') --slutt;
    if (rest.size() - slutt > 2) ugyldig();
    for (std::size_t i = 0; i < slutt; ++i)
        if (sekstett(rest[i]) < 0) ugyldig();
    if (rest.size() % 4 != 0 && rest.size() != slutt) ugyldig();  // padded, but not to a full group
    // One character over a full group holds six bits, too few for a byte. Two or three over are
    // accepted, even without padding.
    if (slutt % 4 == 1) ugyldig();

    db::Blob ut;
    ut.reserve(slutt * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < slutt; ++i) {
        // At most 12 bits are pending, so older ones may shift out: "TW" gives 12 bits, the top 8
        // leave as 0x4D and 4 wait.
        buffer = (buffer << 6) | static_cast<unsigned>(sekstett(rest[i]));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            ut.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return ut;
}

std::string sha256Hex(const db::Blob& bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> d{};
    SHA256(bytes.data(), bytes.size(), d.data());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string ut;
    ut.reserve(d.size() * 2);
    for (unsigned char c : d) {
        ut += kHex[c >> 4];
        ut += kHex[c & 15];
    }
    return ut;
}

}  // namespace brakvo::data
