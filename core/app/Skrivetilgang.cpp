/*
 * Refuses a path with a control character before the host's check sees it, then lets that check
 * decide.
 */
#include "app/Skrivetilgang.h"

#include "app/Stitekst.h"

namespace brakvo::app {

void Skrivetilgang::settSjekk(Skrivesjekk sjekk) {
    std::lock_guard l(laas_);
    sjekk_ = std::move(sjekk);
}

void Skrivetilgang::kontroller(const std::filesystem::path& sti) const {
    kontrollerStitekst(sti.native());
    Skrivesjekk sjekk;
    {
        // Copied under the lock and called outside it, so a slow check does not hold up settSjekk.
        std::lock_guard l(laas_);
        sjekk = sjekk_;
    }
    if (sjekk && !sjekk(sti)) throw ingenTilgang(sti.string());
}

grunn::BrakvoFeil ingenTilgang(const std::string& sti) {
    return grunn::BrakvoFeil("Programmet har ikke tilgang til stien: " + sti, "ikke_tillatt");
}

}  // namespace brakvo::app
