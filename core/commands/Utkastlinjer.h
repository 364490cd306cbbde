#pragma once
// Editor lines as the invoice, quote and template editors send them: the number fields as
// decimal text, or null while empty.
#include <vector>

#include "commands/Argumenter.h"
#include "domain/faktura/FakturaRedigering.h"

namespace brakvo::commands {

inline faktura::Utkastlinje lesUtkastlinje(const Argumenter& a) {
    faktura::Utkastlinje l;
    l.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
    l.antall = a.valgfriDesimal("antall");
    if (auto enhet = a.valgfriTekst("enhet")) l.enhet = *enhet;
    l.prisPerEnhet = a.valgfriDesimal("prisPerEnhet");
    l.mvaSats = a.valgfriDesimal("mvaSats").value_or(0);
    l.rabattProsent = a.valgfriDesimal("rabattProsent");
    if (a.har("timeIder"))
        for (const Json& id : a.liste("timeIder")) {
            if (!id.is_number_integer()) a.feilType("timeIder", "liste av heltall");
            l.timeIder.push_back(id.get<std::int64_t>());
        }
    l.linjeId = a.valgfrittHeltall("linjeId");
    return l;
}

// The argument `linjer`.
inline std::vector<faktura::Utkastlinje> lesUtkastlinjer(const Argumenter& a) {
    std::vector<faktura::Utkastlinje> ut;
    for (const Json& j : a.liste("linjer")) ut.push_back(lesUtkastlinje(a.under(j)));
    return ut;
}

}  // namespace brakvo::commands
