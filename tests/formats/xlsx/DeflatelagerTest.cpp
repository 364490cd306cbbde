// Entries deflated in pieces on the workers, written side by side, land in a ZIP container that a
// reader which checks every CRC gives back byte for byte: many pieces, pieces that do not shrink,
// and an entry with none.
#include <gtest/gtest.h>

#include <zip.h>

#include <memory>
#include <random>

#include "formats/xlsx/Arbeidsbok.h"
#include "formats/xlsx/Deflatelager.h"
#include "formats/zip/Zip.h"
#include "support/TempDb.h"

using namespace brakvo;

TEST(Deflatelager, EntriesWrittenSideBySideReadBackWhole) {
    test::TempMappe mappe;
    const auto fil = mappe.sti() / "biter.zip";
    std::vector<std::string> forventet(3);
    {
        xlsx::Deflatelager lager;
        std::vector<std::size_t> nr;
        for (std::size_t i = 0; i < forventet.size(); ++i) nr.push_back(lager.nyOppforing());
        std::mt19937 tilfeldig(7);
        for (int runde = 0; runde < 300; ++runde) {
            // Text that deflates well, and random bytes that do not, in pieces of many sizes.
            std::string tekst;
            for (int i = 0; i < runde * 7; ++i) tekst += "<row r=\"" + std::to_string(i) + "\">Æøå</row>";
            std::string stoy(static_cast<std::size_t>(tilfeldig() % 70000), '\0');
            for (char& c : stoy) c = static_cast<char>(tilfeldig());
            forventet[0] += tekst;
            lager.legg(nr[0], tekst);
            forventet[1] += stoy;
            lager.legg(nr[1], stoy);
        }
        lager.fullfor();

        std::unique_ptr<zip_t, decltype(&zip_discard)> arkiv(zip_open(fil.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                             zip_discard);
        ASSERT_TRUE(arkiv);
        for (std::size_t i = 0; i < nr.size(); ++i)
            ASSERT_GE(
                zip_file_add(arkiv.get(), ("del" + std::to_string(i)).c_str(), lager.kilde(arkiv.get(), nr[i]), 0), 0);
        ASSERT_EQ(zip_close(arkiv.get()), 0) << zip_strerror(arkiv.get());
        arkiv.release();
    }
    const auto lest = zip::lesZip(fil);
    ASSERT_EQ(lest.size(), forventet.size());
    for (std::size_t i = 0; i < lest.size(); ++i) {
        EXPECT_EQ(lest[i].navn, "del" + std::to_string(i));
        EXPECT_TRUE(lest[i].data == forventet[i])
            << lest[i].navn << ": " << lest[i].data.size() << " bytes of " << forventet[i].size();
    }
}
