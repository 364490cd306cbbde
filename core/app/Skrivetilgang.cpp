#include "app/Skrivetilgang.h"

#include <mutex>

namespace brakvo::app {
namespace {

std::mutex laas;
Skrivesjekk installert;

}  // namespace

void settSkrivesjekk(Skrivesjekk sjekk) {
    std::lock_guard l(laas);
    installert = std::move(sjekk);
}

void kontrollerSkrivesti(const std::filesystem::path& sti) {
    Skrivesjekk sjekk;
    {
        std::lock_guard l(laas);
        sjekk = installert;
    }
    if (sjekk && !sjekk(sti)) throw ingenTilgang(sti.string());
}

BrakvoFeil ingenTilgang(const std::string& sti) {
    return BrakvoFeil("Programmet har ikke tilgang til stien: " + sti, "ikke_tillatt");
}

}  // namespace brakvo::app
