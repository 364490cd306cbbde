/*
 * Turns a typed organisation number into a filled BrregEnhet with a single GET to the register.
 * The number is checked before the request, and bad input, a missing entity and a failed exchange
 * leave as BrregFeil with different codes. Once the reply has proved to be a JSON object the rest
 * is lenient: a field that is missing or of another type leaves its default.
 */
#include "net/Brreg.h"
#include "grunn/JsonLesing.h"

#include <nlohmann/json.hpp>

#include "grunn/Tekst.h"

namespace brakvo::net {

namespace {

using nlohmann::json;

std::string tekstFelt(const json& obj, const char* navn) {
    auto it = obj.find(navn);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "OSLO" and "oslo" both become "Oslo"; the register writes towns in capitals.
std::string storForbokstav(const std::string& s) {
    // The rest is cut at the byte size of the first character, not at 1, since a letter such as Ø
    // takes two bytes in UTF-8.
    const std::string forste = grunn::forsteTegn(s, 1);
    return grunn::versaler(forste) + grunn::minuskler(std::string_view(s).substr(forste.size()));
}

std::string uten(std::string s, char slutt) {
    while (!s.empty() && s.back() == slutt) s.pop_back();
    return s;
}

}  // namespace

std::string brregBaseUrl(const Tjenesteadresser& adresser, const Innstilling& innstilling) {
    // An empty address counts as unset, here and in the settings, and the next source is tried.
    if (adresser.brregUrl && !adresser.brregUrl->empty()) return *adresser.brregUrl;
    if (auto lagret = innstilling(kBrregUrlNokkel); lagret && !lagret->empty()) return *lagret;
    return kBrregStandardUrl;
}

BrregEnhet hentEnhetFraBrreg(std::string_view organisasjonsnummer, const std::string& baseUrl,
                             const HttpGrenser& grenser) {
    // "NO 123 456 789 MVA" gives 123456789. With digits alone left, the number can go into the
    // path without encoding.
    std::string sifre;
    for (char c : organisasjonsnummer)
        if (c >= '0' && c <= '9') sifre += c;
    if (sifre.size() != 9) throw BrregFeil("Organisasjonsnummeret må være 9 sifre.", "ugyldig");

    HttpSvar svar;
    try {
        svar = utforHttp({"GET",
                          uten(baseUrl, '/') + "/enhetsregisteret/api/enheter/" + sifre,
                          {{"Accept", "application/json"}},
                          {}},
                         grenser);
    } catch (const NettverkFeil&) {
        // The transport's own words ("Couldn't resolve host name") tell the owner nothing; the way
        // on is to type the fields.
        throw BrregFeil(kBrregUtenKontakt, "nettverk");
    }
    // Must come before the general status test, which would report an unknown number as a network
    // error.
    if (svar.status == 404 || svar.status == 410)
        throw BrregFeil("Fant ikke firmaet i Brønnøysundregisteret.", "ikke_funnet");
    if (svar.status < 200 || svar.status >= 300)
        throw BrregFeil("Nettverksfeil: HTTP " + std::to_string(svar.status), "nettverk");

    // A body that does not parse becomes JSON null, so the one object test below refuses it along
    // with arrays and bare values.
    const json kropp = grunn::lesJson(svar.kropp).value_or(nullptr);
    if (!kropp.is_object()) throw BrregFeil("Nettverksfeil: ugyldig svar fra Brønnøysundregisteret.", "nettverk");

    BrregEnhet e;
    e.organisasjonsnummer = sifre;
    e.navn = tekstFelt(kropp, "navn");
    if (auto f = kropp.find("organisasjonsform"); f != kropp.end() && f->is_object())
        e.organisasjonsform = tekstFelt(*f, "kode");
    if (auto m = kropp.find("registrertIMvaregisteret"); m != kropp.end() && m->is_boolean()) e.mvaRegistrert = *m;

    const json* adresse = nullptr;
    // The first of the two that is an object supplies all the address fields. They are not mixed:
    // a business address without a postcode leaves postnummer empty even if the postal address has
    // one.
    for (const char* felt : {"forretningsadresse", "postadresse"}) {
        auto it = kropp.find(felt);
        if (it != kropp.end() && it->is_object()) {
            adresse = &*it;
            break;
        }
    }
    if (adresse) {
        if (auto linjer = adresse->find("adresse"); linjer != adresse->end() && linjer->is_array()) {
            for (const auto& l : *linjer) {
                if (!l.is_string() || l.get<std::string>().empty()) continue;
                // The separator follows what is already kept, so "Gata 1", "", "Bygg B" becomes
                // "Gata 1, Bygg B".
                if (!e.adresse.empty()) e.adresse += ", ";
                e.adresse += l.get<std::string>();
            }
        }
        e.postnummer = tekstFelt(*adresse, "postnummer");
        e.poststed = storForbokstav(tekstFelt(*adresse, "poststed"));
        // Assigned only when the register names a country, so that the default "Norge" survives.
        if (auto land = tekstFelt(*adresse, "land"); !land.empty()) e.land = storForbokstav(land);
    }
    return e;
}

}  // namespace brakvo::net
