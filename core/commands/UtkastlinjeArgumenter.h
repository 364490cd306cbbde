#pragma once
// Editor lines as the invoice, quote and template editors send them: the number fields as
// decimal text, or null while empty.
#include <string_view>
#include <vector>

#include "commands/Kommandoregister.h"
#include "commands/ReglerArgumenter.h"
#include "domain/faktura/FakturaRedigering.h"

namespace brakvo::kommandoer {

inline faktura::Utkastlinje lesUtkastlinje(const Json& j, std::string_view kommando) {
    const Argumenter a(j, kommando);
    faktura::Utkastlinje l;
    l.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
    l.antall = valgfriDesimalArg(a, "antall");
    if (auto enhet = a.valgfriTekst("enhet")) l.enhet = *enhet;
    l.prisPerEnhet = valgfriDesimalArg(a, "prisPerEnhet");
    l.mvaSats = valgfriDesimalArg(a, "mvaSats").value_or(0);
    l.rabattProsent = valgfriDesimalArg(a, "rabattProsent");
    return l;
}

inline std::vector<faktura::Utkastlinje> lesUtkastlinjer(const Argumenter& a, std::string_view kommando) {
    std::vector<faktura::Utkastlinje> ut;
    for (const Json& j : a.liste("linjer")) ut.push_back(lesUtkastlinje(j, kommando));
    return ut;
}

}  // namespace brakvo::kommandoer
