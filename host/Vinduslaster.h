#pragma once
// Loads the window's library from the program's own folder and makes its part; throws with the
// loader's reason when the library is missing or does not fit this program.
#include <memory>

#include "window/Vindusdel.h"

namespace brakvo::host {

std::unique_ptr<Vindusdel> lastVindusdel(int argc, char** argv, const AppKontekst& kontekst);

}  // namespace brakvo::host
