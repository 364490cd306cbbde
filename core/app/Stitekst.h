#pragma once
// A path the page gives is refused with a NUL or another control character (U+0000–U+001F,
// U+007F) in it, before anything resolves it: the file system reads such a text up to its NUL, so
// it would open another file than the one checked. Every command that takes a path from the page
// reads it through this, and the write scope (Skrivetilgang) checks it first.
#include <string>
#include <string_view>

namespace brakvo::app {

// Throws BrakvoFeil "Ugyldig sti: stien inneholder et kontrolltegn." (kode "ugyldig_sti").
void kontrollerStitekst(std::string_view sti);

// The path text as given, once kontrollerStitekst holds.
inline std::string gyldigSti(std::string sti) {
    kontrollerStitekst(sti);
    return sti;
}

class Skrivetilgang;

// The path text as given, once its characters and the write scope hold: the one call of a
// command that reads or writes where the page says.
std::string tillattSti(const Skrivetilgang& tilgang, std::string sti);

}  // namespace brakvo::app
