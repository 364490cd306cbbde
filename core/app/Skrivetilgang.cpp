#include "app/Skrivetilgang.h"

#include "app/Stitekst.h"

namespace brakvo::app {

void Skrivetilgang::settSjekk(Skrivesjekk sjekk) {
    std::lock_guard l(laas_);
    sjekk_ = std::move(sjekk);
}

void kontrollerStitekst(std::string_view sti) {
    for (const char c : sti) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            throw grunn::BrakvoFeil("Ugyldig sti: stien inneholder et kontrolltegn.", "ugyldig_sti");
    }
}

void Skrivetilgang::kontroller(const std::filesystem::path& sti) const {
    kontrollerStitekst(sti.native());
    Skrivesjekk sjekk;
    {
        std::lock_guard l(laas_);
        sjekk = sjekk_;
    }
    if (sjekk && !sjekk(sti)) throw ingenTilgang(sti.string());
}

grunn::BrakvoFeil ingenTilgang(const std::string& sti) {
    return grunn::BrakvoFeil("Programmet har ikke tilgang til stien: " + sti, "ikke_tillatt");
}

}  // namespace brakvo::app
