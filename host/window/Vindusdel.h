#pragma once
// The window's side of the program: the Qt application with widgets, the web view, the native
// dialogs and the desktop's opener. It is a library of its own (libbrakvo_vindu.so beside the
// program), loaded only when a window opens, so `--serve` starts without the web engine, whose
// relocation was most of the process's start-up time. Nothing here names a Qt type: the program
// and the library meet only through this interface.
#include <string>

#include "bridge/AppKontekst.h"
#include "platform/Dialoger.h"
#include "platform/Systemtilgang.h"

namespace brakvo::host {

class Vindusdel {
public:
    virtual ~Vindusdel() = default;  // ends the window, then the Qt application
    virtual Dialoger& dialoger() = 0;
    virtual Aapner& aapner() = 0;
    // Opens the window on the bridge's origin with the invoke key placed in the page; the page's
    // dialogs and links go to the ones given (the native ones above, or the program's stand-ins).
    virtual void vis(const std::string& opprinnelse, const std::string& nokkel, Dialoger& dialoger, Aapner& aapner) = 0;
    // Closes the window (after the event loop has ended), before the bridge stops.
    virtual void lukk() = 0;
};

// The library's one entry point; it makes the Qt application, so it runs before any other Qt object.
using LagVindusdel = Vindusdel* (*)(int argc, char** argv, const AppKontekst& kontekst);
inline constexpr const char* kLagVindusdel = "brakvo_lag_vindusdel";
inline constexpr const char* kVindusbibliotek = "libbrakvo_vindu.so";

}  // namespace brakvo::host
