#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "commands/Kommandoregister.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/LokalLagring.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using brakvo::grunn::LokalLagring;
using namespace brakvo::data;
namespace fs = std::filesystem;

namespace {

struct Lagring : ::testing::Test {
    fs::path mappe = fs::temp_directory_path() / ("brakvo-lokal-" + std::to_string(::getpid()));
    fs::path fil = mappe / "no.tarnelo.brakvo" / grunn::kLokalLagringFil;
    void SetUp() override { fs::remove_all(mappe); }
    void TearDown() override { fs::remove_all(mappe); }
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
    EXPECT_FALSE(a.hent("brakvo:tema"));
    EXPECT_EQ(a.alle().size(), 2u);
    EXPECT_EQ(filer(), std::vector<std::string>{grunn::kLokalLagringFil});
    EXPECT_THROW(a.sett("", "x"), grunn::BrakvoFeil);
}

TEST_F(Lagring, ADamagedFileIsPutAsideNotOverwritten) {
    fs::create_directories(fil.parent_path());
    std::ofstream(fil) << "{\"brakvo:tema\": \"lys\", ";  // cut off mid-write by another program
    LokalLagring l(fil);
    EXPECT_FALSE(l.hent("brakvo:tema"));
    l.sett("brakvo:tema", "mork");
    EXPECT_EQ(l.hent("brakvo:tema"), "mork");
    EXPECT_EQ(filer(),
              (std::vector<std::string>{grunn::kLokalLagringFil, std::string(grunn::kLokalLagringFil) + ".skadet"}));
}

TEST_F(Lagring, WritersOnSeveralThreadsLoseNoKey) {
    LokalLagring l(fil);
    std::vector<std::thread> traader;
    for (int i = 0; i < 8; ++i)
        traader.emplace_back([&l, i] {
            for (int k = 0; k < 10; ++k) l.sett("n" + std::to_string(i) + "-" + std::to_string(k), "v");
        });
    for (auto& t : traader) t.join();
    EXPECT_EQ(l.alle().size(), 80u);
}

TEST_F(Lagring, TheCommandsUseTheFileInTheDataFolder) {
    app::Kontekst kontekst(test::testOppsett(mappe));
    using test::kjor;
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo.siste_backup"}}).verdi, nullptr);
    EXPECT_TRUE(
        kjor(kontekst, "lokalLagring.sett", {{"nokkel", "brakvo.siste_backup"}, {"verdi", "2026-12-01T10:00:00.000Z"}})
            .ok);
    EXPECT_EQ(LokalLagring(fil).hent("brakvo.siste_backup"), "2026-12-01T10:00:00.000Z");
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo.siste_backup"}}).verdi,
              "2026-12-01T10:00:00.000Z");
    EXPECT_TRUE(kjor(kontekst, "lokalLagring.fjern", {{"nokkel", "brakvo.siste_backup"}}).ok);
    EXPECT_EQ(kjor(kontekst, "lokalLagring.hent", {{"nokkel", "brakvo.siste_backup"}}).verdi, nullptr);

    auto feil = kjor(kontekst, "lokalLagring.sett", {{"nokkel", "x"}});
    EXPECT_FALSE(feil.ok);
    EXPECT_EQ(feil.verdi["kode"], "ugyldig_argument");
}
