// The one atomic file write: the whole new content or the old, and nothing left beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "grunn/BrakvoFeil.h"
#include "grunn/AtomiskSkriving.h"
#include "support/Filer.h"
#include "support/TempDb.h"

namespace fs = std::filesystem;
using namespace brakvo;

namespace {

std::size_t antallFiler(const fs::path& mappe) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()));
}

}  // namespace

TEST(AtomiskSkriving, WritesAndReplacesTheWholeFileLeavingNoTemporaryFile) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "innstillinger.json";
    ASSERT_FALSE(grunn::skrivAtomisk(fil, "første"));
    ASSERT_FALSE(grunn::skrivAtomisk(fil, std::string("to\0null", 7)));
    EXPECT_EQ(test::lesFil(fil), std::string("to\0null", 7));
    EXPECT_EQ(antallFiler(mappe.sti()), 1u);
}

TEST(AtomiskSkriving, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "mva.xml";
    grunn::skrivFilAtomisk(fil, "gammel");

    const fs::path utenMappe = mappe.sti() / "finnes-ikke" / "mva.xml";
    EXPECT_EQ(grunn::skrivAtomisk(utenMappe, "ny"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(grunn::skrivAtomisk("relativ.xml", "ny"), std::errc::invalid_argument);
    EXPECT_EQ(grunn::skrivAtomisk(mappe.sti() / "", "ny"), std::errc::invalid_argument);
    // A folder in the target's place: the rename fails after the content was written.
    fs::create_directory(mappe.sti() / "opptatt");
    fs::create_directory(mappe.sti() / "opptatt" / "x");
    EXPECT_TRUE(grunn::skrivAtomisk(mappe.sti() / "opptatt", "ny"));

    try {
        grunn::skrivFilAtomisk(utenMappe, "ny");
        ADD_FAILURE() << "ingen feil";
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Kunne ikke lagre filen \"" + utenMappe.string() + "\": No such file or directory");
        EXPECT_EQ(e.kode(), "skrivefeil");
    }
    EXPECT_EQ(test::lesFil(fil), "gammel");
    EXPECT_EQ(antallFiler(mappe.sti()), 2u) << "only mva.xml and the folder";
}

TEST(AtomiskSkriving, AFinishedFileReplacesTheTarget) {
    test::TempMappe mappe;
    const fs::path ferdig = mappe.sti() / "kopi.db.tmp", maal = mappe.sti() / "kopi.db";
    grunn::skrivFilAtomisk(maal, "gammel");
    grunn::skrivFilAtomisk(ferdig, "ny");
    ASSERT_FALSE(grunn::erstattAtomisk(ferdig, maal));
    EXPECT_EQ(test::lesFil(maal), "ny");
    EXPECT_FALSE(fs::exists(ferdig));
    EXPECT_EQ(grunn::erstattAtomisk(ferdig, maal), std::errc::no_such_file_or_directory);
    EXPECT_EQ(test::lesFil(maal), "ny");
}

TEST(AtomiskSkriving, GivenPermissionsHoldForTheNewFileWhateverTheUmask) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "config.json";
    const auto gammelMaske = ::umask(0);
    const std::error_code ec = grunn::skrivAtomisk(fil, "{}", fs::perms::owner_read | fs::perms::owner_write);
    ::umask(gammelMaske);
    ASSERT_FALSE(ec);
    EXPECT_EQ(fs::status(fil).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_FALSE(
        grunn::skrivAtomisk(fil, "{\"a\":1}", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read));
    EXPECT_EQ(fs::status(fil).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::lesFil(fil), "{\"a\":1}");
}
