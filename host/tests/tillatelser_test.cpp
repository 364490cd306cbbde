/*
 * Checks two gates: which bridge commands a window may call, and which file paths a scope lets
 * through. The command tests take the grants from byggAppKontekst, and a router with counting
 * handlers shows that a refusal also keeps the handler from running. The path tests build a real
 * folder tree before each case and remove it after, because following a symbolic link can only be
 * tried on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bridge/AppKontekst.h"
#include "bridge/Kommandoruter.h"
#include "platform/Filomfang.h"

using namespace brakvo::host;
namespace fs = std::filesystem;

// Names must match exactly: a trailing space, a capital P and a bare "plugin:fs|" are all refused
// below, although close relatives of them are granted.
TEST(Tillatelser, TheBuiltInListGrantsTheServicesCommandsToTheMainWindowOnly) {
    const Tillatelser t = byggAppKontekst().tillatelser;
    for (const char* k : {"plugin:dialog|message", "plugin:dialog|confirm", "plugin:path|join", "plugin:opener|open_url",
                          "plugin:process|restart", "plugin:app|version", "plugin:fs|read_file", "plugin:shell|execute",
                          "plugin:updater|check"})
        EXPECT_TRUE(t.tillater(k, "main")) << k;
    // The grant belongs to the window label as well as the command, since the same command passes
    // for "main" above.
    EXPECT_FALSE(t.tillater("plugin:path|join", "annet"));
    // The database belongs to the core: no page script reaches SQL.
    for (const char* k : {"plugin:sql|load", "plugin:sql|execute", "plugin:sql|select", "plugin:sql|close",
                          "plugin:shell|spawn", "plugin:fs|", "plugin:path|join ", "plugin:Path|join"})
        EXPECT_FALSE(t.tillater(k, "main")) << k;
}

TEST(Tillatelser, ARefusedCommandGetsTheAclMessageAndRunsNothing) {
    const AppKontekst k = byggAppKontekst();
    Plattformtjenester tjenester;
    int kjort = 0;
    // This handler is registered although the command is not granted, so the refusal can only come
    // from the permission check and not from a missing handler.
    tjenester.leggTil("plugin:shell|spawn", [&](const nlohmann::json&) { ++kjort; return nlohmann::json(); });
    tjenester.leggTil("plugin:path|join", [&](const nlohmann::json&) { ++kjort; return nlohmann::json("ok"); });
    Kommandoruter ruter(k.tillatelser, tjenester, "main");

    Utfall u = ruter.utfor("plugin:shell|spawn", nlohmann::json::object());
    EXPECT_FALSE(u.ok);
    EXPECT_EQ(nlohmann::json::parse(u.json)["feil"], "Command plugin:shell|spawn not allowed by ACL");
    // No handler exists for this one, yet the answer is the ACL message: permission is checked
    // before the handler is looked up.
    EXPECT_EQ(nlohmann::json::parse(ruter.utfor("plugin:sql|execute", {}).json)["feil"],
              "Command plugin:sql|execute not allowed by ACL");
    EXPECT_EQ(kjort, 0);

    EXPECT_TRUE(ruter.utfor("plugin:path|join", {}).ok);
    EXPECT_EQ(kjort, 1);
    // Granted but not built in this version: a clear refusal, not a crash.
    auto ikkeBygget = nlohmann::json::parse(ruter.utfor("plugin:fs|read_file", {}).json);
    EXPECT_EQ(ikkeBygget["kode"], "ikke_tilgjengelig");
}

// The pattern has to cover the whole text, and a star takes any run of characters, slashes and the
// empty run included. With "a*c*e" the stars take "b" and "d" in "abcde", while "abcdf" fails
// because nothing matches the final "e".
TEST(Tillatelser, ScopePatterns) {
    struct {
        const char* monster;
        const char* tekst;
        bool passer;
    } tilfeller[] = {
        {"https://*", "https://example.org/a", true}, {"https://*", "http://example.org", false},
        {"mailto:*", "mailto:a@b.no", true},          {"mailto:*", "file:///etc/passwd", false},
        {"tel:*", "tel:+4712345678", true},           {"**", "/hva/som/helst", true},
        {"a*c*e", "abcde", true},                     {"a*c*e", "abcdf", false},
        {"", "", true},                               {"https://*", "https://", true},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(monsterPasser(t.monster, t.tekst), t.passer) << t.monster << " ~ " << t.tekst;
}

namespace {

struct Omfang : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path rot = fs::temp_directory_path() / ("brakvo-omfang-" + std::to_string(::getpid()));
    BrukerMapper mapper;
    void SetUp() override {
        fs::remove_all(rot);
        // Filled by position, so the order must follow the fields of BrukerMapper. Of these
        // folders only hjem is created, which means the tests also ask about paths that do not
        // exist yet.
        mapper = {rot / "hjem", rot / "hjem/Dokumenter", rot / "hjem/Nedlastinger", rot / "hjem/Skrivebord",
                  rot / "tmp", rot / "hjem/.config/no.tarnelo.brakvo"};
        fs::create_directories(mapper.hjem);
        fs::create_directories(rot / "annet");
        // A link that lies inside home but leads to its sibling "annet", outside every folder in
        // mapper.
        fs::create_directory_symlink(rot / "annet", mapper.hjem / "lenke");
    }
    void TearDown() override { fs::remove_all(rot); }
};

}  // namespace

TEST_F(Omfang, HomeAndTheOwnersFoldersButNothingOutsideThem) {
    Filomfang omfang({"$HOME", "$HOME/**", "$APPDATA", "$APPDATA/**"}, mapper);
    EXPECT_TRUE(omfang.tillatt(mapper.hjem));
    EXPECT_TRUE(omfang.tillatt(mapper.dokumenter / "faktura.pdf"));
    // Neither folder exists, and a file about to be created there must still be judged.
    EXPECT_TRUE(omfang.tillatt(mapper.hjem / "ny/mappe/fil.txt"));
    EXPECT_FALSE(omfang.tillatt("/etc/passwd"));
    // The text begins with home, but the path resolves to "annet/x" beside it.
    EXPECT_FALSE(omfang.tillatt(mapper.hjem / "../annet/x"));
    EXPECT_FALSE(omfang.tillatt(mapper.hjem / "lenke/x")) << "a symbolic link out of home is followed";
    EXPECT_FALSE(omfang.tillatt("relativ/sti"));
    // "hjemmet" begins with the letters of "hjem", so comparing plain string prefixes would
    // wrongly let it in.
    EXPECT_FALSE(omfang.tillatt(rot / "hjemmet"));
}

TEST_F(Omfang, OneLevelPatternsAndPickedPaths) {
    // A single star stops at a folder separator here, unlike in monsterPasser, where it runs
    // across slashes.
    Filomfang omfang({"$DOCUMENT", "$DOCUMENT/*"}, mapper);
    EXPECT_TRUE(omfang.tillatt(mapper.dokumenter / "a.pdf"));
    EXPECT_FALSE(omfang.tillatt(mapper.dokumenter / "under/a.pdf"));

    fs::path valgt = rot / "annet/kvittering.pdf";
    EXPECT_FALSE(omfang.tillatt(valgt));
    // With false the grant covers this one file, and its neighbour stays refused; true further
    // down covers a folder and what lies below it.
    omfang.leggTilValgt(valgt, false);
    EXPECT_TRUE(omfang.tillatt(valgt));
    EXPECT_FALSE(omfang.tillatt(rot / "annet/annen.pdf"));
    omfang.leggTilValgt(rot / "annet", true);
    EXPECT_TRUE(omfang.tillatt(rot / "annet/under/annen.pdf"));
}

TEST_F(Omfang, AnUnknownVariableIsAnError) {
    // The constructor itself throws, so a misspelled variable shows up at once and not as a scope
    // that quietly matches nothing.
    EXPECT_THROW(Filomfang({"$ROOT/**"}, mapper), std::runtime_error);
}
