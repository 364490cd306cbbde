/*
 * Makes a key as hex text from OpenSSL's random bytes, and compares a received key with the
 * expected one.
 */
#include "bridge/InvokeNokkel.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace brakvo::host {

std::string nyInvokeNokkel() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("kunne ikke trekke en tilfeldig nøkkel");
    static constexpr char hex[] = "0123456789abcdef";
    std::string ut;
    ut.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // High nibble first, so the byte 0x3A becomes "3a".
        ut.push_back(hex[b >> 4]);
        ut.push_back(hex[b & 0xF]);
    }
    return ut;
}

bool nokkelStemmer(std::string_view ventet, std::string_view mottatt) {
    // The length is no secret (always 64); only the bytes are compared in constant time.
    if (ventet.empty() || ventet.size() != mottatt.size()) return false;
    // CRYPTO_memcmp reads the same length from both buffers, which the size check above has made
    // equal.
    return CRYPTO_memcmp(ventet.data(), mottatt.data(), ventet.size()) == 0;
}

}  // namespace brakvo::host
