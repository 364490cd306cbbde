// The assistant connector's host side: merging our entry into the assistant's configuration,
// reading it and the heartbeat back, and finding the connector program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "EgneKommandoer.h"
#include "app/Kontekst.h"
#include "assistent/Assistentkonfig.h"
#include "assistent/Koblingsprogram.h"
#include "grunn/BrakvoFeil.h"
#include "support/Filer.h"

using namespace brakvo;
using namespace brakvo::host;
namespace fs = std::filesystem;
using nlohmann::json;
using test::lesFil;

namespace {

// Creates the folders above the file and replaces earlier content. The stream is a temporary, so
// the file is flushed and closed before the function returns and can be read back at once.
void skriv(const fs::path& p, std::string_view innhold) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << innhold;
}

// Gives the message of a BrakvoFeil, or a fixed text when nothing was thrown, so a missing error
// shows up as a readable mismatch. Other exception types pass through and fail the test.
std::string feilFra(const std::function<void()>& f) {
    try {
        f();
    } catch (const grunn::BrakvoFeil& e) {
        return e.what();
    }
    return "(ingen feil)";
}

// The entry most tests merge in, without write access. Its values are also spelled out in
// kBareOppforing, so the two must be changed together.
const json kOppforing =
    serveroppforing("/opt/brakvo/brakvo-mcp", "/home/eier/.config/no.tarnelo.brakvo/brakvo.db", false);

// The exact text expected when the document holds only our entry: two-space indentation, keys in
// sorted order and no newline at the end. It is compared byte for byte.
constexpr const char* kBareOppforing = R"({
  "mcpServers": {
    "brakvo": {
      "args": [],
      "command": "/opt/brakvo/brakvo-mcp",
      "env": {
        "BRAKVO_MCP_DB_PATH": "/home/eier/.config/no.tarnelo.brakvo/brakvo.db"
      }
    }
  }
})";

// Points the data folder below the given config home, so a test reads and writes nothing in the
// real one.
app::Oppsett oppsett(const fs::path& konfighjem) {
    app::Oppsett o;
    o.dataMappe = grunn::DataMappe(konfighjem / "no.tarnelo.brakvo");
    return o;
}

// A temporary XDG config home for one test: the data folder and the assistant's folder live there.
struct Konfighjem : ::testing::Test {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. The members below are initialised from rot, so it must stay declared first.
    fs::path rot = fs::temp_directory_path() / ("brakvo-assistent-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    app::Kontekst kontekst{oppsett(rot)};
    fs::path konfig = rot / "Claude" / "claude_desktop_config.json";
    fs::path hjerteslag = rot / "no.tarnelo.brakvo" / "brakvo-mcp-heartbeat.json";

    // kontekst is already built when this runs; until then its paths name a folder that does not
    // exist yet. The Claude folder is left for the test or the code under test to create.
    void SetUp() override { fs::create_directories(rot); }
    void TearDown() override { fs::remove_all(rot); }
};

}  // namespace

TEST(Assistentkonfig, MergingIntoAMissingEmptyOrBlankFileGivesADocumentWithJustTheEntry) {
    for (const std::optional<std::string>& gammel :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(" \n\t\r\n")})
        EXPECT_EQ(flettInnServer(gammel, kOppforing), kBareOppforing) << gammel.value_or("(mangler)");
}

TEST(Assistentkonfig, MergingIntoAPopulatedFileKeepsEveryOtherKeyAndSortsThem) {
    // The old brakvo entry has write access and a key of its own, ANNET. Neither is in the
    // expected text: our entry is replaced as a whole, not merged key by key, while alfa, zeta and
    // the keys outside mcpServers keep their values.
    const std::string gammel = R"({"theme":"dark","mcpServers":{"zeta":{"command":"z"},"brakvo":{"command":"gammel",)"
                               R"("env":{"BRAKVO_MCP_WRITE":"1","ANNET":"x"}},"alfa":{"command":"a","args":["-v"]}},)"
                               R"("globalShortcut":"Ctrl+Space","tall":[1,2.5,null,true]})";
    EXPECT_EQ(flettInnServer(gammel, kOppforing), R"({
  "globalShortcut": "Ctrl+Space",
  "mcpServers": {
    "alfa": {
      "args": [
        "-v"
      ],
      "command": "a"
    },
    "brakvo": {
      "args": [],
      "command": "/opt/brakvo/brakvo-mcp",
      "env": {
        "BRAKVO_MCP_DB_PATH": "/home/eier/.config/no.tarnelo.brakvo/brakvo.db"
      }
    },
    "zeta": {
      "command": "z"
    }
  },
  "tall": [
    1,
    2.5,
    null,
    true
  ],
  "theme": "dark"
})");
}

TEST(Assistentkonfig, AFileThatIsNotAnObjectOfServersIsRefusedWithItsMessage) {
    // rfind with position 0 matches only at the start, so 0 means that the message begins with
    // this text. What follows is the parser's own wording, which the test leaves open.
    EXPECT_EQ(feilFra([] {
                  flettInnServer(R"({"mcpServers": )", kOppforing);
              }).rfind("Ugyldig JSON i Claude Desktop-config: ", 0),
              0u);
    EXPECT_EQ(feilFra([] { flettInnServer("[1, 2]", kOppforing); }), "Config-roten er ikke et JSON-objekt");
    EXPECT_EQ(feilFra([] { flettInnServer(R"({"mcpServers": []})", kOppforing); }),
              "«mcpServers» i config-en er ikke et objekt");
    // An explicit null is refused like an array; only an absent mcpServers key may be filled in.
    EXPECT_EQ(feilFra([] { flettInnServer(R"({"mcpServers": null})", kOppforing); }),
              "«mcpServers» i config-en er ikke et objekt");
}

TEST(Assistentkonfig, TheEntryCarriesWriteAccessOnlyWhenChosen) {
    EXPECT_EQ(serveroppforing("/p", "/d.db", true)["env"],
              json({{"BRAKVO_MCP_DB_PATH", "/d.db"}, {"BRAKVO_MCP_WRITE", "1"}}));
    // Without write access the key is left out altogether, not set to "0" or an empty text.
    EXPECT_FALSE(serveroppforing("/p", "/d.db", false)["env"].contains("BRAKVO_MCP_WRITE"));
}

TEST_F(Konfighjem, WritingKeepsTheFilesPermissionsAndANewFileIsTheOwnersAlone) {
    skriv(konfig, R"({"mcpServers":{"annen":{"command":"x","env":{"API_KEY":"hemmelig"}}}})");
    // 0640 differs from the 0600 a new file gets, so the check below can tell kept permissions
    // from default ones.
    fs::permissions(konfig, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    skrivServeroppforing(konfig, kOppforing);
    EXPECT_EQ(fs::status(konfig).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const json lest = json::parse(lesFil(konfig));
    // Other servers' entries can hold their owner's keys, so they must come through the rewrite
    // unchanged.
    EXPECT_EQ(lest["mcpServers"]["annen"]["env"]["API_KEY"], "hemmelig");
    EXPECT_EQ(lest["mcpServers"]["brakvo"], kOppforing);

    // With the folder gone too, the write has to create both it and the file.
    fs::remove_all(rot / "Claude");
    skrivServeroppforing(konfig, kOppforing);
    EXPECT_EQ(lesFil(konfig), kBareOppforing);
    EXPECT_EQ(fs::status(konfig).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Nothing of the atomic write is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(konfig.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Konfighjem, AFileThatCannotBeReadOrParsedIsReportedAndNeverOverwritten) {
    // Cut off in the middle of another server's entry. Starting afresh from just our entry would
    // lose what the owner could still repair by hand, so the bytes must stay as they were.
    const std::string skadet = R"({"mcpServers": {"annen": )";
    skriv(konfig, skadet);
    EXPECT_EQ(
        feilFra([&] { skrivServeroppforing(konfig, kOppforing); }).rfind("Ugyldig JSON i Claude Desktop-config: ", 0),
        0u);
    EXPECT_EQ(lesFil(konfig), skadet);

    // Larger than any configuration: not read, so not replaced by a document holding just our entry.
    const std::string stor = R"({"x":")" + std::string(kMaksKonfigBytes, 'a') + R"("})";
    // This is well-formed JSON, eight bytes over kMaksKonfigBytes: six before the text and two
    // after. The size is therefore the only ground for refusing it.
    skriv(konfig, stor);
    EXPECT_NE(
        feilFra([&] { skrivServeroppforing(konfig, kOppforing); }).find("Kunne ikke lese Claude Desktop-config ("),
        std::string::npos);
    EXPECT_EQ(fs::file_size(konfig), stor.size());

    // Something that is not a file under that name.
    fs::remove(konfig);
    // The folder is given content so that the last check can show that it was neither emptied nor
    // replaced.
    fs::create_directories(konfig / "innhold");
    EXPECT_EQ(feilFra([&] { skrivServeroppforing(konfig, kOppforing); }),
              "Kunne ikke lese Claude Desktop-config (" + konfig.string() + "): ikke en vanlig fil");
    EXPECT_TRUE(fs::is_directory(konfig / "innhold"));
}

TEST_F(Konfighjem, ALinkedConfigurationStaysALinkAndItsTargetIsWritten) {
    const fs::path ekte = rot / "dotfiles" / "claude.json";
    skriv(ekte, R"({"theme":"light"})");
    fs::create_directories(konfig.parent_path());
    // An atomic write renames a finished file over the old name. Done on the link's own path it
    // would put a plain file there and leave the target with its old content, so the link has to
    // be followed first.
    fs::create_symlink(ekte, konfig);
    skrivServeroppforing(konfig, kOppforing);
    EXPECT_TRUE(fs::is_symlink(konfig));
    EXPECT_EQ(json::parse(lesFil(ekte))["theme"], "light");
    // Reading goes through the link as well and finds the entry just written.
    EXPECT_TRUE(lesTilkobling(konfig).konfigurert);
}

TEST_F(Konfighjem, TheCheckAnswersFromTheEntryAndOnlyTheTextOneGrantsWriteAccess) {
    // Content that is missing, unreadable as JSON or of the wrong shape answers as not connected,
    // not as an error. An empty object already counts as an entry. The last three cases separate
    // the text "1" from "true" and from the number 1, neither of which gives write access.
    struct Tilfelle {
        std::optional<std::string> innhold;
        bool konfigurert, skrivetilgang;
    } tilfeller[] = {
        {std::nullopt, false, false},
        {"ikke json", false, false},
        {"[]", false, false},
        {R"({"mcpServers":{"brakvo":"tekst"}})", false, false},
        {R"({"mcpServers":{"brakvo":{}}})", true, false},
        {R"({"mcpServers":{"brakvo":{"env":{"BRAKVO_MCP_WRITE":"1"}}}})", true, true},
        {R"({"mcpServers":{"brakvo":{"env":{"BRAKVO_MCP_WRITE":"true"}}}})", true, false},
        {R"({"mcpServers":{"brakvo":{"env":{"BRAKVO_MCP_WRITE":1}}}})", true, false},
    };
    for (const auto& t : tilfeller) {
        // Clears what the previous round wrote, so that the case without content really meets a
        // missing file. Removing a file that is not there is no error.
        fs::remove(konfig);
        if (t.innhold) skriv(konfig, *t.innhold);
        const json svar = sjekkClaudeTilkobling(kontekst, json::object());
        EXPECT_EQ(svar, json({{"konfigurert", t.konfigurert}, {"skrivetilgang", t.skrivetilgang}}))
            << t.innhold.value_or("(mangler)");
    }
}

TEST_F(Konfighjem, TheHeartbeatIsReadWhenUsableAndNullOtherwise) {
    EXPECT_TRUE(mcpHeartbeat(kontekst, json::object()).is_null()) << "missing";
    // Two kinds of damage are told apart. JSON that parses but has wrong types gives a heartbeat
    // with a default for each unusable field: dbSti 7 becomes "", skriv "true" becomes false, and
    // an array gives three defaults. Text that does not parse, or a file of over 70 KiB, gives
    // null.
    struct Tilfelle {
        std::string innhold;
        json ventet;
    } tilfeller[] = {
        {R"({"tid":"2026-12-16T17:59:00.000Z","dbSti":"/d/brakvo.db","skriv":true})",
         {{"tid", "2026-12-16T17:59:00.000Z"}, {"dbSti", "/d/brakvo.db"}, {"skriv", true}}},
        {R"({"tid":"2026-12-16T17:59:00.000Z","skriv":"true","dbSti":7})",
         {{"tid", "2026-12-16T17:59:00.000Z"}, {"dbSti", ""}, {"skriv", false}}},
        {"[1, 2]", {{"tid", ""}, {"dbSti", ""}, {"skriv", false}}},
        {"{\"tid\": ", nullptr},
        {R"({"tid":")" + std::string(70 * 1024, '9') + R"("})", nullptr},
    };
    for (const auto& t : tilfeller) {
        skriv(hjerteslag, t.innhold);
        // The message shows only the first 80 characters, since one case is more than 70 000
        // characters long.
        EXPECT_EQ(json(mcpHeartbeat(kontekst, json::object())), t.ventet) << t.innhold.substr(0, 80);
    }
    fs::remove(hjerteslag);
    // The name now exists but cannot be read as a file, which must answer null like a missing one.
    fs::create_directories(hjerteslag);
    EXPECT_TRUE(mcpHeartbeat(kontekst, json::object()).is_null()) << "a folder of that name";
}

TEST_F(Konfighjem, OnlyARegularExecutableBesideTheProgramCountsAsTheConnector) {
    const fs::path mappe = rot / "program";
    const fs::path program = mappe / "brakvo-mcp";
    // One path is taken through its states in turn: missing, a folder, a file without execute
    // permission, and finally a program. Only the last may be found.
    EXPECT_EQ(finnKoblingsprogram(mappe), std::nullopt) << "missing";

    fs::create_directories(program);
    EXPECT_EQ(finnKoblingsprogram(mappe), std::nullopt) << "a folder of that name";
    // fs::remove also deletes an empty folder, which frees the name for the file written next.
    fs::remove(program);

    skriv(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(finnKoblingsprogram(mappe), std::nullopt) << "not executable";
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(finnKoblingsprogram(mappe), program);

    const fs::path annen = rot / "annen";
    fs::create_directories(annen);
    fs::create_symlink(program, annen / "brakvo-mcp");
    // The answer is the link's own path, not the program it leads to.
    EXPECT_EQ(finnKoblingsprogram(annen), annen / "brakvo-mcp") << "a link to one";
}

TEST_F(Konfighjem, WithoutTheConnectorTheInfoSaysSoAndConnectingFailsTouchingNothing) {
    // Nothing named brakvo-mcp sits beside the test program.
    ASSERT_TRUE(programmappe());
    // A precondition of the rest: with a real connector beside the test program, the calls below
    // would find it and the connection would be made.
    ASSERT_FALSE(fs::exists(*programmappe() / "brakvo-mcp"));
    // The database path is given even though the connector is missing; bin is then empty, not
    // null.
    EXPECT_EQ(json(mcpServerInfo(kontekst, json::object())),
              json({{"bin", ""}, {"db", (rot / "no.tarnelo.brakvo" / "brakvo.db").string()}, {"funnet", false}}));
    skriv(konfig, R"({"theme":"dark"})");
    const std::string melding = feilFra([&] { kobleTilClaudeDesktop(kontekst, {{"skrivetilgang", true}}); });
    // Only the start and the closing bracket of the message are pinned down, so the command named
    // between them may change.
    EXPECT_EQ(melding.rfind("Fant ikke brakvo-mcp-serveren. (Under utvikling: kjør ", 0), 0u) << melding;
    EXPECT_EQ(melding.back(), ')');
    // The configuration is valid and could have been merged into, so its unchanged text shows that
    // a missing connector stops the call before the write.
    EXPECT_EQ(lesFil(konfig), R"({"theme":"dark"})");
}
