/*
 * Checks the two gates a page's request passes: the list of commands a window may run, and the
 * scope of files it may touch. The command tests ask the list directly and then through the
 * dispatcher, with handlers that count their runs. The file tests build a small home with links
 * and hidden files, add picks to a Filomfang and ask it about one path after another. A pick alone
 * does not settle the answer, because the core's own files stay closed even when picked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Kontekst.h"
#include "bridge/AppKontekst.h"
#include "bridge/Kommandoruter.h"
#include "commands/Kommandoregister.h"
#include "platform/Filomfang.h"

using namespace brakvo::host;
namespace fs = std::filesystem;

// Names are compared exactly: a trailing space, a capital letter or a missing command after the
// bar is enough for a refusal.
TEST(Tillatelser, TheBuiltInListGrantsTheServicesCommandsToTheMainWindowOnly) {
    const Tillatelser t = byggAppKontekst().tillatelser;
    for (const char* k : {"plugin:dialog|message", "plugin:dialog|confirm", "plugin:path|join",
                          "plugin:opener|open_url", "plugin:process|restart", "plugin:app|version",
                          "plugin:fs|read_file", "plugin:shell|execute", "plugin:updater|check"})
        EXPECT_TRUE(t.tillater(k, "main")) << k;
    // The grant belongs to the window as well as the command, so the same name is refused for
    // another window.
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
    // Registered although the list does not grant it. The refusal below must then come from the
    // list and not from a missing handler.
    tjenester.leggTil("plugin:shell|spawn", "ingen", [&](const nlohmann::json&) {
        ++kjort;
        return nlohmann::json();
    });
    tjenester.leggTil("plugin:path|join", "tekst", [&](const nlohmann::json&) {
        ++kjort;
        return nlohmann::json("ok");
    });
    const brakvo::commands::Register kjernekommandoer = brakvo::commands::byggRegister();
    brakvo::app::Kontekst kjerne{brakvo::app::Oppsett{}};
    Kommandoruter ruter(k.tillatelser, tjenester, "main", kjernekommandoer, kjerne);

    Utfall u = ruter.utfor("plugin:shell|spawn", nlohmann::json::object());
    EXPECT_FALSE(u.ok);
    EXPECT_EQ(nlohmann::json::parse(u.json)["feil"], "Command plugin:shell|spawn not allowed by ACL");
    // No handler exists for this one, yet the message is the same as for spawn: permission is
    // settled before the handler is looked up.
    EXPECT_EQ(nlohmann::json::parse(ruter.utfor("plugin:sql|execute", {}).json)["feil"],
              "Command plugin:sql|execute not allowed by ACL");
    EXPECT_EQ(kjort, 0);

    // The counterpart to the refusals: a granted command does reach its handler, so the count of 0
    // above was not due to a dispatcher that runs nothing.
    EXPECT_TRUE(ruter.utfor("plugin:path|join", {}).ok);
    EXPECT_EQ(kjort, 1);
    // Granted but not built in this version: a clear refusal, not a crash.
    auto ikkeBygget = nlohmann::json::parse(ruter.utfor("plugin:fs|read_file", {}).json);
    EXPECT_EQ(ikkeBygget["kode"], "ikke_tilgjengelig");
}

// A star stands for any run of characters, slashes and the empty run included, and the rest must
// match to the end. In "a*c*e" against "abcde" the stars take "b" and "d"; "abcdf" fails because
// nothing can supply the final "e". A pattern with its scheme written out therefore holds the text
// to that scheme.
TEST(Tillatelser, ScopePatterns) {
    struct {
        const char* monster;
        const char* tekst;
        bool passer;
    } tilfeller[] = {
        {"https://*", "https://example.org/a", true},
        {"https://*", "http://example.org", false},
        {"mailto:*", "mailto:a@b.no", true},
        {"mailto:*", "file:///etc/passwd", false},
        {"tel:*", "tel:+4712345678", true},
        {"**", "/hva/som/helst", true},
        {"a*c*e", "abcde", true},
        {"a*c*e", "abcdf", false},
        {"", "", true},
        {"https://*", "https://", true},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(monsterPasser(t.monster, t.tekst), t.passer) << t.monster << " ~ " << t.tekst;
}

namespace {

// Lays out a home with the three things that make a path misleading: a folder link leading out of
// it, a hidden file, and links with harmless names that point at the database and at the hidden
// file. The process id in rot keeps test processes running side by side apart.
struct Omfang : ::testing::Test {
    fs::path rot = fs::temp_directory_path() / ("brakvo-omfang-" + std::to_string(::getpid()));
    BrukerMapper mapper;
    fs::path kopier;
    void SetUp() override {
        // Clears what an interrupted run with the same process id may have left, since creating a
        // link that already exists would throw.
        fs::remove_all(rot);
        // The data folder lies outside the home here, so its refusals cannot be owed to the rule
        // about hidden names in the home folder.
        mapper = {rot / "hjem", rot / "hjem/Dokumenter",       rot / "hjem/Nedlastinger", rot / "hjem/Skrivebord",
                  rot / "tmp",  rot / "data/no.tarnelo.brakvo"};
        kopier = mapper.dokumenter / "Brakvo-backups";
        for (const auto& m : {mapper.dokumenter, mapper.data, kopier, rot / "annet"}) fs::create_directories(m);
        // hjem/lenke leads to rot/annet, which gives a path that reads as inside the home but ends
        // outside it.
        fs::create_directory_symlink(rot / "annet", mapper.hjem / "lenke");
        std::ofstream(mapper.data / "brakvo.db") << "SQLite format 3";
        std::ofstream(mapper.hjem / ".bashrc") << "PATH=$PATH";
        fs::create_symlink(mapper.data / "brakvo.db", mapper.dokumenter / "til-databasen.pdf");
        fs::create_symlink(mapper.hjem / ".bashrc", mapper.dokumenter / "til-bashrc.pdf");
    }
    void TearDown() override { fs::remove_all(rot); }
};

}  // namespace

TEST_F(Omfang, ThePageWritesOnlyWhereTheOwnerPickedAndNeverWhatTheCoreOwns) {
    // The scope gets a function for the copies folder rather than a path, and asks it when a path
    // is checked.
    Filomfang omfang(mapper, [this] { return kopier; });
    // Nothing is writable before a dialog, not even the owner's own folders.
    for (const fs::path& p :
         {mapper.hjem / "x.pdf", mapper.dokumenter / "faktura.pdf", mapper.hjem / ".bashrc", mapper.data / "brakvo.db"})
        EXPECT_FALSE(omfang.tillatt(p)) << p;

    // The owner picks files (and even folders) where the core's files or hidden names lie.
    for (const fs::path& p :
         {mapper.dokumenter / "faktura.pdf", mapper.hjem / ".bashrc", mapper.hjem / ".config/autostart/x.desktop",
          mapper.data / "brakvo.db", mapper.data / "brakvo.db-wal", kopier / "brakvo-2026-01-01T00-00-00.db",
          mapper.dokumenter / "til-databasen.pdf", mapper.dokumenter / "til-bashrc.pdf", rot / "annet/rapport.xlsx"})
        omfang.leggTilValgt(p, false);
    // With true the pick is a folder and covers what lies below it. Picking both the home and the
    // data folder means that the refusals below for the core's files and hidden names come from
    // those rules, not from a missing pick.
    omfang.leggTilValgt(mapper.hjem, true);
    omfang.leggTilValgt(mapper.data, true);

    // Links are followed before the path is judged. hjem/lenke/rapport.xlsx becomes
    // annet/rapport.xlsx, which was picked, while annen.xlsx beside it lands outside the picked
    // home and is refused. The folder "ny" does not exist, so a dot step after it cannot be
    // resolved on disk and is refused, even where the result would lie inside the home.
    struct {
        fs::path sti;
        bool tillatt;
        const char* hvorfor;
    } tilfeller[] = {
        {mapper.dokumenter / "faktura.pdf", true, "picked in the save dialog"},
        {rot / "annet/rapport.xlsx", true, "picked, outside the home folder"},
        {mapper.hjem / "ny/mappe/fil.txt", true, "inside a picked folder"},
        {mapper.hjem / "lenke/rapport.xlsx", true, "through a link to a picked file"},
        {mapper.hjem / "lenke/annen.xlsx", false, "beside a picked file, not picked itself"},
        {mapper.data / "brakvo.db", false, "the database"},
        {mapper.data / "brakvo.db-wal", false, "its write-ahead log"},
        {mapper.data / "brakvo.db-shm", false, "its shared-memory file"},
        {mapper.data / "lokal-lagring.json", false, "anything else in the data folder"},
        {kopier / "brakvo-2026-01-01T00-00-00.db", false, "a copy of the database"},
        {mapper.dokumenter / "til-databasen.pdf", false, "a picked link to the database"},
        {mapper.hjem / ".bashrc", false, "a hidden file of the home folder"},
        {mapper.hjem / ".config/autostart/x.desktop", false, "below a hidden folder of the home folder"},
        {mapper.dokumenter / "til-bashrc.pdf", false, "a picked link to a hidden file"},
        {mapper.hjem / "ny/../.profile", false, "a hidden file reached through .."},
        {mapper.hjem / "ny/../ny/fil.txt", false, "a .. in the part that does not exist yet"},
        {mapper.hjem / "ny/./fil.txt", false, "a . in the part that does not exist yet"},
        {mapper.dokumenter / "../Documents/faktura.pdf", true, "a .. where the path exists"},
        {fs::path((mapper.hjem / ".bashrc").string() + std::string(1, '\0') + "/../x.pdf"), false,
         "a NUL: the file system stops reading there"},
        {"/etc/passwd", false, "outside everything picked"},
        {"relativ/sti", false, "not absolute"},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(omfang.tillatt(t.sti), t.tillatt) << t.hvorfor << ": " << t.sti;
}

TEST_F(Omfang, TheCopiesFolderIsReadAtEachCheck) {
    Filomfang omfang(mapper, [this] { return kopier; });
    omfang.leggTilValgt(rot / "annet", true);
    EXPECT_TRUE(omfang.tillatt(rot / "annet/brakvo-2026-01-01T00-00-00.db"));
    // The same scope object now refuses the path it just allowed. Moving the copies folder
    // protects its new place at once, even inside a folder picked earlier.
    kopier = rot / "annet";
    EXPECT_FALSE(omfang.tillatt(rot / "annet/brakvo-2026-01-01T00-00-00.db"));
}
