/*
 * Runs the receipt relay in three steps over one LeverandorTjeneste: start obtains the upload
 * address, sjekk lists what is waiting, and hent downloads one receipt by its id. The object keeps
 * no session state of its own, so the calls are tied together only by the service's token and the
 * ids. A refused start or download throws, while a refused listing comes back empty.
 */
#include "net/Mobilkvittering.h"

#include <algorithm>

#include "grunn/Tekst.h"
#include "grunn/JsonLesing.h"

namespace brakvo::net {

using grunn::BrakvoFeil;

namespace {

std::string statustekst(const HttpSvar& svar) { return "HTTP " + std::to_string(svar.status); }
bool ok(const HttpSvar& svar) { return svar.status >= 200 && svar.status < 300; }

std::string tekstfelt(const nlohmann::json& j, const char* navn, const char* standard) {
    const auto it = j.find(navn);
    return it != j.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : standard;
}

}  // namespace

bool erTryggId(std::string_view id) {
    // "." and ".." consist of permitted characters but have a special meaning as path segments, so
    // they are refused by name.
    return !id.empty() && id.size() <= 128 && id != "." && id != ".." && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

std::string Mobilkvittering::start() const {
    const HttpSvar svar = tjeneste_.postSvar("/kvittering/start", nlohmann::json::object());
    if (!ok(svar)) {
        // The relay's own words, kept short: a page of HTML is no message.
        const std::string kropp = grunn::forsteTegn(grunn::trimmet(svar.kropp), 300);
        throw BrakvoFeil("Kunne ikke starte sesjon: " + (kropp.empty() ? statustekst(svar) : kropp), "leverandor");
    }
    const auto j = grunn::lesJson(svar.kropp).value_or(nullptr);
    // A body that is no object also ends up at end(), so a bad shape, a missing field and a
    // refused address share one error.
    const auto url = j.is_object() ? j.find("opplastingsUrl") : j.end();
    if (url == j.end() || !url->is_string() || !tillattAdresse(url->get<std::string>()))
        throw BrakvoFeil("Ugyldig svar fra leverandørtjenesten.", "leverandor");
    return url->get<std::string>();
}

std::vector<VentendeKvittering> Mobilkvittering::sjekk() const {
    const HttpSvar svar = tjeneste_.hentSvar("/kvittering/sjekk");
    std::vector<VentendeKvittering> ut;
    // Only a reply with a bad status is swallowed here; a NettverkFeil from the request still
    // reaches the caller.
    if (!ok(svar)) return ut;
    const auto j = grunn::lesJson(svar.kropp).value_or(nullptr);
    const auto liste = j.is_object() ? j.find("kvitteringer") : j.end();
    if (liste == j.end() || !liste->is_array()) return ut;
    for (const auto& k : *liste) {
        if (!k.is_object()) continue;
        std::string id;
        // The id may come as a string or an integer: 17 becomes "17". Other types leave it empty,
        // and erTryggId then drops the entry.
        if (const auto i = k.find("id"); i != k.end() && i->is_string())
            id = i->get<std::string>();
        else if (i != k.end() && i->is_number_integer())
            id = std::to_string(i->get<std::int64_t>());
        if (!erTryggId(id)) continue;
        ut.push_back({id, tekstfelt(k, "filnavn", "kvittering.jpg"), tekstfelt(k, "mime_type", "image/jpeg")});
    }
    return ut;
}

std::string Mobilkvittering::hent(const std::string& id) const {
    // Checked again because a caller may pass an id that did not come from sjekk, and it becomes
    // part of the request path.
    if (!erTryggId(id)) throw BrakvoFeil("Ugyldig kvitterings-id fra leverandørtjenesten.", "leverandor");
    HttpSvar svar;
    // Only the network failure is reworded, with its code set to "nettverk"; other exceptions pass
    // through as they are.
    try {
        svar = tjeneste_.hentSvar("/kvittering/hent/" + urlKodet(id));
    } catch (const NettverkFeil& e) {
        throw BrakvoFeil(std::string("Kunne ikke laste ned kvitteringen: ") + e.what(), "nettverk");
    }
    if (!ok(svar)) throw BrakvoFeil("Kunne ikke laste ned kvitteringen: " + statustekst(svar), "leverandor");
    return svar.kropp;
}

}  // namespace brakvo::net
