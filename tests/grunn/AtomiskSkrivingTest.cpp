// The one atomic file write: the whole new content or the old, and nothing left beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "grunn/BrakvoFeil.h"
#include "grunn/AtomiskSkriving.h"
#include "support/Filer.h"
#include "support/TempDb.h"

namespace fs = std::filesystem;
using namespace brakvo;

namespace {

// Hidden names count too, so a leftover temporary file shows up. The folder is not searched
// deeper: a subfolder is one entry whatever it holds.
std::size_t antallFiler(const fs::path& mappe) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()));
}

}  // namespace

TEST(AtomiskSkriving, WritesAndReplacesTheWholeFileLeavingNoTemporaryFile) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "innstillinger.json";
    ASSERT_FALSE(grunn::skrivAtomisk(fil, "første"));
    // The explicit length carries the NUL into the string; a write that stopped at it would leave
    // only "to".
    ASSERT_FALSE(grunn::skrivAtomisk(fil, std::string("to\0null", 7)));
    EXPECT_EQ(test::lesFil(fil), std::string("to\0null", 7));
    EXPECT_EQ(antallFiler(mappe.sti()), 1u);
}

// skrivAtomisk returns the error code, where an empty one means success, while skrivFilAtomisk
// throws a BrakvoFeil. Both forms are tried, and the old file is checked after all the failures.
TEST(AtomiskSkriving, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "mva.xml";
    grunn::skrivFilAtomisk(fil, "gammel");

    const fs::path utenMappe = mappe.sti() / "finnes-ikke" / "mva.xml";
    EXPECT_EQ(grunn::skrivAtomisk(utenMappe, "ny"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(grunn::skrivAtomisk("relativ.xml", "ny"), std::errc::invalid_argument);
    // Appending an empty name leaves a path ending in a slash, which names no file to write.
    EXPECT_EQ(grunn::skrivAtomisk(mappe.sti() / "", "ny"), std::errc::invalid_argument);
    // A folder in the target's place: the rename fails after the content was written.
    fs::create_directory(mappe.sti() / "opptatt");
    fs::create_directory(mappe.sti() / "opptatt" / "x");
    EXPECT_TRUE(grunn::skrivAtomisk(mappe.sti() / "opptatt", "ny"));

    try {
        grunn::skrivFilAtomisk(utenMappe, "ny");
        // ADD_FAILURE records the missing exception without leaving the test, so the checks on the
        // old file still run.
        ADD_FAILURE() << "ingen feil";
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Kunne ikke lagre filen \"" + utenMappe.string() + "\": No such file or directory");
        EXPECT_EQ(e.kode(), "skrivefeil");
    }
    EXPECT_EQ(test::lesFil(fil), "gammel");
    // The folder x lies one level down and is not counted; a third entry would be a temporary file
    // left by one of the failed writes.
    EXPECT_EQ(antallFiler(mappe.sti()), 2u) << "only mva.xml and the folder";
}

TEST(AtomiskSkriving, AFinishedFileReplacesTheTarget) {
    test::TempMappe mappe;
    const fs::path ferdig = mappe.sti() / "kopi.db.tmp", maal = mappe.sti() / "kopi.db";
    grunn::skrivFilAtomisk(maal, "gammel");
    grunn::skrivFilAtomisk(ferdig, "ny");
    // The finished file is moved, not copied, so its own name is gone afterwards. The repeated
    // call then fails for want of a source and must leave the target as it was.
    ASSERT_FALSE(grunn::erstattAtomisk(ferdig, maal));
    EXPECT_EQ(test::lesFil(maal), "ny");
    EXPECT_FALSE(fs::exists(ferdig));
    EXPECT_EQ(grunn::erstattAtomisk(ferdig, maal), std::errc::no_such_file_or_directory);
    EXPECT_EQ(test::lesFil(maal), "ny");
}

TEST(AtomiskSkriving, GivenPermissionsHoldForTheNewFileWhateverTheUmask) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "config.json";
    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // otherwise leave the test with the mask still at 0.
    const auto gammelMaske = ::umask(0);
    const std::error_code ec = grunn::skrivAtomisk(fil, "{}", fs::perms::owner_read | fs::perms::owner_write);
    ::umask(gammelMaske);
    ASSERT_FALSE(ec);
    EXPECT_EQ(fs::status(fil).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The file now exists with mode 0600, so getting 0640 shows that the given permissions win
    // over those of the file replaced.
    ASSERT_FALSE(
        grunn::skrivAtomisk(fil, "{\"a\":1}", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read));
    EXPECT_EQ(fs::status(fil).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::lesFil(fil), "{\"a\":1}");
}

TEST(AtomiskSkriving, AWriterFillsATemporaryFileThatHasTheGivenPermissionsBeforeItsFirstByte) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "backup.zip";
    // With no umask to narrow them, the modes are the ones the write gives.
    const auto gammelMaske = ::umask(0);
    std::vector<fs::perms> underveis;
    // The mode is read before the stream opens the file. The temporary file must therefore exist
    // already when the writer is called, since a missing path would report unknown permissions and
    // fail the comparison below.
    const auto skriv = [&](const fs::path& midlertidig) {
        underveis.push_back(fs::status(midlertidig).permissions());
        std::ofstream(midlertidig, std::ios::binary) << "PK";
    };
    grunn::skrivFilAtomiskVia(fil, skriv, grunn::kBareEier);
    grunn::skrivFilAtomiskVia(mappe.sti() / "rapport.xlsx", skriv);
    ::umask(gammelMaske);
    using enum fs::perms;
    // The first write asked for the owner alone, 0600; the second named no permissions and gets
    // 0666, which the ordinary umask would narrow.
    EXPECT_EQ(underveis,
              (std::vector<fs::perms>{owner_read | owner_write, owner_read | owner_write | group_read | group_write |
                                                                    others_read | others_write}));
    EXPECT_EQ(fs::status(fil).permissions(), owner_read | owner_write);
    EXPECT_EQ(test::lesFil(fil), "PK");
}

TEST(AtomiskSkriving, TheWritersProcessIsReadFromATemporaryNameAndFromNoOther) {
    test::TempMappe mappe;
    std::string navn;
    // The target's name itself starts with "brakvo-" and a number, so the temporary name holds
    // that pattern twice. The process must be taken from the later one, not 2026 from the first.
    grunn::skrivFilAtomiskVia(mappe.sti() / "brakvo-2026-03-10-12-00-00.db",
                              [&](const fs::path& midlertidig) { navn = midlertidig.filename().string(); });
    EXPECT_EQ(grunn::skriverAvMidlertidig(navn), ::getpid()) << navn;

    // A match needs a leading dot, a target's name, then ".brakvo-", the process, a dash, a
    // counter and ".tmp"; whatever follows ".tmp" is ignored, so files that libraries put beside
    // the temporary one are recognised too.
    const std::pair<const char*, std::optional<long>> tilfeller[] = {
        {".brakvo-2026-03-10-12-00-00.db.brakvo-4242-0.tmp", 4242},
        {".brakvo-2026-03-10-12-00-00.db.brakvo-4242-17.tmp-journal", 4242},  // SQLite's beside it
        {".brakvo-backup-2026-03-10.zip.brakvo-4242-3.tmp.x7Yz9Q", 4242},     // libzip's beside it
        {".a.brakvo-0-0.tmp", 0},
        {".a.brakvo--1-0.tmp", -1},             // read as written; whether such a process runs is asked elsewhere
        {"a.brakvo-4242-0.tmp", std::nullopt},  // not hidden
        {".a.brakvo-4242.tmp", std::nullopt},
        {".a.brakvo-4242-.tmp", std::nullopt},
        {".a.brakvo-x-0.tmp", std::nullopt},
        {".a.brakvo-4242-0.tm", std::nullopt},
        {".a.brakvo-4242-0", std::nullopt},
        {".skjult.brakvo-notat", std::nullopt},
        {".brakvo-4242-0.tmp", std::nullopt},  // no target's name before it
        {"", std::nullopt},
    };
    for (const auto& [n, pid] : tilfeller) EXPECT_EQ(grunn::skriverAvMidlertidig(n), pid) << n;
}
