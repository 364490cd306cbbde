#pragma once
// The single company row.
#include <cstdint>
#include <optional>
#include <string>

#include "data/poster/Grunndata.h"
#include "db/Db.h"

namespace brakvo::data {

// The fields a form edits; a missing field keeps its stored value (an empty key clears it).
struct FirmaEndring {
    std::optional<std::string> navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto;
    std::optional<bool> mvaRegistrert;
    std::optional<std::string> regnskapsaarStart;
    std::optional<std::string> googleMapsApiKey;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("navn", "navn", s.navn);
        f("organisasjonsnummer", "organisasjonsnummer", s.organisasjonsnummer);
        f("adresse", "adresse", s.adresse);
        f("postnummer", "postnummer", s.postnummer);
        f("poststed", "poststed", s.poststed);
        f("epost", "epost", s.epost);
        f("telefon", "telefon", s.telefon);
        f("bankkonto", "bankkonto", s.bankkonto);
        f("mvaRegistrert", "mva_registrert", s.mvaRegistrert);
        f("regnskapsaarStart", "regnskapsaar_start", s.regnskapsaarStart);
        f("googleMapsApiKey", "google_maps_api_key", s.googleMapsApiKey);
    }
};

inline constexpr const char* kUgyldigOrganisasjonsnummer =
    "Organisasjonsnummeret er ugyldig: det må være 9 sifre med riktig kontrollsiffer.";
inline constexpr const char* kUgyldigBankkonto =
    "Bankkontonummeret er ugyldig: det må være 11 sifre med riktig kontrollsiffer.";

class FirmaDb {
public:
    explicit FirmaDb(db::Tilkobling& db) : db_(db) {}

    std::optional<Firma> hent();  // the first row
    // Refuses a bad date or check digit; stores the organisation number as its nine digits.
    void oppdater(std::int64_t id, const FirmaEndring& endring);
    std::int64_t opprett(const Firma& firma);

private:
    db::Tilkobling& db_;
};

}  // namespace brakvo::data
