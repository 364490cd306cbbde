// Temporary file names made from a customer's name are cut to what the file system takes, the
// extension kept and no UTF-8 character cut in two.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "grunn/Tempfil.h"
#include "support/TempDb.h"

using namespace brakvo;
using grunn::tempfil::kortetFilnavn;

namespace {

// True when every multi-byte sequence of the text is whole.
bool helUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::string gjentatt(const std::string& s, int n) {
    std::string ut;
    for (int i = 0; i < n; ++i) ut += s;
    return ut;
}

}  // namespace

TEST(Tempfil, ALongNameIsCutToTheFileSystemsLimitKeepingItsExtension) {
    struct {
        std::string navn;
        const char* slutt;
    } tilfeller[] = {
        {"Faktura-1001-" + gjentatt("Bjørkås Tømrer og Snekker ", 12) + ".pdf", ".pdf"},  // æøå: 2 bytes
        {"Faktura-1001-" + gjentatt("東京", 60) + ".pdf", ".pdf"},                        // 3 bytes each
        {"Faktura-1001-" + gjentatt("😀", 80) + ".pdf", ".pdf"},                           // 4 bytes each
        {gjentatt("a", 300), "a"},                                                        // no extension
        {gjentatt("a", 250) + "." + gjentatt("b", 40), "b"},                              // too long to be an extension
    };
    for (const auto& t : tilfeller) {
        const std::string kort = kortetFilnavn(t.navn);
        EXPECT_LE(kort.size(), grunn::tempfil::kMaksFilnavnBytes) << t.navn;
        EXPECT_GE(kort.size(), grunn::tempfil::kMaksFilnavnBytes - 3) << t.navn;
        EXPECT_TRUE(kort.ends_with(t.slutt)) << kort;
        EXPECT_TRUE(helUtf8(kort)) << kort;
        EXPECT_TRUE(t.navn.starts_with(kort.substr(0, kort.size() - std::string(t.slutt).size()))) << kort;
    }
    EXPECT_EQ(kortetFilnavn("Faktura-1001-Ola Nordmann AS.pdf"), "Faktura-1001-Ola Nordmann AS.pdf");
    EXPECT_EQ(kortetFilnavn(gjentatt("a", 255)), gjentatt("a", 255));
}

TEST(Tempfil, AFileWithALongNameIsWrittenUnderTheCutName) {
    test::TempMappe mappe;
    const std::string navn = "Faktura-1001-" + gjentatt("Ålesund Økonomi og Regnskap AS ", 10) + ".pdf";
    const auto sti = grunn::tempfil::skrivNy(mappe.sti(), navn, "%PDF-1.4");
    EXPECT_TRUE(std::filesystem::exists(sti));
    EXPECT_EQ(sti.filename().string(), kortetFilnavn(navn));
    EXPECT_EQ(std::filesystem::file_size(sti), 8u);
}
