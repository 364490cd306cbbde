#include "app/Skrivetilgang.h"

#include <mutex>

#include "feil/BrakvoFeil.h"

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
    if (sjekk && !sjekk(sti))
        throw BrakvoFeil("Brakvo har ikke tilgang til å lagre i «" + sti.string() +
                             "». Velg plasseringen i lagringsdialogen.",
                         "ingen_tilgang");
}

}  // namespace brakvo::app
