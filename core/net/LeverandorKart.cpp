/*
 * Asks the vendor's service for address suggestions and for the distance between two places. Both
 * lookups post through LeverandorTjeneste::postSvar, which hands back the reply whatever its
 * status, so each chooses its own answer to failure: suggestions shrink to an empty list, while a
 * distance throws. A body that does not parse becomes JSON null, which the is_object checks then
 * turn away.
 */
#include "net/LeverandorKart.h"

#include "grunn/JsonTall.h"
#include "net/GoogleMaps.h"
#include "grunn/JsonLesing.h"

namespace brakvo::net {

namespace {

using nlohmann::json;

bool vellykket(const HttpSvar& svar) { return svar.status >= 200 && svar.status < 300; }

json somJson(const HttpSvar& svar) { return grunn::lesJson(svar.kropp).value_or(nullptr); }

}  // namespace

std::vector<std::string> leverandorAdresseforslag(const LeverandorTjeneste& tjeneste, std::string_view input) {
    const HttpSvar svar = tjeneste.postSvar("/maps/autocomplete", {{"input", std::string(input)}});
    std::vector<std::string> ut;
    if (!vellykket(svar)) return ut;
    const json kropp = somJson(svar);
    if (!kropp.is_object()) return ut;
    auto forslag = kropp.find("forslag");
    if (forslag == kropp.end() || !forslag->is_array()) return ut;
    for (const auto& f : *forslag)
        if (f.is_string()) ut.push_back(f.get<std::string>());
    return ut;
}

grunn::Desimal leverandorAvstandKm(const LeverandorTjeneste& tjeneste, std::string_view fra, std::string_view til) {
    const HttpSvar svar = tjeneste.postSvar("/maps/distance", {{"fra", std::string(fra)}, {"til", std::string(til)}});
    // Parsed before the status is looked at, because a failed reply may carry the "feil" text to
    // throw.
    const json kropp = somJson(svar);
    if (!vellykket(svar)) {
        if (kropp.is_object())
            if (auto f = kropp.find("feil"); f != kropp.end() && f->is_string()) throw KartFeil(f->get<std::string>());
        throw KartFeil("Serverfeil (HTTP " + std::to_string(svar.status) + ")");
    }
    std::optional<grunn::Desimal> km;
    // A missing "km" and one that yields no number both leave km empty and end in the same error.
    if (kropp.is_object())
        if (auto f = kropp.find("km"); f != kropp.end()) km = grunn::desimalFraJsonTall(*f);
    if (!km) throw KartFeil("Uventet svar fra server.");
    return *km;
}

}  // namespace brakvo::net
