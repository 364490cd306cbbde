// Every core command that takes a path from the page refuses one with a NUL or another control
// character before it resolves or opens anything. The commands come from the command manifest,
// so a new command with a path argument is held to the rule without a line here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;
namespace fs = std::filesystem;

namespace {

bool erSti(const std::string& argument) { return argument == "sti" || argument == "path"; }

// Values that let a command's other required arguments pass, so the path is what it refuses.
const std::map<std::string, Json> kAndreArgumenter = {
    {"aar", 2026},
    {"termin", 1},
    {"fakturaId", 1},
    {"type", "fil"},
    {"bekreftelse", "OVERSKRIV"},
    {"foedselsnummer", "01010012356"},
};

class StiArgumenter : public test::KommandoTest {};

TEST_F(StiArgumenter, EveryCommandWithAPathRefusesControlCharactersInIt) {
    std::ifstream inn(BRAKVO_KOMMANDOMANIFEST);
    ASSERT_TRUE(inn) << BRAKVO_KOMMANDOMANIFEST;
    const Json manifest = Json::parse(inn);

    const std::string hjem = mappe.sti().string();
    fs::create_directories(mappe.sti() / "Documents");
    std::ofstream(mappe.sti() / ".bash_profile") << "PATH=$PATH\n";
    const std::string stier[] = {
        hjem + "/.bash_profile" + std::string(1, '\0') + "/../Documents/out.pdf",
        hjem + "/Documents/out.pdf" + std::string(1, '\0'),
        hjem + "/Documents/ut\n.pdf",
        hjem + "/Documents/ut\r.pdf",
        hjem + "/Documents/ut\t.pdf",
        hjem + "/Documents/ut\x1f.pdf",
        hjem + "/Documents/ut\x7f.pdf",
    };
    std::size_t provd = 0;
    for (const auto& k : manifest["kommandoer"]) {
        if (!k["kilde"].get<std::string>().starts_with("core/")) continue;
        const std::string navn = k["navn"].get<std::string>();
        std::string stiArgument;
        for (const auto& a : k["argumenter"])
            if (erSti(a["navn"].get<std::string>())) stiArgument = a["navn"].get<std::string>();
        if (stiArgument.empty()) continue;
        Json args = Json::object();
        for (const auto& a : k["argumenter"]) {
            const std::string argument = a["navn"].get<std::string>();
            if (argument == stiArgument || !a["paakrevd"].get<bool>()) continue;
            const auto verdi = kAndreArgumenter.find(argument);
            ASSERT_NE(verdi, kAndreArgumenter.end()) << navn << " needs a value for \"" << argument << "\" here";
            args[argument] = verdi->second;
        }
        for (const auto& sti : stier) {
            args[stiArgument] = sti;
            const auto svar = test::kjor(kontekst, navn.c_str(), args);
            ASSERT_FALSE(svar.ok) << navn << " took " << Json(sti).dump();
            EXPECT_EQ(svar.verdi["kode"], "ugyldig_sti") << navn << ": " << svar.verdi.dump();
            EXPECT_EQ(svar.verdi["feil"], "Ugyldig sti: stien inneholder et kontrolltegn.") << navn;
        }
        ++provd;
    }
    EXPECT_GE(provd, 15u) << "the manifest's path-taking commands";
    std::ifstream profil(mappe.sti() / ".bash_profile");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(profil), {}), "PATH=$PATH\n");
    EXPECT_FALSE(fs::exists(mappe.sti() / "Documents/out.pdf"));
}

}  // namespace
