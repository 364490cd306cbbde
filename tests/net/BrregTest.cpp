// The register client against a loopback stand-in that replays replies written after the
// register's published format.
#include <gtest/gtest.h>

#include <cstdlib>

#include "commands/Kommandoregister.h"
#include "support/KommandoTest.h"
#include "net/Brreg.h"
#include "support/LoopbackTjener.h"

using namespace brakvo;
using namespace brakvo::net;

namespace {

// Both addresses carry different postcodes (5003 and 5804), so the postcode a test reads back
// shows which of the two was used. The street is split over two array elements to test how they
// are joined.
constexpr const char* kMedForretningsadresse = R"({
  "organisasjonsnummer": "923609016",
  "navn": "FJORDLYS ELEKTRO AS",
  "organisasjonsform": {"kode": "AS", "beskrivelse": "Aksjeselskap"},
  "registrertIMvaregisteret": true,
  "forretningsadresse": {"land": "NORGE", "landkode": "NO", "postnummer": "5003", "poststed": "BERGEN",
                         "adresse": ["Strandkaien 4", "3. etasje"], "kommune": "BERGEN"},
  "postadresse": {"postnummer": "5804", "poststed": "BERGEN", "adresse": ["Postboks 12"]}
})";

// The business address and the VAT flag are left out here, and the country is in lower case. One
// reply thus covers the fallback address, the flag's default and the case folding.
constexpr const char* kBarePostadresse = R"({
  "organisasjonsnummer": "912345678",
  "navn": "Ærlig Åsmund Øvrebø",
  "organisasjonsform": {"kode": "ENK"},
  "postadresse": {"land": "norge", "postnummer": "9008", "poststed": "TROMSØ", "adresse": ["Storgata 1"]}
})";

// GoogleTest builds a new fixture for each test, so every test gets its own server and recorded
// path.
struct Brreg : ::testing::Test {
    LoopbackTjener t;
    // The handler writes this on the server's side. Tests read it only after the client call has
    // returned, when the reply has already been sent.
    std::string sistSti;

    void SetUp() override {
        // The pattern takes digits only. A number sent with its spaces would match no route, and
        // the client would see a 404 instead of an entity.
        t.tjener.Get(R"(/enhetsregisteret/api/enheter/(\d+))", [this](const httplib::Request& r, httplib::Response& s) {
            sistSti = r.path;
            const std::string nr = r.matches[1];
            if (nr == "923609016")
                s.set_content(kMedForretningsadresse, "application/json");
            else if (nr == "912345678")
                s.set_content(kBarePostadresse, "application/json");
            else if (nr == "999999999")
                s.set_content(R"({"navn":"Uten adresse"})", "application/json");
            else if (nr == "974760673")
                s.status = 410;
            else if (nr == "500500500")
                s.status = 500;
            else
                s.status = 404;
        });
        // Start comes after the route is registered, so the first request already finds it.
        t.start();
    }
};

}  // namespace

TEST_F(Brreg, AFoundEntityFillsTheFieldsFromItsBusinessAddress) {
    BrregEnhet e = hentEnhetFraBrreg("923 609 016", t.url());
    EXPECT_EQ(sistSti, "/enhetsregisteret/api/enheter/923609016") << "only the digits travel";
    EXPECT_EQ(e.organisasjonsnummer, "923609016");
    EXPECT_EQ(e.navn, "FJORDLYS ELEKTRO AS");
    // The elements of the address array are joined with a comma and a space into one line.
    EXPECT_EQ(e.adresse, "Strandkaien 4, 3. etasje");
    EXPECT_EQ(e.postnummer, "5003");
    EXPECT_EQ(e.poststed, "Bergen");
    EXPECT_EQ(e.land, "Norge");
    EXPECT_TRUE(e.mvaRegistrert);
    EXPECT_EQ(e.organisasjonsform, "AS");
}

TEST_F(Brreg, WithoutBusinessAddressThePostalAddressIsUsedAndWithNeitherTheFieldsStayEmpty) {
    // The base address ends in a slash here. The client has to join it to the path without
    // doubling the slash, because "//enhetsregisteret/..." would miss the route and end as a 404.
    BrregEnhet e = hentEnhetFraBrreg("912345678", t.url() + "/");
    EXPECT_EQ(e.navn, "Ærlig Åsmund Øvrebø");
    EXPECT_EQ(e.adresse, "Storgata 1");
    EXPECT_EQ(e.poststed, "Tromsø") << "Norwegian capitals are folded as well";
    EXPECT_EQ(e.land, "Norge");
    // A reply without the flag reads as not registered rather than as an error.
    EXPECT_FALSE(e.mvaRegistrert);
    EXPECT_EQ(e.organisasjonsform, "ENK");

    BrregEnhet tom = hentEnhetFraBrreg("999999999", t.url());
    EXPECT_EQ(tom.adresse, "");
    EXPECT_EQ(tom.postnummer, "");
    EXPECT_EQ(tom.poststed, "");
    // With no address at all, the country still gets a value, unlike the three address fields
    // above, which stay empty.
    EXPECT_EQ(tom.land, "Norge");
    EXPECT_EQ(tom.organisasjonsform, "");
}

// Eight and ten digits lie on either side of the required nine, and the empty text is refused in
// the same way. The statuses 404 and 410 both mean that the company was not found, while 500 is
// reported as a network error with the status in its text.
TEST_F(Brreg, RefusalsCarryTheirKodeAndMessage) {
    struct {
        const char* inn;
        const char* kode;
        const char* melding;
    } tilfeller[] = {
        {"12345678", "ugyldig", "Organisasjonsnummeret må være 9 sifre."},
        {"1234567890", "ugyldig", "Organisasjonsnummeret må være 9 sifre."},
        {"", "ugyldig", "Organisasjonsnummeret må være 9 sifre."},
        {"111111111", "ikke_funnet", "Fant ikke firmaet i Brønnøysundregisteret."},
        {"974760673", "ikke_funnet", "Fant ikke firmaet i Brønnøysundregisteret."},
        {"500500500", "nettverk", "Nettverksfeil: HTTP 500"},
    };
    for (const auto& c : tilfeller) {
        try {
            hentEnhetFraBrreg(c.inn, t.url());
            // This is reached only when the call returns normally. It records a failure without
            // leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.inn << " was accepted";
        } catch (const BrregFeil& f) {
            // The code is optional. An error without one compares as an empty text and fails the
            // row instead of throwing on access.
            EXPECT_EQ(f.kode().value_or(""), c.kode) << c.inn;
            EXPECT_STREQ(f.what(), c.melding) << c.inn;
        }
    }
}

TEST_F(Brreg, AnUnreachableRegisterSaysInNorwegianThatTheFieldsCanBeTyped) {
    // The port is copied first, then the server is stopped and its thread joined. Only after the
    // join is it certain that the server has finished listening, so the call below meets a closed
    // port rather than one about to close.
    int ledigPort = t.port;
    t.tjener.stop();
    t.traad.join();
    try {
        hentEnhetFraBrreg("923609016", "http://127.0.0.1:" + std::to_string(ledigPort));
        ADD_FAILURE() << "an unreachable register was answered";
    } catch (const BrregFeil& f) {
        EXPECT_EQ(f.kode().value_or(""), "nettverk");
        EXPECT_STREQ(f.what(),
                     "Fikk ikke kontakt med Brønnøysundregisteret. Du kan fylle inn feltene selv, eller "
                     "prøve igjen senere.");
    }
}

TEST_F(Brreg, TheCommandReadsTheBaseAddressFromTheContext) {
    test::TempMappe mappe;
    auto oppsett = test::testOppsett(mappe.sti());
    // The address must be set before the settings are moved into the context on the next line.
    oppsett.adresser.brregUrl = t.url();
    app::Kontekst kontekst(std::move(oppsett));
    // The command reports a refusal as a result whose ok is false and whose value holds the code,
    // so neither call needs a catch. Both run in the same context, which shows that the address is
    // not tied to a single call.
    auto svar = test::kjor(kontekst, "brreg.hentEnhetFraBrreg", {{"organisasjonsnummer", "923609016"}});
    auto feil = test::kjor(kontekst, "brreg.hentEnhetFraBrreg", {{"organisasjonsnummer", "111111111"}});
    // ASSERT ends the test here, since the fields below are only meaningful in a successful
    // result.
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    EXPECT_EQ(svar.verdi["navn"], "FJORDLYS ELEKTRO AS");
    EXPECT_EQ(svar.verdi["mvaRegistrert"], true);
    ASSERT_FALSE(feil.ok);
    EXPECT_EQ(feil.verdi["kode"], "ikke_funnet");
}
