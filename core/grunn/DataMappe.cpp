/*
 * Picks the data folder from the two values given, passing over a relative first one; with neither
 * usable, fra still returns an object, and the error comes only when sti is called.
 */
#include "grunn/DataMappe.h"

#include <stdexcept>

namespace brakvo::grunn {

DataMappe DataMappe::fra(const std::optional<std::string>& xdg, const std::optional<std::string>& home) {
    if (xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return DataMappe(std::filesystem::path(*xdg) / BRAKVO_IDENTIFIER);
    if (home && !home->empty()) return DataMappe(std::filesystem::path(*home) / ".config" / BRAKVO_IDENTIFIER);
    return {};
}

std::filesystem::path DataMappe::sti() const {
    if (!sti_) throw std::runtime_error("fant verken XDG_CONFIG_HOME eller HOME");
    return *sti_;
}

}  // namespace brakvo::grunn
