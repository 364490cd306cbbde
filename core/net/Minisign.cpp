/*
 * Reads minisign public keys and checks detached signatures with libsodium. Both entry points
 * start the library, split their text into lines through filLinjer and decode the base64 lines to
 * fixed layouts. verifiserMinisign then goes from cheap to costly: shape, key id, signature over
 * the content, and last the global signature over the trusted comment. The comment is returned
 * only when all of them hold, and a failure at any step throws SignaturFeil.
 */
#include "net/Minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace brakvo::net {

namespace {

constexpr const char* kUgyldigNokkel = "Appens offentlige oppdateringsnøkkel er ugyldig.";
constexpr const char* kUsignert = "Oppdateringspakken er ikke signert. Ingenting ble installert.";
constexpr const char* kFeilSignatur = "Oppdateringspakken har ugyldig signatur. Ingenting ble installert.";
constexpr const char* kAnnenNokkel =
    "Oppdateringspakken er signert med en annen nøkkel enn appens. Ingenting ble installert.";

void startSodium() {
    // sodium_init returns 1 when the library is already running, so repeated calls are fine and
    // only a negative result is a failure.
    if (sodium_init() < 0) throw SignaturFeil("Kunne ikke starte signaturkontrollen.");
}

std::optional<std::vector<unsigned char>> fraBase64(std::string_view t) {
    // The library takes no null buffer, and an empty vector's data() may be null.
    if (t.empty()) return std::vector<unsigned char>();
    // Decoded base64 is shorter than its text, so the text's length is enough room; the real
    // length is set afterwards.
    std::vector<unsigned char> ut(t.size());
    std::size_t lengde = 0;
    // Whitespace is skipped. With no end pointer given, libsodium fails on trailing characters it
    // cannot decode instead of stopping there quietly.
    if (sodium_base642bin(ut.data(), ut.size(), t.data(), t.size(), " \t\r\n", &lengde, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    ut.resize(lengde);
    return ut;
}

std::vector<std::string> linjer(std::string_view t) {
    std::vector<std::string> ut;
    std::size_t start = 0;
    // A text ending in a newline gives one last empty line, dropped like other blank ones. An
    // empty text therefore gives no lines, which verifiserMinisign reports as unsigned.
    while (start <= t.size()) {
        auto slutt = t.find('\n', start);
        if (slutt == std::string_view::npos) slutt = t.size();
        std::string l(t.substr(start, slutt - start));
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) ut.push_back(std::move(l));
        start = slutt + 1;
    }
    return ut;
}

// A minisign file as it stands ("untrusted comment: …" first), or that file base64-encoded.
std::vector<std::string> filLinjer(std::string_view tekst) {
    // The colon and spaces of the marker cannot occur in one line of base64, so finding it settles
    // which form this is.
    if (tekst.find("untrusted comment:") != std::string_view::npos) return linjer(tekst);
    if (auto b = fraBase64(tekst)) {
        std::string_view innhold(reinterpret_cast<const char*>(b->data()), b->size());
        if (innhold.find("untrusted comment:") != std::string_view::npos) return linjer(innhold);
    }
    // Neither form matched: a bare key line, which is base64 but holds no comment, passes through
    // here unchanged.
    return linjer(tekst);
}

}  // namespace

MinisignNokkel lesMinisignNokkel(std::string_view tekst) {
    startSodium();
    auto l = filLinjer(tekst);
    std::erase_if(l, [](const std::string& s) { return s.rfind("untrusted comment:", 0) == 0; });
    if (l.size() != 1) throw SignaturFeil(kUgyldigNokkel);
    auto b = fraBase64(l[0]);
    // 42 bytes: 2 for the algorithm, 8 for the key id, 32 for the Ed25519 key. The key says "Ed"
    // even when its signatures are of the "ED" form.
    if (!b || b->size() != 42 || (*b)[0] != 'E' || (*b)[1] != 'd') throw SignaturFeil(kUgyldigNokkel);
    MinisignNokkel n;
    std::copy_n(b->begin() + 2, 8, n.id.begin());
    std::copy_n(b->begin() + 10, 32, n.offentlig.begin());
    return n;
}

std::string verifiserMinisign(std::string_view innhold, std::string_view signatur, const MinisignNokkel& nokkel) {
    startSodium();
    // untrusted comment, signature line, trusted comment, global signature.
    const auto l = filLinjer(signatur);
    if (l.empty()) throw SignaturFeil(kUsignert);
    if (l.size() != 4 || l[0].rfind("untrusted comment:", 0) != 0 || l[2].rfind("trusted comment: ", 0) != 0)
        throw SignaturFeil(kFeilSignatur);
    const auto sig = fraBase64(l[1]);
    const auto global = fraBase64(l[3]);
    // 74 bytes: 2 for the algorithm, 8 for the key id, 64 for the signature. The global signature
    // is the bare 64 bytes.
    if (!sig || sig->size() != 74 || !global || global->size() != crypto_sign_BYTES) throw SignaturFeil(kFeilSignatur);

    const bool forhaandshashet = (*sig)[0] == 'E' && (*sig)[1] == 'D';
    if (!forhaandshashet && !((*sig)[0] == 'E' && (*sig)[1] == 'd')) throw SignaturFeil(kFeilSignatur);
    // The id is only a label that gives a wrong key its own message; the signature check below is
    // what proves the key.
    if (!std::equal(nokkel.id.begin(), nokkel.id.end(), sig->begin() + 2)) throw SignaturFeil(kAnnenNokkel);
    const unsigned char* signaturBytes = sig->data() + 10;

    int ok;
    if (forhaandshashet) {
        // The maximum is 64 bytes, the BLAKE2b-512 length that the prehashed form signs. A shorter
        // hash would make valid signatures fail.
        unsigned char hash[crypto_generichash_BYTES_MAX];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(innhold.data()), innhold.size(),
                           nullptr, 0);
        ok = crypto_sign_verify_detached(signaturBytes, hash, sizeof hash, nokkel.offentlig.data());
    } else {
        ok = crypto_sign_verify_detached(signaturBytes, reinterpret_cast<const unsigned char*>(innhold.data()),
                                         innhold.size(), nokkel.offentlig.data());
    }
    if (ok != 0) throw SignaturFeil(kFeilSignatur);

    // The trusted comment is signed together with the signature, so it cannot be swapped.
    std::string kommentar = l[2].substr(std::strlen("trusted comment: "));
    // The signed message is the 64 signature bytes followed by the comment without its prefix.
    // linjer has already removed the line ending, which is not part of it.
    std::vector<unsigned char> globalt(signaturBytes, signaturBytes + crypto_sign_BYTES);
    globalt.insert(globalt.end(), kommentar.begin(), kommentar.end());
    if (crypto_sign_verify_detached(global->data(), globalt.data(), globalt.size(), nokkel.offentlig.data()) != 0)
        throw SignaturFeil(kFeilSignatur);
    return kommentar;
}

}  // namespace brakvo::net
