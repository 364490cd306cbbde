/*
 * Answers a distance or a set of address suggestions in the same order of work: trim the input,
 * read the cache and the map settings under one short lease, then ask the service with the lease
 * given back. The settings leave the lease in a Kartkilde. Only the distance look-up takes a
 * second lease, to store what it found.
 */
#include "app/KjorebokKart.h"

#include "data/AdresseCacheDb.h"
#include "data/FirmaDb.h"
#include "domain/kjorebok/Kartoppslag.h"
#include "grunn/Tekst.h"
#include "regler/Grenser.h"

namespace brakvo::app {

namespace {

// Reads the company row through the leased connection, so callers fill it before their lease ends.
// Without a row or a configured address, those fields keep their defaults.
kjorebok::Kartkilde kartkilde(Kontekst& kontekst, db::Tilkobling& db) {
    kjorebok::Kartkilde kilde;
    if (auto firma = data::FirmaDb(db).hent()) kilde.egenNokkel = firma->googleMapsApiKey;
    if (const auto& url = kontekst.adresser().googleMapsUrl) kilde.google.baseUrl = *url;
    kilde.leverandor = net::leverandorKonfig(kontekst.adresser(), kontekst.innstilling());
    return kilde;
}

}  // namespace

grunn::Desimal kjoreavstand(Kontekst& kontekst, std::string_view fra, std::string_view til) {
    // The trimmed texts are both the cache key and the question to the service, so " Oslo" and
    // "Oslo" share one stored route.
    const std::string f = grunn::trimmet(fra), t = grunn::trimmet(til);
    if (f.empty() || t.empty()) throw net::KartFeil("Fyll inn fra- og til-adresse før du beregner km.");
    kjorebok::Kartkilde kilde;
    {
        auto leie = kontekst.database().leie();
        // A distance outside the bound (kept by an older version) is asked for anew.
        if (auto km = data::AdresseCacheDb(*leie, kontekst.klokke()).hentRute(f, t);
            km && regler::gyldigeKilometer(*km))
            return *km;
        kilde = kartkilde(kontekst, *leie);
    }
    const grunn::Desimal km = kjorebok::beregnKjoreavstand(f, t, kilde);
    // A reply outside any road's length is the service's fault: refused, and never kept.
    if (!regler::gyldigeKilometer(km))
        throw net::KartFeil("Karttjenesten svarte med en avstand utenfor gyldig område (" + km.tekst() + " km).");
    auto leie = kontekst.database().leie();
    data::AdresseCacheDb(*leie, kontekst.klokke()).lagreRute(f, t, km);
    return km;
}

std::vector<std::string> adresseforslag(Kontekst& kontekst, std::string_view tekst) {
    const std::string t = grunn::trimmet(tekst);
    // Counted in characters, after trimming: a lone "ø" is two bytes in UTF-8, so size() would let
    // it through.
    if (kjorebok::antallTegn(t) < 2) return {};
    std::vector<std::string> lagrede;
    kjorebok::Kartkilde kilde;
    {
        auto leie = kontekst.database().leie();
        lagrede = data::AdresseCacheDb(*leie, kontekst.klokke()).forslag(t, 5);
        kilde = kartkilde(kontekst, *leie);
    }
    return kjorebok::flettAdresseforslag(t, lagrede, kjorebok::hentAdresseforslag(t, kilde));
}

}  // namespace brakvo::app
