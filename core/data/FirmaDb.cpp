#include "data/FirmaDb.h"

#include "data/DelvisOppdatering.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "regler/Kontaktfelter.h"
#include "regler/Kontrollsiffer.h"

namespace brakvo::data {

std::optional<Firma> FirmaDb::hent() {
    auto r = db_.hentEn("SELECT * FROM firma LIMIT 1");
    if (!r) return std::nullopt;
    return fraRad<Firma>(*r);
}

namespace {

// The date must be a date, the company's own numbers must carry their check digit, and the
// address and postcode must be what they say (invoices and mail carry them). The
// organisation number is kept as its nine digits, the form every filing and invoice needs.
FirmaEndring sjekket(FirmaEndring e) {
    if (e.regnskapsaarStart && !grunn::Dato::prov(*e.regnskapsaarStart)) throw grunn::UgyldigDato(*e.regnskapsaarStart);
    // An empty text clears the field; anything else must carry its check digit.
    if (e.organisasjonsnummer && !e.organisasjonsnummer->empty() &&
        !regler::erGyldigOrganisasjonsnummer(*e.organisasjonsnummer))
        throw grunn::BrakvoFeil(kUgyldigOrganisasjonsnummer, "ugyldig_firma", {{"felt", "organisasjonsnummer"}});
    if (e.bankkonto && !e.bankkonto->empty() && !regler::erGyldigKontonummer(*e.bankkonto))
        throw grunn::BrakvoFeil(kUgyldigBankkonto, "ugyldig_firma", {{"felt", "bankkonto"}});
    if (auto f = e.epost ? regler::epostFeil("E-post", *e.epost) : std::nullopt)
        throw grunn::BrakvoFeil(*f, "ugyldig_firma", {{"felt", "epost"}});
    if (auto f = e.postnummer ? regler::postnummerFeil("Postnummer", *e.postnummer) : std::nullopt)
        throw grunn::BrakvoFeil(*f, "ugyldig_firma", {{"felt", "postnummer"}});
    if (e.organisasjonsnummer) std::erase_if(*e.organisasjonsnummer, [](char c) { return c < '0' || c > '9'; });
    return e;
}

}  // namespace

void FirmaDb::oppdater(std::int64_t id, const FirmaEndring& endring) {
    oppdaterRad(db_, "firma", id, tilordninger(sjekket(endring)));
}

std::int64_t FirmaDb::opprett(const Firma& f) {
    if (!grunn::Dato::prov(f.regnskapsaarStart)) throw grunn::UgyldigDato(f.regnskapsaarStart);
    return db_
        .kjor(
            "INSERT INTO firma (navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto,"
            " mva_registrert, regnskapsaar_start, google_maps_api_key)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
            {f.navn, f.organisasjonsnummer, f.adresse, f.postnummer, f.poststed, f.epost, f.telefon, f.bankkonto,
             db::flagg(f.mvaRegistrert), f.regnskapsaarStart, f.googleMapsApiKey})
        .lastInsertId;
}

}  // namespace brakvo::data
