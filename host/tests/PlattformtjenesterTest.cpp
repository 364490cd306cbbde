/*
 * Sends app, path, dialog, opener and process commands through the real dispatcher and checks both
 * the replies and what reaches the system. The opener and the process control are replaced by
 * recorders, so nothing is opened and the test process is not ended. The dialog and opener
 * services share one file scope: a path answered by a scripted dialog becomes one the opener
 * accepts. Tests therefore write the script with svar first, run the dialog command next, and try
 * the path last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Tjenestefixtur.h"
#include "grunn/Tempfil.h"

using namespace brakvo::host;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keeps one list for all three calls, with a prefix for the kind. Comparing the list then checks
// the method chosen, the argument and the order together, and an unchanged list shows that a
// refused command never got here.
struct OpptakendeAapner : Aapner {
    std::vector<std::string> aapnet;
    void aapneUrl(const std::string& url) override { aapnet.push_back("url " + url); }
    void aapneSti(const std::string& sti) override { aapnet.push_back("sti " + sti); }
    void visIMappe(const std::string& sti) override { aapnet.push_back("vis " + sti); }
};

// Stands in for ending or restarting the program, so both commands can run inside the test and be
// read back from kall.
struct OpptakendeProsess : Prosess {
    std::vector<std::string> kall;
    void avslutt(int kode) override { kall.push_back("avslutt " + std::to_string(kode)); }
    void startPaaNytt() override { kall.push_back("start"); }
};

struct Tjenester : Tjenestefixtur {
    OpptakendeAapner aapner;
    OpptakendeProsess prosess;

    // The services must be registered before a test sends a command. The dialog and opener
    // services are handed the same omfang, which is how a pick in one opens a path in the other.
    // The recorders are members so that the tests can read them after the calls.
    void SetUp() override {
        fs::create_directories(mapper.hjem);
        leggTilAppTjeneste(tjenester, {kontekst.produktnavn, kontekst.identifikator, kontekst.versjon});
        leggTilStiTjeneste(tjenester, mapper);
        leggTilDialogTjeneste(tjenester, dialoger, omfang);
        leggTilAapnerTjeneste(tjenester, aapner, kontekst.tillatelser, omfang);
        leggTilProsessTjeneste(tjenester, prosess);
    }
};

}  // namespace

TEST_F(Tjenester, AppAnswersFromTheConfiguration) {
    EXPECT_EQ(ok("plugin:app|name"), "Brakvo");
    EXPECT_EQ(ok("plugin:app|identifier"), "no.tarnelo.brakvo");
    EXPECT_EQ(ok("plugin:app|version"), "3.7.0");
}

TEST_F(Tjenester, PathCommands) {
    // In the join case "b/.." cancels out, leaving /a/c/d.pdf. For basename, ext "pdf" also takes
    // the dot before it and gives "faktura", while ".txt" does not fit the name and leaves it
    // whole. extname gives the ending without its dot and keeps its case.
    struct {
        const char* cmd;
        json args;
        json svar;
    } tilfeller[] = {
        {"plugin:path|join", {{"paths", {"/a", "b/../c", "d.pdf"}}}, "/a/c/d.pdf"},
        {"plugin:path|normalize", {{"path", "/a/./b//../c"}}, "/a/c"},
        {"plugin:path|basename", {{"path", "/a/b/faktura.pdf"}}, "faktura.pdf"},
        {"plugin:path|basename", {{"path", "/a/b/faktura.pdf"}, {"ext", "pdf"}}, "faktura"},
        {"plugin:path|basename", {{"path", "/a/b/faktura.pdf"}, {"ext", ".txt"}}, "faktura.pdf"},
        {"plugin:path|dirname", {{"path", "/a/b/faktura.pdf"}}, "/a/b"},
        {"plugin:path|extname", {{"path", "/a/b/faktura.PDF"}}, "PDF"},
        {"plugin:path|extname", {{"path", "/a/b/LESMEG"}}, ""},
        {"plugin:path|is_absolute", {{"path", "/a"}}, true},
        {"plugin:path|is_absolute", {{"path", "a"}}, false},
        {"plugin:path|resolve_directory", {{"directory", "home"}}, (rot / "hjem").string()},
        {"plugin:path|resolve_directory", {{"directory", "temp"}, {"path", "x.csv"}}, (rot / "tmp/x.csv").string()},
        {"plugin:path|resolve_directory",
         {{"directory", "appData"}},
         (rot / "hjem/.config/no.tarnelo.brakvo").string()},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(ok(t.cmd, t.args), t.svar) << t.cmd << " " << t.args;

    // An unknown folder name is refused by name rather than mapped to some default, even when it
    // matches a word used in the tests.
    EXPECT_EQ(feil("plugin:path|resolve_directory", {{"directory", "rot"}})["feil"], "Ukjent mappe: rot");
    // "fil" has no folder part, so there is no parent to return and the command reports an invalid
    // path.
    EXPECT_EQ(feil("plugin:path|dirname", {{"path", "fil"}})["kode"], "ugyldig_sti");
    // A wrong argument type is reported with the command's name, so the page's author can tell
    // which call was malformed.
    auto argfeil = feil("plugin:path|join", {{"paths", "ikke en liste"}});
    EXPECT_NE(argfeil["feil"].get<std::string>().find("plugin:path|join"), std::string::npos) << argfeil;
}

TEST_F(Tjenester, DialogsAnswerFromTheScriptAndPickedPathsJoinTheFileScope) {
    // The file is never created: the scope works on a path that does not exist yet, as it must for
    // a save dialog.
    fs::path valgt = rot / "utenfor/kvittering.pdf";
    EXPECT_EQ(ok("plugin:dialog|confirm", {{"message", "Slette bilaget?"}}), false) << "no script: the safe no";
    EXPECT_EQ(ok("plugin:dialog|open", {{"title", "Velg"}}), nullptr);

    // The open answer lists two paths. A plain open returns the first, and one with multiple set
    // returns both as an array. The script stays in place, so each dialog command reads its own
    // entry from it.
    svar({{"bekreft", true}, {"aapne", {valgt.string(), "/to"}}, {"lagre", (rot / "utenfor/rapport.xlsx").string()}});
    EXPECT_EQ(ok("plugin:dialog|confirm", {{"message", "Slette bilaget?"}}), true);
    // Writing the script grants nothing; the path enters the scope when the dialog command returns
    // it.
    EXPECT_FALSE(omfang.tillatt(valgt));
    EXPECT_EQ(ok("plugin:dialog|open", {{"filters", {{{"name", "PDF"}, {"extensions", {"pdf"}}}}}}), valgt.string());
    EXPECT_TRUE(omfang.tillatt(valgt));
    EXPECT_EQ(ok("plugin:dialog|open", {{"multiple", true}}), json::array({valgt.string(), "/to"}));
    EXPECT_EQ(ok("plugin:dialog|save", {{"defaultPath", "rapport.xlsx"}}), (rot / "utenfor/rapport.xlsx").string());
    EXPECT_TRUE(omfang.tillatt(rot / "utenfor/rapport.xlsx"));
    EXPECT_EQ(ok("plugin:dialog|message", {{"message", "Lagret."}}), nullptr);

    // A message dialog needs its message, and a filter needs its extensions; leaving either out is
    // an argument error.
    EXPECT_EQ(feil("plugin:dialog|message", json::object())["kode"], "ugyldig_argument");
    EXPECT_EQ(feil("plugin:dialog|open", {{"filters", {{{"name", "PDF"}}}}})["kode"], "ugyldig_argument");
}

TEST_F(Tjenester, TheOpenerOpensWebMailAndPhoneAddressesOnly) {
    for (const char* url :
         {"https://example.org/a", "http://example.org", "mailto:post@example.org", "tel:+4712345678"})
        ok("plugin:opener|open_url", {{"url", url}});
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://server/del", ""}) {
        auto f = feil("plugin:opener|open_url", {{"url", url}});
        EXPECT_EQ(f["kode"], "ikke_tillatt") << url;
    }
    // Comparing the whole list also shows that none of the refused addresses reached the opener.
    EXPECT_EQ(aapner.aapnet, (std::vector<std::string>{"url https://example.org/a", "url http://example.org",
                                                       "url mailto:post@example.org", "url tel:+4712345678"}));
}

// The system opens a path with whatever its type names (a .desktop file runs its command): the
// page has it open only a file the program wrote for the viewer, a path the owner picked this run,
// or the folder of the copies itself.
TEST_F(Tjenester, TheOpenerOpensOnlyWhatTheProgramWroteOrTheOwnerPicked) {
    const fs::path privat = brakvo::grunn::tempfil::privatMappe();
    const fs::path vedlegg = brakvo::grunn::tempfil::skrivNy(privat, "brakvo_1_kvittering.pdf", "%PDF-1.4");
    // The link lies in the folder the program writes to but leads outside it, so judging by its
    // place alone would let it through.
    fs::create_symlink("/etc/passwd", privat / "lenke.pdf");
    const fs::path valgt = mapper.dokumenter / "faktura.pdf";
    fs::create_directories(mapper.dokumenter);
    std::ofstream(valgt) << "%PDF-1.4";
    svar({{"lagre", valgt.string()}});
    // This dialog call is what puts valgt in the scope; creating the file and writing the script
    // do not.
    ok("plugin:dialog|save", {{"defaultPath", "faktura.pdf"}});
    fs::create_directories(kopimappe);
    fs::create_directories(mapper.data);
    // The files exist so that their refusal below cannot be put down to a missing file. The copies
    // folder may be opened, but a database copy inside it may not.
    std::ofstream(kopimappe / "brakvo-2026-03-10-12-00-00.db") << "SQLite";
    std::ofstream(mapper.data / "brakvo.db") << "SQLite";
    std::ofstream(mapper.hjem / "start.desktop") << "[Desktop Entry]\nExec=sh -c id\n";

    for (const fs::path& sti : {vedlegg, valgt, kopimappe}) {
        ok("plugin:opener|open_path", {{"path", sti.string()}});
        EXPECT_EQ(aapner.aapnet.back(), "sti " + sti.string());
    }
    ok("plugin:opener|reveal_item_in_dir", {{"path", valgt.string()}});
    // Counted after three opens and one reveal, so it is 4. Six paths tried with two commands give
    // twelve refusals, and the count must still be 4.
    const std::size_t aapnet = aapner.aapnet.size();
    for (const fs::path& sti :
         {fs::path("/etc/shadow"), mapper.hjem / "start.desktop", mapper.data / "brakvo.db",
          kopimappe / "brakvo-2026-03-10-12-00-00.db", privat / "lenke.pdf", mapper.dokumenter / "annen.pdf"})
        for (const char* kommando : {"plugin:opener|open_path", "plugin:opener|reveal_item_in_dir"})
            EXPECT_EQ(feil(kommando, {{"path", sti.string()}})["kode"], "ikke_tillatt") << kommando << " " << sti;
    EXPECT_EQ(aapner.aapnet.size(), aapnet);
    // TearDown clears only rot, so the private folder is removed by its own call.
    brakvo::grunn::tempfil::fjernPrivatMappe();
}

TEST_F(Tjenester, ProcessExitAndRestart) {
    ok("plugin:process|exit", {{"code", 3}});
    ok("plugin:process|exit");
    ok("plugin:process|restart");
    // An exit without a code ends with 0.
    EXPECT_EQ(prosess.kall, (std::vector<std::string>{"avslutt 3", "avslutt 0", "start"}));
}
