#pragma once
// The voucher form's lines as they cross the bridge: read as the page holds them (an empty amount,
// account or code is no value, the Argumenter rule) and written back the same way.
#include <vector>

#include "commands/Kommandoregister.h"
#include "domain/bilag/Bilagsskjema.h"

namespace brakvo::commands {

inline std::vector<bilag::Skjemalinje> lesSkjemalinjer(const Argumenter& a, const Json& liste) {
    std::vector<bilag::Skjemalinje> ut;
    for (const auto& l : liste) {
        if (!l.is_object()) a.feilType("linjer", "liste med linjer");
        const Argumenter linje = a.under(l);
        ut.push_back({linje.valgfrittHeltall("kontoId"), linje.valgfriDesimal("debet"), linje.valgfriDesimal("kredit"),
                      linje.valgfrittHeltall("mvaKode")});
    }
    return ut;
}

inline Json valgfriDesimal(const std::optional<grunn::Desimal>& d) { return d ? Json(d->tekst()) : Json(nullptr); }

inline Json skjemalinjeJson(const bilag::Skjemalinje& l) {
    return {{"kontoId", somValgfri(l.kontoId)},
            {"debet", valgfriDesimal(l.debet)},
            {"kredit", valgfriDesimal(l.kredit)},
            {"mvaKode", somValgfri(l.mvaKode)}};
}

inline Json skjemalinjerJson(const std::vector<bilag::Skjemalinje>& linjer) {
    Json ut = Json::array();
    for (const auto& l : linjer) ut.push_back(skjemalinjeJson(l));
    return ut;
}

}  // namespace brakvo::commands
