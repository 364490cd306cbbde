/*
 * Finds the window's library beside the running executable, loads it, and calls the factory
 * function it exports; the caller owns the part that comes back.
 */
#include "Vinduslaster.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace brakvo::host {

std::unique_ptr<Vindusdel> lastVindusdel(int argc, char** argv, const AppKontekst& kontekst) {
    const auto sti = std::filesystem::read_symlink("/proc/self/exe").parent_path() / kVindusbibliotek;
    // Never closed: Qt's objects and threads live until the process ends.
    void* bibliotek = dlopen(sti.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves all undefined symbols during the load, so a library with a missing symbol
    // fails here and not in a later call.
    if (!bibliotek) throw std::runtime_error(std::string("Kunne ikke laste vinduet: ") + dlerror());
    auto lag = reinterpret_cast<LagVindusdel>(dlsym(bibliotek, kLagVindusdel));
    if (!lag) throw std::runtime_error(std::string("Kunne ikke laste vinduet: ") + dlerror());
    return std::unique_ptr<Vindusdel>(lag(argc, argv, kontekst));
}

}  // namespace brakvo::host
