// Reading another program's small file: whole when it is a regular file within the cap, and a
// plain answer, never a wait or a flood, for anything else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "grunn/BegrensetLesing.h"
#include "support/TempDb.h"

namespace fs = std::filesystem;
using namespace brakvo;
using Utfall = grunn::Lesing::Utfall;

TEST(BegrensetLesing, AnswersTheContentOrWhyNot) {
    test::TempMappe mappe;
    const fs::path fil = mappe.sti() / "hjerteslag.json";
    EXPECT_EQ(grunn::lesBegrenset(fil, 16).utfall, Utfall::mangler);

    std::ofstream(fil, std::ios::binary) << std::string("{\"a\":\0}", 7);
    auto lest = grunn::lesBegrenset(fil, 7);
    EXPECT_EQ(lest.utfall, Utfall::lest);
    EXPECT_EQ(lest.tekst, std::string("{\"a\":\0}", 7));

    lest = grunn::lesBegrenset(fil, 6);
    EXPECT_EQ(lest.utfall, Utfall::feil);
    EXPECT_EQ(lest.tekst, "større enn 6\u00a0byte");

    EXPECT_EQ(grunn::lesBegrenset(mappe.sti(), 16).tekst, "ikke en vanlig fil");

    // A pipe with no writer would block an ordinary read for ever.
    const fs::path ror = mappe.sti() / "ror";
    ASSERT_EQ(::mkfifo(ror.c_str(), 0600), 0);
    lest = grunn::lesBegrenset(ror, 16);
    EXPECT_EQ(lest.utfall, Utfall::feil);
    EXPECT_EQ(lest.tekst, "ikke en vanlig fil");
}
