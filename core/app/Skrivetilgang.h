#pragma once
// Where commands the page calls may write a file the page names. The host installs the check of its
// file-system scope (the owner's folders and paths picked in a dialog this run); without a host
// (tests, tools) nothing is installed and every path is allowed.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::app {

using Skrivesjekk = std::function<bool(const std::filesystem::path&)>;

class Skrivetilgang {
public:
    // Replaces the check; an empty function removes it.
    void settSjekk(Skrivesjekk sjekk);
    // Throws `ingenTilgang(sti)` when the installed check refuses the path.
    void kontroller(const std::filesystem::path& sti) const;

private:
    mutable std::mutex laas_;
    Skrivesjekk sjekk_;
};

// The refusal of a path outside the scope, the same from the core and from the file service.
grunn::BrakvoFeil ingenTilgang(const std::string& sti);

}  // namespace brakvo::app
