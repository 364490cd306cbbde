/*
 * Copies company details from a SAF-T file into the company row, and tells when the file belongs
 * to another company. Each field is tried on its own against the database, in a dry run as well,
 * so the answer shows what the row would accept. Whether the attempts are kept depends on a single
 * commit at the end.
 */
#include "app/imports/SaftFirma.h"

#include <optional>
#include <tuple>

#include "data/FirmaDb.h"

namespace brakvo::imports {

namespace {
// "NO 912 345 678 MVA" and "912345678" are one number.
std::string sifre(const std::string& tekst) {
    std::string ut;
    for (char c : tekst)
        if (c >= '0' && c <= '9') ut += c;
    return ut;
}
}  // namespace

std::vector<Firmafelt> taFirmaFraSaft(db::Tilkobling& db, const saft::LestFirma& fra, bool skriv) {
    using Felt = std::optional<std::string> data::FirmaEndring::*;
    const std::tuple<const char*, const std::string*, Felt> felter[] = {
        {"Navn", &fra.navn, &data::FirmaEndring::navn},
        {"Organisasjonsnummer", &fra.organisasjonsnummer, &data::FirmaEndring::organisasjonsnummer},
        {"Adresse", &fra.adresse, &data::FirmaEndring::adresse},
        {"Postnummer", &fra.postnummer, &data::FirmaEndring::postnummer},
        {"Poststed", &fra.poststed, &data::FirmaEndring::poststed},
        {"E-post", &fra.epost, &data::FirmaEndring::epost},
        {"Telefon", &fra.telefon, &data::FirmaEndring::telefon},
        {"Bankkonto", &fra.bankkonto, &data::FirmaEndring::bankkonto},
    };
    std::vector<Firmafelt> ut;
    db::Transaksjon tx(db);
    data::FirmaDb firmaDb(db);
    const auto firma = firmaDb.hent();
    // Read once before the loop: the organisation number is itself among the fields written, and
    // checking it afresh would stop the address and the rest after it.
    const bool harOrgnr = firma && !firma->organisasjonsnummer.empty();
    for (const auto& [navn, verdi, felt] : felter) {
        Firmafelt f{navn, *verdi, false, false, {}};
        if (verdi->empty()) {
            f.grunn = "tomt i filen";
        } else if (!firma) {
            f.grunn = "ingen firmarad";
        } else if (harOrgnr) {
            f.grunn = "firmaet har allerede organisasjonsnummer";
        } else {
            data::FirmaEndring endring;
            endring.*felt = *verdi;
            try {
                // The inner transaction confines a refused value to its own field, so fields
                // accepted earlier stay.
                db::Transaksjon sp(db);
                firmaDb.oppdater(firma->id, endring);
                sp.commit();
                f.hentes = true;
            } catch (const grunn::BrakvoFeil& e) {
                f.avvist = true;
                f.grunn = e.what();
            }
        }
        ut.push_back(std::move(f));
    }
    // Without this commit the outer transaction ends with nothing kept, though the list is filled
    // in the same way.
    if (skriv) tx.commit();
    return ut;
}

std::optional<std::string> annetForetak(db::Tilkobling& db, const saft::LestFirma& fra) {
    const auto firma = data::FirmaDb(db).hent();
    if (!firma) return std::nullopt;
    const std::string egen = sifre(firma->organisasjonsnummer), filens = sifre(fra.organisasjonsnummer);
    // A number without digits on either side proves nothing, so only two different numbers give a
    // message.
    if (egen.empty() || filens.empty() || egen == filens) return std::nullopt;
    return "SAF-T-filen er fra et annet foretak: " + (fra.navn.empty() ? std::string("(ukjent firma)") : fra.navn) +
           " (org.nr. " + filens + "). Regnskapet her tilhører " + firma->navn + " (org.nr. " + egen + ").";
}

}  // namespace brakvo::imports
