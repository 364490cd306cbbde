/*
 * Registers the commands that end and restart the program, both passed on to a Prosess that must
 * outlive the table.
 */
#include "commands/Argumenter.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

using commands::Argumenter;

void leggTilProsessTjeneste(Plattformtjenester& t, Prosess& prosess) {
    t.leggTil("plugin:process|exit", "ingen", [&prosess](const Json& args) {
        Argumenter a(args, "plugin:process|exit");
        // A call without a code exits with 0.
        prosess.avslutt(static_cast<int>(a.valgfrittHeltall("code").value_or(0)));
        return Json(nullptr);
    });
    t.leggTil("plugin:process|restart", "ingen", [&prosess](const Json&) {
        prosess.startPaaNytt();
        return Json(nullptr);
    });
}

}  // namespace brakvo::host
