/*
 * Keeps the command table: registering a name again replaces its handler, and looking up an
 * unknown name gives nullptr.
 */
#include "platform/Plattformtjenester.h"

namespace brakvo::host {

void Plattformtjenester::leggTil(std::string kommando, std::string_view /*svarform*/, Tjenestekommando k) {
    kommandoer_[std::move(kommando)] = std::move(k);
}

const Tjenestekommando* Plattformtjenester::finn(std::string_view kommando) const {
    auto it = kommandoer_.find(kommando);
    return it == kommandoer_.end() ? nullptr : &it->second;
}

}  // namespace brakvo::host
