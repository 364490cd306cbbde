#pragma once
// Verification of minisign signatures (Ed25519) with libsodium: the public key as the program's
// configuration carries it (the two-line key file, base64-encoded as one line) and the detached
// signature file of a download (also base64-encoded as one line, as update manifests carry it).
// Both the legacy form ("Ed", the file itself signed) and the prehashed form ("ED", its
// BLAKE2b-512 signed) are accepted; the trusted comment's global signature must hold as well.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "grunn/BrakvoFeil.h"

namespace brakvo::net {

class SignaturFeil : public grunn::BrakvoFeil {
public:
    explicit SignaturFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "ugyldig_signatur") {}
};

struct MinisignNokkel {
    std::array<unsigned char, 8> id{};
    std::array<unsigned char, 32> offentlig{};
};

// The configuration's form; also takes the bare key line ("RWQ…") and the two-line file itself.
MinisignNokkel lesMinisignNokkel(std::string_view tekst);

// Throws SignaturFeil unless `signatur` (the .minisig file, base64-encoded or as it stands) is a
// valid signature of exactly `innhold` by `nokkel`. Returns the trusted comment.
std::string verifiserMinisign(std::string_view innhold, std::string_view signatur, const MinisignNokkel& nokkel);

}  // namespace brakvo::net
