/*
 * Turns the owner's withdrawal or deposit into one balanced voucher of two lines.
 * bokforPrivatBevegelse accepts a bank account only if bankkontoerForPrivat lists it, so the
 * choice offered and the choice accepted follow the same rule. Its own checks all come before the
 * builder is asked to post.
 */
#include "domain/bilag/PrivatBevegelse.h"

#include <algorithm>
#include <utility>

#include "data/KontoDb.h"
#include "domain/bilag/BilagBygger.h"
#include "grunn/Beloepsgrense.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Tekst.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::bilag {

std::vector<data::Konto> bankkontoerForPrivat(db::Tilkobling& db) {
    auto kontoer = data::KontoDb(db).aktive();
    std::erase_if(kontoer, [](const data::Konto& k) {
        return !regler::iKontoomraade(k.nummer, regler::FORSTE_BANKKONTO, regler::SISTE_BANKKONTO);
    });
    std::sort(kontoer.begin(), kontoer.end(), [](const auto& a, const auto& b) {
        // False sorts before true, so the standard account comes first whatever its number; the
        // others are equal on the first part and fall back to their numbers.
        return std::pair(a.nummer != regler::STANDARD_BANKKONTO, a.nummer) <
               std::pair(b.nummer != regler::STANDARD_BANKKONTO, b.nummer);
    });
    return kontoer;
}

data::OpprettetBilag bokforPrivatBevegelse(db::Tilkobling& db, const grunn::Klokke& klokke, const PrivatBevegelse& p) {
    const auto banker = bankkontoerForPrivat(db);
    const auto bank = std::find_if(banker.begin(), banker.end(), [&](const auto& k) { return k.id == p.bankKontoId; });
    // This also guards bank, which is dereferenced further down for its name and id.
    if (bank == banker.end() || !p.beloep.erPositiv())
        throw grunn::BrakvoFeil("Velg bankkonto og fyll inn beløp.", "ugyldig_privatbevegelse");
    grunn::kontrollerBeloep(p.beloep, "Beløp");
    const grunn::Dato dato = grunn::Dato::fraTekst(p.dato);

    const bool uttak = p.type == PrivatType::Uttak;
    const auto privat = data::KontoDb(db).finn(uttak ? regler::PRIVATUTTAK : regler::PRIVATINNSKUDD);
    if (!privat)
        throw grunn::BrakvoFeil(uttak ? "Mangler konto 2060 Privatuttak. Aktiver den i Kontoplan."
                                      : "Mangler konto 2061 Privatinnskudd. Aktiver den i Kontoplan.",
                                "mangler_konto");

    const std::string egen = grunn::trimmet(p.beskrivelse);
    const std::string linjetekst = egen.empty() ? (uttak ? "Privatuttak" : "Privatinnskudd") : egen;
    // Without a description the voucher text names the bank account while the lines carry just the
    // type; a given description is used for both.
    const std::string tekst = !egen.empty() ? egen : (uttak ? "Privatuttak fra " : "Privatinnskudd til ") + bank->navn;

    BilagBygger bygger(dato, tekst);
    if (uttak) {
        // A withdrawal credits the bank, a deposit debits it; the same amount on both sides keeps
        // the voucher in balance.
        bygger.debet(privat->id, p.beloep, linjetekst).kredit(bank->id, p.beloep, linjetekst);
    } else {
        bygger.debet(bank->id, p.beloep, linjetekst).kredit(privat->id, p.beloep, linjetekst);
    }
    return bygger.poster(db, klokke);
}

}  // namespace brakvo::bilag
