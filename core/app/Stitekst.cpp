/*
 * Refuses path texts with control characters and hands accepted ones back unchanged.
 */
#include "app/Stitekst.h"

#include "app/Skrivetilgang.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::app {

void kontrollerStitekst(std::string_view sti) {
    for (const char c : sti) {
        // Where char is signed, the UTF-8 byte 0xC3 would otherwise compare as negative and be
        // refused.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            throw grunn::BrakvoFeil("Ugyldig sti: stien inneholder et kontrolltegn.", "ugyldig_sti");
    }
}

std::string tillattSti(const Skrivetilgang& tilgang, std::string sti) {
    tilgang.kontroller(sti);
    return sti;
}

}  // namespace brakvo::app
