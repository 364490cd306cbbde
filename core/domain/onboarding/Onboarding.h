#pragma once
// The two ways out of the onboarding wizard that write: finishing with a trade (its section preset
// and the done flag), and saving the company step before finishing. Each is one transaction, so a
// failure leaves neither a half-saved company nor a changed settings row.
#include <string>

#include "data/poster/Felter.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::onboarding {

// The company step's form. An empty text keeps the stored value; the VAT box is always written.
struct FirmaSkjema {
    std::string navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto;
    bool mvaRegistrert = false;
    std::string regnskapsaarStart;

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
    }
};

// Stores the trade with its preset (replacing the visible sections) and marks onboarding done.
// Without a settings row nothing is written. An unknown trade is refused.
void fullforOnboarding(db::Tilkobling& db, const std::string& bransje);

// Writes the form's non-empty fields and its VAT status to the company row, shows "mva" when the
// box is ticked, then finishes onboarding with the trade.
void lagreFirma(db::Tilkobling& db, const std::string& bransje, const FirmaSkjema& skjema);

}  // namespace brakvo::onboarding
