/*
 * Asks Google's distance matrix and place autocomplete services and reduces their replies to a
 * distance or a list of texts. Both look-ups take the same path: trim the input, refuse an empty
 * key, fetch through a Kall, and let sjekkStatus pass the reply before its contents are read.
 * Failures met on the way are thrown as KartFeil, with the key cut from text that came from
 * outside.
 */
#include "net/GoogleMaps.h"

#include <nlohmann/json.hpp>

#include "grunn/JsonTall.h"
#include "grunn/Tekst.h"
#include "grunn/JsonLesing.h"

namespace brakvo::net {

namespace {

using nlohmann::json;

// Google's texts and the transport's are passed on; the key is cut out of them whatever they say.
std::string utenNokkel(std::string tekst, std::string_view nokkel) {
    // An empty search text is found at every position, so the loop below would insert marks
    // without end.
    if (nokkel.empty()) return tekst;
    for (auto p = tekst.find(nokkel); p != std::string::npos; p = tekst.find(nokkel, p))
        tekst.replace(p, nokkel.size(), "…");
    return tekst;
}

// A missing field and one of another type both read as empty, which the status checks then treat
// as a failure.
std::string tekstFelt(const json& obj, const char* navn) {
    auto it = obj.find(navn);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string utenSkraastrek(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// What one look-up needs for its request and its errors. It owns neither the settings nor the key,
// so both must outlive it; the callers keep the trimmed key in a local declared before it.
struct Kall {
    const GoogleMaps& kart;
    std::string_view nokkel;

    [[noreturn]] void feil(const std::string& melding) const { throw KartFeil(melding); }
    // A message that ends in a text from outside (Google's, or the transport's).
    [[noreturn]] void feil(const std::string& melding, const std::string& ekstern) const {
        throw KartFeil(melding + utenNokkel(ekstern, nokkel));
    }

    // GET of the path with the parameters in their order; the body read as JSON whatever the status.
    json hent(const char* sti, std::initializer_list<std::pair<const char*, std::string_view>> parametre) const {
        std::string url = utenSkraastrek(kart.baseUrl) + sti;
        // The first parameter follows "?", the later ones "&", and only the values are encoded:
        // origins "Oslo S" becomes "?origins=Oslo%20S&destinations=...".
        char skille = '?';
        for (const auto& [navn, verdi] : parametre) {
            url += skille + std::string(navn) + "=" + urlKodet(verdi);
            skille = '&';
        }
        HttpSvar svar;
        try {
            svar = utforHttp({"GET", url, {{"Accept", "application/json"}}, {}}, kart.grenser);
        } catch (const NettverkFeil& e) {
            feil("Nettverksfeil mot Google: ", e.what());
        }
        // The HTTP status is not consulted, so an error reply with a JSON body still reaches
        // sjekkStatus, which can show Google's own message.
        auto j = grunn::lesJson(svar.kropp);
        if (!j)
            feil("Kunne ikke tolke Google-svar: ",
                 grunn::jsonForDyp(svar.kropp) ? "nestet for dypt" : "ikke gyldig JSON");
        return std::move(*j);
    }

    // The reply's top-level status: OK and ZERO_RESULTS go on, everything else fails.
    void sjekkStatus(const json& svar) const {
        // A reply that is not an object gets an empty status and so ends in the general error at
        // the bottom.
        const std::string status = svar.is_object() ? tekstFelt(svar, "status") : "";
        if (status == "OK" || status == "ZERO_RESULTS") return;
        std::string detalj = "ukjent feil";
        if (svar.is_object())
            if (auto e = svar.find("error_message"); e != svar.end() && e->is_string()) detalj = e->get<std::string>();
        if (status == "INVALID_REQUEST") feil("Ugyldig forespørsel til Google: ", detalj);
        if (status == "REQUEST_DENIED") feil("Google avviste nøkkelen: ", detalj);
        if (status == "OVER_QUERY_LIMIT") feil("Google-kvoten er brukt opp (prøv igjen senere)");
        // The status is also text from outside and sits in the first argument, which feil does not
        // clean, so the key is cut from it here.
        feil("Google-feil (" + utenNokkel(status, nokkel) + "): ", detalj);
    }
};

// The result points into obj and is valid only as long as that lives. Null covers a missing field,
// one that is no array, and an empty array.
const json* forsteIListe(const json& obj, const char* navn) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(navn);
    if (it == obj.end() || !it->is_array() || it->empty()) return nullptr;
    return &(*it)[0];
}

}  // namespace

grunn::Desimal GoogleMaps::avstandKm(std::string_view fra, std::string_view til, std::string_view nokkel) const {
    const std::string f = grunn::trimmet(fra), t = grunn::trimmet(til), k = grunn::trimmet(nokkel);
    if (k.empty()) throw KartFeil(kIngenGoogleNokkel);
    if (f.empty() || t.empty()) throw KartFeil("Fyll inn både fra- og til-adresse");

    Kall kall{*this, k};
    const json svar =
        kall.hent("/maps/api/distancematrix/json",
                  {{"origins", f}, {"destinations", t}, {"key", k}, {"mode", "driving"}, {"language", "no"}});
    kall.sjekkStatus(svar);

    // One origin and one destination are asked for, so the answer is the first element of the
    // first row.
    const json* rad = forsteIListe(svar, "rows");
    const json* element = rad ? forsteIListe(*rad, "elements") : nullptr;
    if (!element) kall.feil("Google returnerte ingen rute");

    // The element has a status of its own: the request as a whole can be OK while this pair of
    // addresses has no route.
    const std::string status = element->is_object() ? tekstFelt(*element, "status") : "";
    if (status == "NOT_FOUND" || status == "ZERO_RESULTS") kall.feil("Fant ingen kjørerute mellom adressene");
    if (status != "OK") kall.feil("Google kunne ikke beregne rute: ", status);

    std::optional<grunn::Desimal> meter;
    // Past the status checks the element is known to be an object, as anything else read as an
    // empty status and was thrown out.
    if (auto d = element->find("distance"); d != element->end() && d->is_object())
        if (auto v = d->find("value"); v != d->end()) meter = grunn::desimalFraJsonTall(*v);
    if (!meter) kall.feil("Google-svaret manglet avstand");
    // Google gives metres: 12345 becomes 12.345 and then 12.3 km, while 12350 becomes 12.4.
    return (*meter / grunn::Desimal(1000)).avrund(1);
}

std::vector<std::string> GoogleMaps::autocomplete(std::string_view input, std::string_view nokkel) const {
    const std::string i = grunn::trimmet(input), k = grunn::trimmet(nokkel);
    if (k.empty()) throw KartFeil(kIngenGoogleNokkel);
    // Bytes, not letters: "Øy" is three bytes and is sent. The key is checked first, so a missing
    // key is reported for short input too.
    if (i.size() < 3) return {};

    Kall kall{*this, k};
    const json svar = kall.hent("/maps/api/place/autocomplete/json",
                                {{"input", i}, {"key", k}, {"components", "country:no"}, {"language", "no"}});
    kall.sjekkStatus(svar);

    std::vector<std::string> ut;
    auto p = svar.is_object() ? svar.find("predictions") : svar.end();
    // A reply without a list of predictions counts as no suggestions, not as an error.
    if (!svar.is_object() || p == svar.end() || !p->is_array()) return ut;
    for (const auto& forslag : *p)
        if (forslag.is_object())
            if (auto d = forslag.find("description"); d != forslag.end() && d->is_string())
                ut.push_back(d->get<std::string>());
    return ut;
}

}  // namespace brakvo::net
