// The command manifest the build writes from the command sources is the register as it runs:
// the same names, and the required arguments it lists are the ones a command refuses to go without.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

Json manifest() {
    std::ifstream inn(BRAKVO_KOMMANDOMANIFEST);
    EXPECT_TRUE(inn) << BRAKVO_KOMMANDOMANIFEST;
    return Json::parse(inn);
}

// The core's commands in the manifest; the rest are the host's.
std::vector<Json> kjernensKommandoer() {
    const Json m = manifest();
    std::vector<Json> ut;
    for (const auto& k : m["kommandoer"])
        if (k["kilde"].get<std::string>().starts_with("core/")) ut.push_back(k);
    return ut;
}

TEST(Kommandomanifest, NamesEveryRegisteredCommandAndNoOther) {
    std::set<std::string> iManifest;
    for (const auto& k : kjernensKommandoer()) iManifest.insert(k["navn"].get<std::string>());
    const auto navn = test::kjernekommandoer().navn();
    EXPECT_EQ(iManifest, std::set<std::string>(navn.begin(), navn.end()));
}

// The reply shape the manifest carries is the one each command is registered with, read whole, and
// so are the shapes named for use in others.
TEST(Kommandomanifest, CarriesTheReplyShapeEachCommandIsRegisteredWith) {
    const auto& register_ = test::kjernekommandoer();
    for (const auto& k : kjernensKommandoer()) {
        const auto navn = k["navn"].get<std::string>();
        const auto form = register_.svarform(navn);
        EXPECT_EQ(k.contains("svar"), form.has_value()) << navn;
        if (form && k.contains("svar")) {
            EXPECT_EQ(k["svar"]["tekst"].get<std::string>(), *form) << navn;
        }
    }
    using Former = std::map<std::string, std::string>;
    const auto& navngitte = register_.navngitteSvarformer();
    EXPECT_EQ(manifest()["svarformer"].get<Former>(), Former(navngitte.begin(), navngitte.end()));
}

// Run with no arguments, a command with a required argument is refused for one of the arguments
// the manifest calls required, before it does anything else.
class KommandomanifestKjoring : public test::KommandoTest {};

TEST_F(KommandomanifestKjoring, ACommandWithoutItsArgumentsIsRefusedForOneTheManifestRequires) {
    std::size_t provd = 0;
    for (const auto& k : kjernensKommandoer()) {
        std::set<std::string> paakrevde;
        for (const auto& a : k["argumenter"])
            if (a["paakrevd"].get<bool>()) paakrevde.insert(a["navn"].get<std::string>());
        if (paakrevde.empty()) continue;
        const auto navn = k["navn"].get<std::string>();
        const auto svar = test::kjor(kontekst, navn.c_str());
        ASSERT_FALSE(svar.ok) << navn << " ran without " << *paakrevde.begin();
        const auto feil = svar.verdi["feil"].get<std::string>();
        bool nevnt = false;
        for (const auto& p : paakrevde) nevnt = nevnt || feil.find("\"" + p + "\"") != std::string::npos;
        EXPECT_TRUE(nevnt) << navn << ": " << feil;
        ++provd;
    }
    EXPECT_GT(provd, 100u);
}

}  // namespace
