// The page's proxies and the core's command table name the same rules, tax and balance
// commands: a name on one side only is a call that fails at run time, or a rule the page lost.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "commands/Kommandoregister.h"
#include "support/KommandoTest.h"

namespace {
std::set<std::string> navnIProxy(const std::string& fil, const std::string& prefiks) {
    std::ifstream inn(std::string(BRAKVO_SOURCE_DIR) + "/ui/src/data/" + fil);
    EXPECT_TRUE(inn) << fil;
    std::stringstream ss;
    ss << inn.rdbuf();
    const std::string tekst = ss.str();
    std::set<std::string> ut;
    const std::regex navn("'(" + prefiks + "\\.[A-Za-z]+)'");
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), navn); it != std::sregex_iterator(); ++it)
        ut.insert((*it)[1]);
    return ut;
}

std::set<std::string> registrert(const std::string& prefiks) {
    std::set<std::string> ut;
    for (const auto& n : brakvo::test::kjernekommandoer().navn())
        if (n.rfind(prefiks + ".", 0) == 0) ut.insert(n);
    return ut;
}
}  // namespace

TEST(ReglerKontrakt, ProxiesAndCommandTableNameTheSameCommands) {
    const std::pair<const char*, const char*> filer[] = {
        {"regler.ts", "regler"}, {"skatt.ts", "skatt"}, {"saldoberegner.ts", "saldoberegner"}};
    for (auto [fil, prefiks] : filer) {
        const auto iProxy = navnIProxy(fil, prefiks);
        EXPECT_FALSE(iProxy.empty()) << fil;
        EXPECT_EQ(iProxy, registrert(prefiks)) << fil;
    }
}
