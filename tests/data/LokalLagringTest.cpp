/*
 * Exercises a key/value store kept in one file, both directly through LokalLagring and through the
 * lokalLagring commands. The fixture points at a folder that is deleted before and after each
 * test, so a test starts with no file at all. The direct tests open further instances on the same
 * path to see what reached the disk, then list the folder to see which files were left. The
 * command tests build a Kontekst on that same folder, which lets them prepare or check the file
 * with LokalLagring itself.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "commands/Kommandoregister.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/LokalLagring.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using brakvo::grunn::LokalLagring;
using namespace brakvo::data;
namespace fs = std::filesystem;

namespace {

struct Lagring : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests in one process share the name, hence the cleaning around each test.
    fs::path mappe = fs::temp_directory_path() / ("brakvo-lokal-" + std::to_string(::getpid()));
    fs::path fil = mappe / "no.tarnelo.brakvo" / grunn::kLokalLagringFil;
    // Removes the folder without making a new one, because the first test checks that a read
    // leaves it absent.
    void SetUp() override { fs::remove_all(mappe); }
    void TearDown() override { fs::remove_all(mappe); }
    // Sorted because directory_iterator gives no fixed order. It throws when the folder does not
    // exist, so call it after something has been written.
    std::vector<std::string> filer() const {
        std::vector<std::string> ut;
        for (const auto& e : fs::directory_iterator(fil.parent_path())) ut.push_back(e.path().filename().string());
        std::sort(ut.begin(), ut.end());
        return ut;
    }
};

}  // namespace

TEST_F(Lagring, SetGetAndRemoveSurviveANewInstanceAndLeaveNoTemporaryFile) {
    LokalLagring a(fil);
    EXPECT_FALSE(a.hent("brakvo:tema"));
    EXPECT_FALSE(fs::exists(mappe)) << "reading creates nothing";
    a.sett("brakvo:tema", "mork");
    a.sett("ocr-laert-leverandor:rema 1000", "{\"konto\":\"4000\"}");
    a.sett("nb-kurs:EUR:2026-01-05", "11,52 – ø");

    LokalLagring b(fil);
    EXPECT_EQ(b.hent("brakvo:tema"), "mork");
    EXPECT_EQ(b.hent("ocr-laert-leverandor:rema 1000"), "{\"konto\":\"4000\"}");
    EXPECT_EQ(b.hent("nb-kurs:EUR:2026-01-05"), "11,52 – ø");
    b.fjern("brakvo:tema");
    b.fjern("fantes-aldri");
    // The instance a was made before b removed the key, so it has to notice a change made through
    // another instance. Three keys were set and one removed, which leaves 2.
    EXPECT_FALSE(a.hent("brakvo:tema"));
    EXPECT_EQ(a.alle().size(), 2u);
    EXPECT_EQ(filer(), std::vector<std::string>{grunn::kLokalLagringFil});
    EXPECT_THROW(a.sett("", "x"), grunn::BrakvoFeil);
}

TEST_F(Lagring, ADamagedFileIsPutAsideNotOverwritten) {
    fs::create_directories(fil.parent_path());
    // The unnamed stream closes at the semicolon, so the text is on disk before the store opens
    // the file.
    std::ofstream(fil) << "{\"brakvo:tema\": \"lys\", ";  // cut off mid-write by another program
    LokalLagring l(fil);
    EXPECT_FALSE(l.hent("brakvo:tema"));
    l.sett("brakvo:tema", "mork");
    EXPECT_EQ(l.hent("brakvo:tema"), "mork");
    // The damaged text is kept under the added ending while the new value goes to the ordinary
    // name. The shorter name sorts first, as filer() returns them.
    EXPECT_EQ(filer(),
              (std::vector<std::string>{grunn::kLokalLagringFil, std::string(grunn::kLokalLagringFil) + ".skadet"}));
}

TEST_F(Lagring, WritersAndPrunersOnSeveralThreadsLoseNoKey) {
    LokalLagring l(fil);
    std::vector<std::thread> traader;
    for (int i = 0; i < 8; ++i)
        traader.emplace_back([&l, i] {
            // The thread number is copied into the lambda, since the loop variable changes while
            // the thread runs. The keys go from n0-0 to n7-9, all different, so a missing one
            // means a lost write.
            for (int k = 0; k < 10; ++k) l.sett("n" + std::to_string(i) + "-" + std::to_string(k), "v");
        });
    // Pruners beside them, each removing its own keys in one write (and one key that never was).
    for (int i = 0; i < 4; ++i)
        traader.emplace_back([&l, i] {
            std::vector<std::string> egne{"fantes-aldri"};
            for (int k = 0; k < 5; ++k) {
                egne.push_back("p" + std::to_string(i) + "-" + std::to_string(k));
                l.sett(egne.back(), "v");
            }
            // Runs while other threads write. If the store read the file, changed it and wrote it
            // back without excluding them, it could drop a neighbour's key or bring back a removed
            // one.
            l.fjern(egne);
        });
    // Joining comes before the count, and destroying a thread that is still joinable would end the
    // program.
    for (auto& t : traader) t.join();
    const auto alle = l.alle();
    // 8 writers times 10 keys is 80. The 4 times 5 pruned keys must be gone.
    EXPECT_EQ(alle.size(), 80u);
    for (const auto& [k, _] : alle) EXPECT_EQ(k.front(), 'n') << k;

    // Nothing of the list there: the file is not written at all.
    const auto inode = [&] {
        // A file replaced by renaming a new one over it shows up as a new inode number, even when
        // the content is the same.
        struct stat st {};
        ::stat(fil.c_str(), &st);
        return st.st_ino;
    };
    const auto foer = inode();
    l.fjern(std::vector<std::string>{"p0-0", "fantes-aldri"});
    l.fjern(std::vector<std::string>{});
    EXPECT_EQ(inode(), foer);
}

TEST_F(Lagring, TheCommandsUseTheFileInTheDataFolder) {
    app::Kontekst kontekst(test::testOppsett(mappe));
    using test::kjor;
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo:tema"}}).verdi, nullptr);
    EXPECT_TRUE(kjor(kontekst, "lokalLagring.sett", {{"nokkel", "brakvo:tema"}, {"verdi", "dark"}}).ok);
    EXPECT_EQ(LokalLagring(fil).hent("brakvo:tema"), "dark");
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo:tema"}}).verdi, "dark");
    EXPECT_TRUE(kjor(kontekst, "lokalLagring.fjern", {{"nokkel", "brakvo:tema"}}).ok);
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo:tema"}}).verdi, nullptr);

    auto feil = kjor(kontekst, "lokalLagring.sett", {{"nokkel", "brakvo:tema"}});
    EXPECT_FALSE(feil.ok);
    EXPECT_EQ(feil.verdi["kode"], "ugyldig_argument");
}

// The program's keys steer where copies go and where the owner's data is sent: the page may read
// them, but neither set nor remove them, and its own values stay small.
TEST_F(Lagring, ThePageSetsOnlyItsOwnKeysAndOnlySmallValues) {
    app::Kontekst kontekst(test::testOppsett(mappe));
    using test::kjor;
    // Written through the class, because the command refuses this key. It also gives the file a
    // content to compare with afterwards.
    LokalLagring(fil).sett("brakvo.backup_mappe", "/hjem/eier/Backup");
    const std::string foer = test::lesFil(fil);
    // The last key differs from the permitted one by a trailing space, so keys must match exactly.
    for (const char* nokkel :
         {"brakvo.backup_mappe", "brakvo.brreg_url", "brakvo.norges_bank_url", "brakvo.leverandor_url",
          "brakvo.leverandor_token", "brakvo.siste_backup", "ocr-laert-leverandor:rema1000as", "brakvo:tema "}) {
        for (const char* kommando : {"lokalLagring.sett", "lokalLagring.fjern"}) {
            auto svar = kjor(kontekst, kommando, {{"nokkel", nokkel}, {"verdi", "/home/eier/.config/autostart"}});
            EXPECT_FALSE(svar.ok) << kommando << " " << nokkel;
            EXPECT_EQ(svar.verdi["kode"], "ikke_tillatt") << kommando << " " << nokkel;
        }
    }
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo.backup_mappe"}}).verdi, "/hjem/eier/Backup");

    // 65537 bytes, one more than 64 KiB. Dropping one character below gives 65536, which is
    // accepted, so the limit itself is allowed.
    const std::string stor(64 * 1024 + 1, 'x');
    auto svar = kjor(kontekst, "lokalLagring.sett", {{"nokkel", "brakvo:tema"}, {"verdi", stor}});
    EXPECT_EQ(svar.verdi["kode"], "for_stor");
    // Covers the 16 refusals above (8 keys, 2 commands) as well as the value that was too large:
    // the file is unchanged byte for byte.
    EXPECT_EQ(test::lesFil(fil), foer);
    EXPECT_TRUE(kjor(kontekst, "lokalLagring.sett", {{"nokkel", "brakvo:tema"}, {"verdi", stor.substr(1)}}).ok);
}
