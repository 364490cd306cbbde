#pragma once
// Routes one bridge command: the host's own commands by exact name, then platform-service commands
// ("plugin:<service>|<command>") after the permission check, then the core's command table.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Kontekst.h"
#include "bridge/Oppgavekjoring.h"
#include "bridge/Tillatelser.h"
#include "commands/Kommandoregister.h"
#include "platform/Plattformtjenester.h"

namespace brakvo::host {

// The reply as JSON text: the value, or the error object {feil, kode, …} when !ok.
struct Utfall {
    bool ok = true;
    std::string json;
};

class Kommandoruter {
public:
    Kommandoruter(const Tillatelser& tillatelser, const Plattformtjenester& tjenester, std::string vindu,
                  const commands::Register& kjernekommandoer, app::Kontekst& kontekst);

    Utfall utfor(std::string_view kommando, const nlohmann::json& args);

private:
    Utfall kjorKommando(std::string_view kommando, const nlohmann::json& args);
    Utfall plattform(std::string_view kommando, const nlohmann::json& args);

    const Tillatelser& tillatelser_;
    const Plattformtjenester& tjenester_;
    std::string vindu_;
    const commands::Register& kjernekommandoer_;
    app::Kontekst& kontekst_;
    Oppgavekjoring oppgaver_;
    // Look-ups at a service outside wait on it (up to their time limit); they have their own
    // threads, so a hung service never holds up the other task commands.
    Oppgavekjoring utekall_{8};
};

}  // namespace brakvo::host
