#pragma once
// Registration of each platform service's commands in the table the bridge dispatches to.
#include <string>
#include <vector>

#include "app/ForberedtKjoring.h"
#include "app/Kontekst.h"
#include "bridge/Tillatelser.h"
#include "platform/BrukerMapper.h"
#include "platform/Dialoger.h"
#include "platform/Filomfang.h"
#include "platform/Plattformtjenester.h"
#include "platform/Systemtilgang.h"

namespace brakvo::host {

struct AppIdentitet {
    std::string navn;
    std::string identifikator;
    std::string versjon;
};

void leggTilAppTjeneste(Plattformtjenester& t, const AppIdentitet& identitet);
void leggTilStiTjeneste(Plattformtjenester& t, const BrukerMapper& mapper);
// Paths picked in the open and save dialogs join the file-system scope for the rest of the run.
void leggTilDialogTjeneste(Plattformtjenester& t, Dialoger& dialoger, Filomfang& omfang);
// Opens only what the program wrote or the owner picked (Filomfang::kanAapnes).
void leggTilAapnerTjeneste(Plattformtjenester& t, Aapner& aapner, const Tillatelser& tillatelser,
                           const Filomfang& omfang);
void leggTilProsessTjeneste(Plattformtjenester& t, Prosess& prosess);
// Writes through the write scope, in which the host has installed the file scope.
void leggTilFilTjeneste(Plattformtjenester& t, const app::Skrivetilgang& tilgang);
// Runs only the programs the "shell|execute" scope names.
// Check, download (verified by the core) and install through the configured installer.
void leggTilOppdateringTjeneste(Plattformtjenester& t, app::Kontekst& kontekst, std::vector<std::string> installator);
void leggTilSkallTjeneste(Plattformtjenester& t, const Tillatelser& tillatelser, app::ForberedteKjoringer& forberedte);

}  // namespace brakvo::host
