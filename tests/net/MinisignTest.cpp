/*
 * Checks that a package is accepted only with a signature made by the configured key. Key pairs
 * are generated for the tests, a package is signed, and then the content, signature or key is
 * varied. Reading the key is a separate step that must succeed before verification, and both steps
 * report refusal through SignaturFeil.
 */
#include <gtest/gtest.h>

#include "net/Minisign.h"
#include "support/MinisignNokler.h"

using brakvo::net::lesMinisignNokkel;
using brakvo::net::SignaturFeil;
using brakvo::net::verifiserMinisign;
using brakvo::test::MinisignNokler;

namespace {

const std::string kPakke = std::string("!<arch>\ndebian-binary   ") + std::string(3000, '\x7f') + "slutt";

// An empty result means that the package was accepted. The key is read inside the try as well, so
// a refused key also comes back as a message.
std::string feilmelding(const std::string& innhold, const std::string& signatur, const std::string& nokkel) {
    try {
        verifiserMinisign(innhold, signatur, lesMinisignNokkel(nokkel));
    } catch (const SignaturFeil& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Minisign, AcceptsBothSignatureFormsOfTheProgramsKeyAndReturnsTheTrustedComment) {
    MinisignNokler nokler;
    // Minisign has a legacy form that signs the content itself and a newer one that signs its
    // hash. The same public key has to verify both.
    for (bool legacy : {false, true}) {
        const auto nokkel = lesMinisignNokkel(nokler.offentligKonfig());
        EXPECT_EQ(verifiserMinisign(kPakke, nokler.signer(kPakke, legacy), nokkel), "brakvo test") << legacy;
    }
}

TEST(Minisign, RefusesEveryPackageThatIsNotExactlyWhatTheKeySigned) {
    // Two separate key pairs: a signature by the second is valid in itself, but must be refused
    // for this program's key, with a message of its own.
    MinisignNokler nokler, andre;
    const std::string sig = nokler.signer(kPakke);
    const std::string ugyldig = "Oppdateringspakken har ugyldig signatur. Ingenting ble installert.";
    std::string endret = kPakke;
    // Byte 100 lies inside the long run of 0x7f, so one bit changes while the length stays the
    // same.
    endret[100] ^= 1;
    // The signature file with its trusted comment changed (the global signature covers it).
    std::string sigfil = MinisignNokler::fraBase64(sig);
    // The new comment has the same eleven characters in length, so nothing else in the text moves.
    sigfil.replace(sigfil.find("brakvo test"), 11, "brakvo TEST");

    const struct {
        const char* hva;
        std::string innhold, signatur, nokkel, melding;
    } tilfeller[] = {
        {"truncated", kPakke.substr(0, kPakke.size() - 10), sig, nokler.offentligKonfig(), ugyldig},
        {"one bit changed", endret, sig, nokler.offentligKonfig(), ugyldig},
        {"unsigned", kPakke, "", nokler.offentligKonfig(),
         "Oppdateringspakken er ikke signert. Ingenting ble installert."},
        {"another key", kPakke, andre.signer(kPakke), nokler.offentligKonfig(),
         "Oppdateringspakken er signert med en annen nøkkel enn appens. Ingenting ble installert."},
        {"trusted comment swapped", kPakke, sigfil, nokler.offentligKonfig(), ugyldig},
        {"not a signature", kPakke, "c2lnbmF0dXI=", nokler.offentligKonfig(), ugyldig},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(feilmelding(t.innhold, t.signatur, t.nokkel), t.melding) << t.hva;
}

TEST(Minisign, ABrokenConfiguredKeyIsRefusedBeforeAnythingIsChecked) {
    // The exception comes from reading the key alone; no package or signature is involved.
    for (const char* nokkel : {"", "ikke en nøkkel", "dW50cnVzdGVkIGNvbW1lbnQ6IHgKUldRCg=="})
        EXPECT_THROW(lesMinisignNokkel(nokkel), SignaturFeil) << nokkel;
}
