#include "data/FirmaDb.h"

#include "data/DelvisOppdatering.h"
#include "grunn/Dato.h"

namespace brakvo::data {

std::optional<Firma> FirmaDb::hent() {
    auto r = db_.hentEn("SELECT * FROM firma LIMIT 1");
    if (!r) return std::nullopt;
    return fraRad<Firma>(*r);
}

void FirmaDb::oppdater(std::int64_t id, const FirmaEndring& e) {
    if (e.regnskapsaarStart && !Dato::prov(*e.regnskapsaarStart)) throw UgyldigDato(*e.regnskapsaarStart);
    oppdaterRad(db_, "firma", id, tilordninger(e));
}

std::int64_t FirmaDb::opprett(const Firma& f) {
    if (!Dato::prov(f.regnskapsaarStart)) throw UgyldigDato(f.regnskapsaarStart);
    return db_
        .kjor("INSERT INTO firma (navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto,"
              " mva_registrert, regnskapsaar_start, google_maps_api_key)"
              " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
              {f.navn, f.organisasjonsnummer, f.adresse, f.postnummer, f.poststed, f.epost, f.telefon, f.bankkonto,
               db::flagg(f.mvaRegistrert), f.regnskapsaarStart, f.googleMapsApiKey})
        .lastInsertId;
}

}  // namespace brakvo::data
