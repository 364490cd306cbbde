/*
 * Runs the updater against an HTTP server on the loopback interface, with packages signed by the
 * fixture's own keys. The server's two routes read the manifest and package strings when a request
 * arrives, so a test changes what is offered by assigning to them, mostly through tilby, and then
 * makes an updater that plays a running 3.7.0. A check has to come before a download, because the
 * download takes what the check found. The cases go from comparing versions, through signatures
 * and the package's own version, to failed downloads and the daily limit.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/Oppdatering.h"
#include "support/Debpakke.h"
#include "support/Filer.h"
#include "support/LoopbackTjener.h"
#include "support/MinisignNokler.h"
#include "support/TempDb.h"

using brakvo::app::Json;
using brakvo::app::Oppdaterer;
using brakvo::test::MinisignNokler;

namespace {

// Made once, when a test first needs it.
const std::string& standardpakke() {
    static const std::string pakke = brakvo::test::debPakke("3.8.0");
    return pakke;
}

// An update server on 127.0.0.1: the manifest at /last-ned/latest.json and the package.
class Oppdatering : public ::testing::Test {
protected:
    MinisignNokler nokler;
    LoopbackTjener server;
    std::string manifest;
    // A copy, so a test can swap the served bytes without changing the package the other tests
    // share.
    std::string pakke = standardpakke();

    void SetUp() override {
        // The handler captures the fixture and reads the string at each request, so a new manifest
        // takes effect without restarting the server.
        server.tjener.Get("/last-ned/latest.json", [this](const httplib::Request&, httplib::Response& s) {
            s.set_content(manifest, "application/json");
        });
        server.tjener.Get("/brakvo_3.8.0_amd64.deb", [this](const httplib::Request&, httplib::Response& s) {
            s.set_content(pakke, "application/vnd.debian.binary-package");
        });
        server.start();
    }

    // Changes the manifest alone; the served bytes stay whatever pakke holds, so version,
    // signature and package can be made to disagree. A different fil points the download at
    // another path.
    void tilby(const std::string& versjon, const std::string& signatur,
               const std::string& fil = "/brakvo_3.8.0_amd64.deb") {
        manifest = Json{{"version", versjon},
                        {"notes", "Raskere rapporter"},
                        {"pub_date", "2026-12-01T00:00:00Z"},
                        {"platforms", {{"linux-x86_64", {{"url", server.url(fil)}, {"signature", signatur}}}}}}
                       .dump();
    }

    Oppdaterer oppdaterer() {
        return Oppdaterer({server.url("/last-ned/latest.json"), nokler.offentligKonfig(), "3.7.0"});
    }
};

// Gives an empty text when f throws nothing, so a call that succeeds unexpectedly fails the
// comparison with the expected message.
std::string feilVed(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(Oppdatering, ANewerVersionIsOfferedAndAnEqualOrOlderOneIsNot) {
    // Parts compare as numbers: 3.10.0 is above 3.7.0, though as text it would sort below. A
    // missing part counts as zero, so 3.7 equals 3.7.0 and is not offered. A pre-release ranks
    // below its own release: 3.7.0-rc.1 is older than the running version, while 3.8.0-beta.1 is
    // still newer.
    const struct {
        const char* versjon;
        bool tilgjengelig;
    } tilfeller[] = {{"3.8.0", true}, {"v3.7.1", true}, {"3.10.0", true},       {"3.7.0", false},
                     {"3.7", false},  {"3.6.9", false}, {"3.8.0-beta.1", true}, {"3.7.0-rc.1", false}};
    for (const auto& t : tilfeller) {
        tilby(t.versjon, nokler.signer(pakke));
        const Json s = oppdaterer().sjekk();
        EXPECT_EQ(s["tilgjengelig"], t.tilgjengelig) << t.versjon << ": " << s.dump();
        EXPECT_FALSE(s.contains("feil")) << t.versjon;
        if (t.tilgjengelig) {
            // The screen puts its own "v" before it: "v3.7.1" is offered as 3.7.1.
            EXPECT_EQ(s["nyVersjon"], std::string(t.versjon).substr(t.versjon[0] == 'v' ? 1 : 0));
            EXPECT_EQ(s["navaerendeVersjon"], "3.7.0");
            EXPECT_EQ(s["notater"], "Raskere rapporter");
        }
    }
}

TEST_F(Oppdatering, AFailedCheckIsAnAnswerWithItsMessageNeverAnError) {
    manifest = "ikke json";
    EXPECT_EQ(oppdaterer().sjekk()["feil"], "Oppdateringstjenesten sendte et manifest som ikke kan leses.");
    tilby("tre", "");
    EXPECT_EQ(oppdaterer().sjekk()["feil"], "Ugyldig versjonsnummer i oppdateringen: «tre».");
    // Nothing is expected to listen on port 1, so the connection itself fails, before there is a
    // manifest to read.
    Oppdaterer borte({"http://127.0.0.1:1/last-ned/latest.json", nokler.offentligKonfig(), "3.7.0"});
    const Json s = borte.sjekk();
    EXPECT_EQ(s["tilgjengelig"], false);
    EXPECT_NE(s["feil"].get<std::string>().find("Fikk ikke kontakt"), std::string::npos) << s.dump();
}

TEST_F(Oppdatering, OnlyAPackageWithAValidSignatureIsHandedOnAndItsBytesAreTheOnesSigned) {
    // Keeps hold of the original bytes, since pakke is overwritten in the loop below.
    const std::string& kPakke = standardpakke();
    tilby("3.8.0", nokler.signer(pakke));
    auto o = oppdaterer();
    ASSERT_TRUE(o.sjekk()["tilgjengelig"]);
    const auto sti = o.lastNed();
    EXPECT_EQ(brakvo::test::lesFil(sti), kPakke);
    EXPECT_EQ(o.fremdrift(), (Json{{"aktiv", false}, {"mottatt", kPakke.size()}, {"totalt", kPakke.size()}}));
    // The file has to go before the loop, where each refused download is checked by the absence of
    // this same path.
    std::filesystem::remove(sti);

    MinisignNokler andre;
    const std::string ugyldig = "Oppdateringspakken har ugyldig signatur. Ingenting ble installert.";
    // The first two cases serve the right bytes under a missing or foreign signature. The last two
    // carry a good signature for the full package but serve half of it, or one byte more.
    const struct {
        const char* hva;
        std::string signatur, servert, melding;
    } tilfeller[] = {
        {"unsigned", "", kPakke, "Oppdateringspakken er ikke signert. Ingenting ble installert."},
        {"signed by another key", andre.signer(kPakke), kPakke,
         "Oppdateringspakken er signert med en annen nøkkel enn appens. Ingenting ble installert."},
        {"truncated on the server", nokler.signer(kPakke), kPakke.substr(0, kPakke.size() / 2), ugyldig},
        {"changed on the server", nokler.signer(kPakke), kPakke + "x", ugyldig},
    };
    for (const auto& t : tilfeller) {
        tilby("3.8.0", t.signatur);
        pakke = t.servert;
        auto x = oppdaterer();
        x.sjekk();
        EXPECT_EQ(feilVed([&] { x.lastNed(); }), t.melding) << t.hva;
        EXPECT_FALSE(std::filesystem::exists(sti)) << t.hva;
    }
}

// The manifest is not signed; the package is. An older signed package served under a newer
// number, or one that names no version, is refused after its signature holds.
TEST_F(Oppdatering, ThePackagesOwnSignedVersionMustBeTheOneOfferedAndNewerThanTheRunningOne) {
    // Each package is signed with the right key, so only the version inside it can cause the
    // refusal. In the third case 3.8.0 is newer than the running 3.7.0 but differs from the
    // offered 3.9.0, which the message names without its "v".
    const struct {
        const char* hva;
        std::string tilbudt, servert, melding;
    } tilfeller[] = {
        {"an older signed package replayed", "3.8.0", brakvo::test::debPakke("3.6.0"),
         "Oppdateringspakken har versjon 3.6.0, som ikke er nyere enn versjon 3.7.0 som kjører. Ingenting ble "
         "installert."},
        {"the running version again", "3.8.0", brakvo::test::debPakke("3.7.0"),
         "Oppdateringspakken har versjon 3.7.0, som ikke er nyere enn versjon 3.7.0 som kjører. Ingenting ble "
         "installert."},
        {"newer, but not the one offered", "v3.9.0", brakvo::test::debPakke("3.8.0"),
         "Oppdateringspakken har versjon 3.8.0, ikke versjon 3.9.0 som ble tilbudt. Ingenting ble installert."},
        {"no package at all", "3.8.0", "!<arch>\n" + std::string(1000, 'p'),
         "Oppdateringspakken oppgir ingen gyldig versjon. Ingenting ble installert."},
        {"a version of another form (an epoch)", "3.8.0", brakvo::test::debPakke("1:3.8.0"),
         "Oppdateringspakken oppgir ingen gyldig versjon. Ingenting ble installert."},
    };
    for (const auto& t : tilfeller) {
        pakke = t.servert;
        // Comes after the assignment to pakke, because the signature is made over the bytes it
        // holds at this moment.
        tilby(t.tilbudt, nokler.signer(pakke));
        auto o = oppdaterer();
        ASSERT_TRUE(o.sjekk()["tilgjengelig"]) << t.hva;
        EXPECT_EQ(feilVed([&] { o.lastNed(); }), t.melding) << t.hva;
    }
    // The same version written in two ways: the offered v3.8 is shown as 3.8 and accepted for a
    // package that says 3.8.0.
    pakke = brakvo::test::debPakke("3.8.0");
    tilby("v3.8", nokler.signer(pakke));
    auto o = oppdaterer();
    EXPECT_EQ(o.sjekk()["nyVersjon"], "3.8");
    const auto sti = o.lastNed();
    EXPECT_EQ(brakvo::test::lesFil(sti), pakke);
    std::filesystem::remove(sti);
}

TEST_F(Oppdatering, AFailedDownloadSaysSoAndNothingIsWritten) {
    // The manifest is sound, so the check succeeds; the 404 comes only when the download asks for
    // a path without a route.
    tilby("3.8.0", nokler.signer(pakke), "/finnes-ikke.deb");
    auto o = oppdaterer();
    o.sjekk();
    EXPECT_EQ(feilVed([&] { o.lastNed(); }), "Nedlastingen av oppdateringen feilet (status 404).");
    EXPECT_FALSE(o.fremdrift()["aktiv"]);

    Oppdaterer uten({server.url("/last-ned/latest.json"), nokler.offentligKonfig(), "3.7.0"});
    EXPECT_EQ(feilVed([&] { uten.lastNed(); }), "Ingen oppdatering er funnet. Sjekk for oppdateringer først.");
}

TEST_F(Oppdatering, TheStartUpCheckRunsAtMostOncePerDayEvenWhenItFails) {
    brakvo::test::TempMappe mappe;
    brakvo::grunn::LokalLagring lager(mappe.sti() / "lokal.json");
    const auto t0 = *brakvo::grunn::klokke::lesIso("2026-12-16T08:00:00.000Z");
    brakvo::grunn::Klokke klokke(t0);
    // The stored time is milliseconds since the epoch, written as text.
    const auto ms = [](auto t) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
    };
    tilby("3.8.0", nokler.signer(pakke));
    auto o = oppdaterer();

    EXPECT_TRUE(o.dagligSjekk(lager, klokke).has_value());  // never checked
    EXPECT_EQ(lager.hent("siste-oppdatering-sjekk"), ms(t0));
    // At 23 hours no check runs and the stored time stays at t0, so a skipped call does not push
    // the next check further away. At 25 hours the day has passed.
    klokke.settFast(t0 + std::chrono::hours(23));
    EXPECT_FALSE(o.dagligSjekk(lager, klokke).has_value());
    EXPECT_EQ(lager.hent("siste-oppdatering-sjekk"), ms(t0));
    klokke.settFast(t0 + std::chrono::hours(25));
    EXPECT_EQ(o.dagligSjekk(lager, klokke).value()["nyVersjon"], "3.8.0");

    lager.sett("siste-oppdatering-sjekk", "i går");  // not a number: the check runs
    manifest = "nede";
    // An empty answer means either a skipped check or a failed one. The stored time tells them
    // apart: it has moved to 25 hours, so this check ran.
    EXPECT_FALSE(o.dagligSjekk(lager, klokke).has_value());
    EXPECT_EQ(lager.hent("siste-oppdatering-sjekk"), ms(t0 + std::chrono::hours(25)));
    klokke.settFast(t0 + std::chrono::hours(26));
    // A good offer is served again, so an empty answer one hour later can only come from the daily
    // limit.
    tilby("3.8.0", nokler.signer(pakke));
    EXPECT_FALSE(o.dagligSjekk(lager, klokke).has_value());  // the failed check counted
}
