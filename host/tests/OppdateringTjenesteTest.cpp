// The updater service against a loopback update server, with keys made by minisign and a fake
// installer that keeps what it was handed.
#include <filesystem>

#include "Tjenestefixtur.h"
#include "support/Debpakke.h"
#include "support/Filer.h"
#include "support/LoopbackTjener.h"
#include "support/MinisignNokler.h"

namespace brakvo::host {
namespace {

// Built once and kept, so the bytes served, the bytes signed and the bytes compared at the end all
// come from the same string.
const std::string& pakke() {
    static const std::string p = test::debPakke("3.8.0");
    return p;
}

// SetUp prepares the server and the update settings, but leaves the installer and the signature to
// each test. A test must register its installer with installator before it sends an updater
// command.
struct OppdateringTjeneste : Tjenestefixtur {
    test::MinisignNokler nokler;
    LoopbackTjener server;
    std::string signatur;
    std::filesystem::path mottatt = rot / "installert.deb";

    void SetUp() override {
        std::filesystem::create_directories(rot);
        // The manifest is put together at each request and reads signatur through this, so a test
        // can change the signature after SetUp and the next check sees the new one.
        server.tjener.Get("/last-ned/latest.json", [this](const httplib::Request&, httplib::Response& s) {
            s.set_content(
                nlohmann::json{
                    {"version", "3.8.0"},
                    {"notes", ""},
                    {"platforms", {{"linux-x86_64", {{"url", server.url("/brakvo.deb")}, {"signature", signatur}}}}}}
                    .dump(),
                "application/json");
        });
        server.tjener.Get("/brakvo.deb", [](const httplib::Request&, httplib::Response& s) {
            s.set_content(pakke(), "application/octet-stream");
        });
        server.start();
        // The running version 3.7.0 is below the offered 3.8.0, so check has an update to report.
        kjerne.settOppdatering({server.url("/last-ned/latest.json"), nokler.offentligKonfig(), "3.7.0"});
    }

    void installator(std::vector<std::string> kall) { leggTilOppdateringTjeneste(tjenester, kjerne, std::move(kall)); }
    // Copies the package it is given ("$1") where the test can read it.
    std::vector<std::string> kopierTil(const std::filesystem::path& mal) {
        // With sh -c, the word after the script becomes $0. The trailing "sh" fills that place,
        // and a package path appended after it arrives as $1.
        return {"sh", "-c", "cp \"$1\" '" + mal.string() + "'", "sh"};
    }
};

TEST_F(OppdateringTjeneste, TheVerifiedPackageIsHandedToTheInstallerOnce) {
    installator(kopierTil(mottatt));
    signatur = nokler.signer(pakke());
    EXPECT_EQ(ok("plugin:updater|check")["nyVersjon"], "3.8.0");
    EXPECT_EQ(ok("plugin:updater|download_and_install"), nullptr);
    EXPECT_EQ(test::lesFil(mottatt), pakke());
    EXPECT_EQ(ok("oppdatering.fremdrift")["mottatt"], pakke().size());
    // The install above used up the package, so another install finds nothing verified to hand
    // over.
    EXPECT_EQ(feil("plugin:updater|install")["feil"], "Ingen verifisert oppdatering er lastet ned.");
}

TEST_F(OppdateringTjeneste, ARefusedPackageNeverReachesTheInstaller) {
    installator(kopierTil(mottatt));
    test::MinisignNokler andre;
    // A signature by another key is refused, and so is one by the right key over other bytes. Each
    // round runs check again to pick up its own signature.
    for (const std::string& sig : {std::string(), andre.signer(pakke()), nokler.signer(pakke() + "x")}) {
        signatur = sig;
        ok("plugin:updater|check");
        const auto f = feil("plugin:updater|download_and_install");
        EXPECT_EQ(f["kode"], "ugyldig_signatur") << f.dump();
        EXPECT_FALSE(std::filesystem::exists(mottatt));
        EXPECT_EQ(feil("plugin:updater|install")["kode"], "ingen_oppdatering");
    }
}

TEST_F(OppdateringTjeneste, AFailingOrMissingInstallerIsReportedWithItsCode) {
    signatur = nokler.signer(pakke());
    installator({"sh", "-c", "exit 3", "sh"});
    ok("plugin:updater|check");
    EXPECT_EQ(feil("plugin:updater|download_and_install")["feil"],
              "Installasjonen av oppdateringen feilet («sh» avsluttet med kode 3).");

    // The fixture's ruter is tied to tjenester, so a second installer command needs its own
    // service set and router, here over the same kjerne.
    Plattformtjenester andre;
    leggTilOppdateringTjeneste(andre, kjerne, {"brakvo-finnes-ikke-installer"});
    Kommandoruter r{kontekst.tillatelser, andre, "main", kjernekommandoer, kjerne};
    // Asserted, because without a downloaded package install would be refused before it looked for
    // the program.
    ASSERT_TRUE(r.utfor("plugin:updater|download", nlohmann::json::object()).ok);
    const auto u = r.utfor("plugin:updater|install", nlohmann::json::object());
    EXPECT_FALSE(u.ok);
    EXPECT_NE(u.json.find("Fant ikke installasjonsprogrammet «brakvo-finnes-ikke-installer»."), std::string::npos)
        << u.json;
}

}  // namespace
}  // namespace brakvo::host
