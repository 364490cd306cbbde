/*
 * Records for the company, an account and the settings, each with one `felter` list that serves
 * both the row mapper and the JSON form. None carries `skade`, so a stored value that cannot be
 * read fails the read. fraJson starts from a fresh record, so keys missing from the JSON come out
 * as the initial values below and not as what the row holds; a caller that saves the result needs
 * the full set of keys.
 */
#pragma once
// Records of the company, the chart of accounts and the settings row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Felter.h"

namespace brakvo::data {

struct Firma {
    std::int64_t id = 0;
    // Text throughout, so leading zeros survive: a postnummer of "0150" stays four characters.
    // NULL in a column leaves the text empty.
    std::string navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto;
    bool mvaRegistrert = false;
    std::string regnskapsaarStart;
    std::string googleMapsApiKey;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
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

struct Konto {
    std::int64_t id = 0;
    // The account number, a separate value from the row's `id`; records that name an account by
    // number must be matched on this one.
    std::int64_t nummer = 0;
    std::string navn;
    std::int64_t klasse = 0;
    std::int64_t mvaKode = 0;
    // An exact decimal, where NULL is read as 0. A text that is no number throws, and fraRader
    // then returns no accounts at all.
    grunn::Desimal inngaaendeSaldo;
    bool aktiv = true;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("nummer", "nummer", s.nummer);
        f("navn", "navn", s.navn);
        f("klasse", "klasse", s.klasse);
        f("mvaKode", "mva_kode", s.mvaKode);
        f("inngaaendeSaldo", "inngaaende_saldo", s.inngaaendeSaldo);
        f("aktiv", "aktiv", s.aktiv);
    }
};

struct Konfigurasjon {
    std::int64_t id = 0;
    // Empty when no logo is stored, which tilJson writes as null; otherwise the bytes cross as
    // base64 with the rest of the settings.
    std::optional<db::Blob> logoData;
    std::string primaerfargeHex = "#0066CC";
    std::string sekundaerfargeHex = "#5856D6";
    std::string fakturaHeaderTekst, fakturaFooterTekst;
    // Stands in when the column is NULL, as for the other texts and integers with an initial value
    // here. A stored empty text is not NULL and stays empty.
    std::string betalingsbetingelser = "Ved forsinket betaling påløper forsinkelsesrente etter forsinkelsesrenteloven.";
    std::string standardEpostTekst;
    std::int64_t fakturanummerStart = 1001;
    std::int64_t standardBetalingsfristDager = 14;
    bool visRapporter = true;
    bool visBokforing = true;
    bool krevGodkjenningFakturaer = false;
    std::string adminPinHash;
    std::string sisteEndret;
    // The standard sections apply to a new record and when the JSON key is absent or null. A JSON
    // array replaces them whole, and a row's value comes from lesSeksjoner, which overwrites them.
    std::vector<std::string> synligeSeksjoner = standardSeksjoner();
    bool onboardingFullfort = false;
    std::string bransje = "annet";

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("logoData", "logo_data", s.logoData);
        f("primaerfargeHex", "primaerfarge_hex", s.primaerfargeHex);
        f("sekundaerfargeHex", "sekundaerfarge_hex", s.sekundaerfargeHex);
        f("fakturaHeaderTekst", "faktura_header_tekst", s.fakturaHeaderTekst);
        f("fakturaFooterTekst", "faktura_footer_tekst", s.fakturaFooterTekst);
        f("betalingsbetingelser", "betalingsbetingelser", s.betalingsbetingelser);
        f("standardEpostTekst", "standard_epost_tekst", s.standardEpostTekst);
        f("fakturanummerStart", "fakturanummer_start", s.fakturanummerStart);
        f("standardBetalingsfristDager", "standard_betalingsfrist_dager", s.standardBetalingsfristDager);
        f("visRapporter", "vis_rapporter", s.visRapporter);
        f("visBokforing", "vis_bokforing", s.visBokforing);
        f("krevGodkjenningFakturaer", "krev_godkjenning_fakturaer", s.krevGodkjenningFakturaer);
        f("adminPinHash", "admin_pin_hash", s.adminPinHash);
        f("sisteEndret", "siste_endret", s.sisteEndret);
        f("synligeSeksjoner", "synlige_seksjoner", s.synligeSeksjoner);
        f("onboardingFullfort", "onboarding_fullfort", s.onboardingFullfort);
        f("bransje", "bransje", s.bransje);
    }
};

}  // namespace brakvo::data
