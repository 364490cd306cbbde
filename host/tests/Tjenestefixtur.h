#pragma once
// What the platform-service tests share: a temporary home with the owner's folders, the
// permission list and file scope the program starts with, the scripted dialog, and the dispatcher
// the bridge uses, with helpers that expect a command to succeed (with a reply of its declared
// shape) or to be refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/AppKontekst.h"
#include "bridge/Kommandoruter.h"
#include "platform/SkriptetDialog.h"
#include "platform/Tjenester.h"
#include "Svarformvakt.h"

namespace brakvo::host {

struct Tjenestefixtur : ::testing::Test {
    std::filesystem::path rot =
        std::filesystem::temp_directory_path() / ("brakvo-vert-test-" + std::to_string(::getpid()));
    std::filesystem::path svarfil = rot / "dialogsvar.json";
    AppKontekst kontekst = byggAppKontekst();
    BrukerMapper mapper{rot / "hjem",
                        rot / "hjem/Documents",
                        rot / "hjem/Downloads",
                        rot / "hjem/Desktop",
                        rot / "tmp",
                        rot / "hjem/.config/no.tarnelo.brakvo"};
    std::filesystem::path kopimappe = rot / "hjem/Documents/Brakvo-backups";
    Filomfang omfang{mapper, [this] { return kopimappe; }};
    SkriptetDialog dialoger{svarfil};
    Plattformtjenester tjenester;
    const commands::Register kjernekommandoer = commands::byggRegister();
    app::Kontekst kjerne{app::Oppsett{}};
    Kommandoruter ruter{kontekst.tillatelser, tjenester, "main", kjernekommandoer, kjerne};

    void TearDown() override { std::filesystem::remove_all(rot); }

    // The scripted dialog's next answers.
    void svar(const nlohmann::json& j) { std::ofstream(svarfil) << j.dump(); }
    nlohmann::json ok(const char* cmd, const nlohmann::json& args = nlohmann::json::object()) {
        Utfall u = ruter.utfor(cmd, args);
        EXPECT_TRUE(u.ok) << cmd << ": " << u.json;
        auto svar = nlohmann::json::parse(u.json);
        if (u.ok) forventSvarform(cmd, svar);
        return svar;
    }
    nlohmann::json feil(const char* cmd, const nlohmann::json& args = nlohmann::json::object()) {
        Utfall u = ruter.utfor(cmd, args);
        EXPECT_FALSE(u.ok) << cmd << ": " << u.json;
        return nlohmann::json::parse(u.json);
    }
};

}  // namespace brakvo::host
