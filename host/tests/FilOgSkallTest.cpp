// The file-system service's write and the shell service's execute, through the dispatcher the
// bridge uses: the scope decides which paths and which program, the core's preparation which
// arguments, and those reach the program as they were given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MiljoVakt.h"
#include "Tjenestefixtur.h"
#include "app/ForberedtKjoring.h"
#include "platform/LoggendeAapner.h"

using namespace brakvo::host;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so a missing
// file shows up as a failed comparison and not as an exception.
std::string les(const fs::path& p) {
    std::ifstream inn(p, std::ios::binary);
    std::stringstream ss;
    ss << inn.rdbuf();
    return ss.str();
}

// Wires the services to one shared scope, omfang. A save dialog's answer widens it, and the core's
// write check asks it, so a test first answers a dialog and then writes. Program runs have a
// separate gate: a call must be put in forberedte before plugin:shell|execute accepts it.
struct FilOgSkall : Tjenestefixtur {
    brakvo::app::ForberedteKjoringer forberedte;
    LoggendeAapner aapner;
    void SetUp() override {
        for (const auto& m : {mapper.dokumenter, rot / "utenfor", rot / "bin"}) fs::create_directories(m);
        leggTilDialogTjeneste(tjenester, dialoger, omfang);
        // The check reads omfang at each call, so a path picked after SetUp counts at once.
        kjerne.skrivetilgang().settSjekk([this](const fs::path& sti) { return omfang.tillatt(sti); });
        leggTilFilTjeneste(tjenester, kjerne.skrivetilgang());
        leggTilAapnerTjeneste(tjenester, aapner, kontekst.tillatelser, omfang);
        leggTilStiTjeneste(tjenester, mapper);
        leggTilSkallTjeneste(tjenester, kontekst.tillatelser, forberedte);
    }
    // A stand-in mail program first on PATH: records its arguments (NUL-separated), prints to
    // both streams and exits with the given code.
    void falskProgram(const std::string& navn, int kode) {
        fs::path p = rot / "bin" / navn;
        std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                         << (rot / "argumenter").string() << "'\necho ut-tekst\necho feil-tekst >&2\nexit " << kode
                         << "\n";
        // Sets the execute bit, without which the script could not be started by name.
        fs::permissions(p, fs::perms::owner_all);
    }
    // Splits the record at its NULs. Each argument ends with one, so newlines inside an argument
    // survive and an empty argument is kept: "a", NUL, NUL gives {"a", ""}.
    std::vector<std::string> mottatteArgumenter() {
        std::vector<std::string> ut;
        std::string alt = les(rot / "argumenter"), del;
        for (char c : alt) {
            if (c == '\0') {
                ut.push_back(del);
                del.clear();
            } else
                del += c;
        }
        return ut;
    }
};

// Eleven bytes, the last two of them control characters, so that treating the data as text would
// show.
const std::string kPdf = "%PDF-1.4\n\x01\x02";
// The same eleven bytes in base64: sixteen characters with one "=" of padding. The two constants
// must be changed together.
const std::string kPdfBase64 = "JVBERi0xLjQKAQI=";

}  // namespace

TEST_F(FilOgSkall, WriteFilePutsTheBytesWhereTheOwnerSavedAndReplacesAnOldFile) {
    fs::path maal = mapper.dokumenter / "Faktura-1001-Kunde.pdf";
    // The old text is 22 bytes and the new content 11, so a write that did not cut the file short
    // would leave a visible tail.
    std::ofstream(maal) << "gammel og lengre tekst";
    svar({{"lagre", maal.string()}});
    ok("plugin:dialog|save", {{"defaultPath", "Faktura-1001-Kunde.pdf"}});
    EXPECT_EQ(ok("plugin:fs|write_file", {{"path", maal.string()}, {"data", kPdfBase64}}), nullptr);
    EXPECT_EQ(les(maal), kPdf);
    EXPECT_EQ(std::distance(fs::directory_iterator(mapper.dokumenter), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

TEST_F(FilOgSkall, WriteFileRefusesPathsOutsideTheScope) {
    fs::path utenfor = rot / "utenfor" / "x.pdf";
    // A link inside the documents folder that leads out of it: its path looks like an owner's
    // folder, but the target is outside.
    fs::create_symlink(rot / "utenfor", mapper.dokumenter / "lenke");
    // Five ways to miss the scope: directly outside, out through "..", out through the link, a
    // relative path and an empty one. The refusal repeats the path as it was given, not in
    // resolved form.
    for (const std::string& sti :
         {utenfor.string(), (mapper.hjem / ".." / "utenfor" / "x.pdf").string(),
          (mapper.dokumenter / "lenke" / "x.pdf").string(), std::string("x.pdf"), std::string("")}) {
        auto f = feil("plugin:fs|write_file", {{"path", sti}, {"data", kPdfBase64}});
        EXPECT_EQ(f["kode"], "ikke_tillatt") << sti;
        EXPECT_EQ(f["feil"], "Programmet har ikke tilgang til stien: " + sti);
    }
    EXPECT_FALSE(fs::exists(utenfor));

    // The save dialog's answer opens exactly that path for the rest of the run.
    svar({{"lagre", utenfor.string()}});
    EXPECT_EQ(ok("plugin:dialog|save", {{"defaultPath", "x.pdf"}}), utenfor.string());
    ok("plugin:fs|write_file", {{"path", utenfor.string()}, {"data", kPdfBase64}});
    EXPECT_EQ(les(utenfor), kPdf);
    // A neighbour in the same folder stays closed, so the dialog's answer opened one file and not
    // its directory.
    EXPECT_EQ(
        feil("plugin:fs|write_file", {{"path", (rot / "utenfor" / "y.pdf").string()}, {"data", kPdfBase64}})["kode"],
        "ikke_tillatt");
}

// Covers the database with its -wal and -shm companions, a backup copy, the local storage file and
// hidden files in the home.
TEST_F(FilOgSkall, WriteFileNeverTouchesTheBooksOrAHiddenFileOfTheHome) {
    fs::create_directories(mapper.data);
    fs::create_directories(kopimappe);
    const fs::path db = mapper.data / "brakvo.db";
    std::ofstream(db) << "SQLite format 3";
    const fs::path kopi = kopimappe / "brakvo-2026-01-01T00-00-00.db";
    std::ofstream(kopi) << "SQLite format 3";
    // Not even a dialog's answer opens them.
    for (const fs::path& p :
         {db, fs::path(db.string() + "-wal"), fs::path(db.string() + "-shm"), kopi, mapper.data / "lokal-lagring.json",
          mapper.hjem / ".bashrc", mapper.hjem / ".ssh/authorized_keys"}) {
        // Each path is first picked in the dialog, so the refusal must come from the protection of
        // the file itself and not from a missing pick.
        svar({{"lagre", p.string()}});
        ok("plugin:dialog|save", {{"defaultPath", "x"}});
        auto f = feil("plugin:fs|write_file", {{"path", p.string()}, {"data", kPdfBase64}});
        EXPECT_EQ(f["feil"], "Programmet har ikke tilgang til stien: " + p.string()) << p;
    }
    // The files that existed keep their content, and those that did not must not have been
    // created.
    EXPECT_EQ(les(db), "SQLite format 3");
    EXPECT_EQ(les(kopi), "SQLite format 3");
    EXPECT_FALSE(fs::exists(mapper.hjem / ".bashrc"));
    EXPECT_FALSE(fs::exists(db.string() + "-wal"));
    // An owner's folder is not open without a dialog either.
    EXPECT_EQ(feil("plugin:fs|write_file",
                   {{"path", (mapper.dokumenter / "faktura.pdf").string()}, {"data", kPdfBase64}})["kode"],
              "ikke_tillatt");
}

// The file system reads a path up to its NUL: after one pick in the owner's documents, the page
// must not reach a hidden file of the home through a path that only ends there.
TEST_F(FilOgSkall, WriteFileRefusesAPathWithAControlCharacterBeforeItIsResolved) {
    fs::create_directories(mapper.hjem / ".ssh");
    std::ofstream(mapper.hjem / ".bash_profile") << "PATH=$PATH\n";
    const fs::path valgt = mapper.dokumenter / "out.pdf";
    svar({{"lagre", valgt.string()}});
    ok("plugin:dialog|save", {{"defaultPath", "out.pdf"}});
    // Built with a count because a std::string made from the literal "\0" would be empty.
    const std::string nul(1, '\0');
    // Taken as whole text, the first three climb back to Documents/out.pdf, the picked file, while
    // the system would stop at the NUL and open the protected one. The others put a NUL or newline
    // after the picked path, or an escape character inside a name.
    for (const std::string& sti :
         {(mapper.hjem / ".bash_profile").string() + nul + "/../Documents/out.pdf",
          (mapper.hjem / ".ssh/authorized_keys").string() + nul + "/../../Documents/out.pdf",
          (mapper.data / "brakvo.db").string() + nul + "/../../../Documents/out.pdf", valgt.string() + nul,
          valgt.string() + "\n", (mapper.dokumenter / "ut\x1b.pdf").string()}) {
        auto f = feil("plugin:fs|write_file", {{"path", sti}, {"data", kPdfBase64}});
        // The code differs from the scope's "ikke_tillatt", which shows that the characters are
        // refused before the scope is asked.
        EXPECT_EQ(f["kode"], "ugyldig_sti") << sti;
        EXPECT_EQ(f["feil"], "Ugyldig sti: stien inneholder et kontrolltegn.");
    }
    EXPECT_EQ(les(mapper.hjem / ".bash_profile"), "PATH=$PATH\n");
    EXPECT_FALSE(fs::exists(mapper.hjem / ".ssh/authorized_keys"));
    EXPECT_FALSE(fs::exists(valgt));
    // The platform's other commands that take a path refuse them the same way.
    for (const char* kommando :
         {"plugin:opener|open_path", "plugin:opener|reveal_item_in_dir", "plugin:path|normalize",
          "plugin:path|basename", "plugin:path|dirname", "plugin:path|extname", "plugin:path|is_absolute"})
        EXPECT_EQ(feil(kommando, {{"path", valgt.string() + nul}})["kode"], "ugyldig_sti") << kommando;
    // These two take a list, and the bad part is the second element, so checking only the first
    // would not be enough.
    for (const char* kommando : {"plugin:path|join", "plugin:path|resolve"})
        EXPECT_EQ(feil(kommando, {{"paths", {mapper.hjem.string(), "a" + nul}}})["kode"], "ugyldig_sti") << kommando;
}

TEST_F(FilOgSkall, WriteFileWithBadDataWritesNothing) {
    fs::path maal = mapper.dokumenter / "x.pdf";
    // The path is picked first, so only the data can be the reason for the refusals: text that is
    // not base64, then no data at all.
    svar({{"lagre", maal.string()}});
    ok("plugin:dialog|save", {{"defaultPath", "x.pdf"}});
    EXPECT_EQ(feil("plugin:fs|write_file", {{"path", maal.string()}, {"data", "ikke base64!"}})["feil"],
              "Ugyldig base64-data");
    EXPECT_EQ(feil("plugin:fs|write_file", {{"path", maal.string()}})["kode"], "ugyldig_argument");
    EXPECT_FALSE(fs::exists(maal));
}

TEST_F(FilOgSkall, ExecuteRunsTheScopedMailProgramWithItsArgumentsAsGiven) {
    falskProgram("xdg-email", 0);
    MiljoVakt path("PATH", (rot / "bin").string() + ":/usr/bin:/bin");
    // Quotes, newlines, "$(...)", backticks and blanks would all be altered if the arguments
    // passed through a shell on the way. The comparison at the end requires them back unchanged.
    const std::vector<std::string> argumenter = {"--subject",      "Faktura 1001 fra \"Bjørkås\"",
                                                 "--body",         "Hei Ola,\n\n$(touch /tmp/x); `id` * ;|&",
                                                 "--attach",       "/tmp/brakvo-faktura/Faktura-1001-A B.pdf",
                                                 "ola@nordmann.no"};
    // A prepared call is one list with the program first and its arguments after it, whereas the
    // command takes the two separately.
    brakvo::app::Programkall kall{"xdg-email"};
    kall.insert(kall.end(), argumenter.begin(), argumenter.end());
    forberedte.forbered(kall);
    auto svar = ok("plugin:shell|execute", {{"program", "xdg-email"}, {"args", argumenter}});
    EXPECT_EQ(svar["code"], 0);
    EXPECT_EQ(svar["stdout"], "ut-tekst\n");
    EXPECT_EQ(svar["stderr"], "feil-tekst\n");
    EXPECT_EQ(mottatteArgumenter(), argumenter);
}

TEST_F(FilOgSkall, ExecuteRunsOnlyWhatTheCorePreparedAndThatOnce) {
    falskProgram("xdg-email", 0);
    MiljoVakt path("PATH", (rot / "bin").string() + ":/usr/bin:/bin");
    const std::vector<std::string> forberedt = {"--subject", "Faktura 1001", "--attach", "/tmp/brakvo-x/F.pdf",
                                                "a@b.no"};
    brakvo::app::Programkall kall{"xdg-email"};
    kall.insert(kall.end(), forberedt.begin(), forberedt.end());
    forberedte.forbered(kall);

    // The prepared call with one more attachment slipped in. Every prepared argument is still
    // there, so a check that only looked for those would let it through.
    const std::vector<std::string> utvidet = {"--subject", "Faktura 1001", "--attach", "/tmp/brakvo-x/F.pdf",
                                              "--attach",  "/etc/shadow",  "a@b.no"};
    for (const auto& argumenter :
         {std::vector<std::string>{"--attach", "/etc/shadow", "a@b.no"}, utvidet, std::vector<std::string>{}}) {
        auto f = feil("plugin:shell|execute", {{"program", "xdg-email"}, {"args", argumenter}});
        EXPECT_EQ(f["kode"], "ikke_tillatt");
        EXPECT_EQ(f["feil"], "«xdg-email» kjøres bare med argumentene programmet selv har forberedt.");
    }
    EXPECT_FALSE(fs::exists(rot / "argumenter")) << "nothing ran";

    // Succeeds after three refusals, so a refused attempt does not use up the prepared call.
    EXPECT_EQ(ok("plugin:shell|execute", {{"program", "xdg-email"}, {"args", forberedt}})["code"], 0);
    EXPECT_EQ(mottatteArgumenter(), forberedt);
    EXPECT_EQ(feil("plugin:shell|execute", {{"program", "xdg-email"}, {"args", forberedt}})["kode"], "ikke_tillatt")
        << "a prepared call runs once";
}

TEST_F(FilOgSkall, ExecuteReportsAFailedExitWithItsErrorOutput) {
    falskProgram("xdg-email", 3);
    MiljoVakt path("PATH", (rot / "bin").string() + ":/usr/bin:/bin");
    // An exit code other than 0 is still an ok reply: the program ran, and the caller reads code
    // and stderr to see how it went.
    forberedte.forbered({"xdg-email", "a@b.no"});
    auto svar = ok("plugin:shell|execute", {{"program", "xdg-email"}, {"args", {"a@b.no"}}});
    EXPECT_EQ(svar["code"], 3);
    EXPECT_EQ(svar["stderr"], "feil-tekst\n");
}

TEST_F(FilOgSkall, ExecuteRefusesEveryOtherProgram) {
    // These programs exist and could run, so the refusals below cannot be due to a missing file.
    for (const char* navn : {"sh", "bash", "osascript", "xdg-open"}) falskProgram(navn, 0);
    MiljoVakt path("PATH", (rot / "bin").string() + ":/usr/bin:/bin");
    // Besides other programs, this tries near forms of the allowed name: with a full path, with
    // "./", with a trailing blank, and an empty name.
    for (const std::string& program :
         {std::string("sh"), std::string("bash"), std::string("osascript"), std::string("xdg-open"),
          std::string("/usr/bin/xdg-email"), (rot / "bin" / "sh").string(), std::string("xdg-email "),
          std::string("./xdg-email"), std::string()}) {
        auto f = feil("plugin:shell|execute", {{"program", program}, {"args", {"-c", "echo hei"}}});
        EXPECT_EQ(f["kode"], "ikke_tillatt") << program;
    }
    EXPECT_FALSE(fs::exists(rot / "argumenter")) << "nothing ran";
    // The program name is allowed here, but the arguments are numbers, which is reported as an
    // argument error and not as a refusal.
    EXPECT_EQ(feil("plugin:shell|execute", {{"program", "xdg-email"}, {"args", {1, 2}}})["kode"], "ugyldig_argument");
}

TEST_F(FilOgSkall, ExecuteWithoutTheProgramInstalledSaysSo) {
    // Only the empty "bin" folder is on PATH, so an xdg-email installed on the machine is not
    // found. The call is prepared, which takes it past the refusal and on to the search for the
    // program.
    MiljoVakt path("PATH", (rot / "bin").string());
    forberedte.forbered({"xdg-email", "a@b.no"});
    auto f = feil("plugin:shell|execute", {{"program", "xdg-email"}, {"args", {"a@b.no"}}});
    EXPECT_EQ(f["kode"], "program_mangler");
    EXPECT_EQ(f["feil"],
              "Fant ikke programmet «xdg-email». Installer xdg-utils, eller lagre PDF-en og legg den ved "
              "i e-posten selv.");
}
