#pragma once
// Builds one posted voucher for a posting service: lines come in through debet()/kredit(), one
// balance check states the imbalance, and poster() writes the voucher with the year's next number
// in one transaction (a savepoint inside the caller's, so a service can roll back the voucher
// together with the status it sets afterwards).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BilagDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::bilag {

// Debit and credit differ by more than the øre the voucher repository tolerates.
class UbalansertBilagFeil : public grunn::BrakvoFeil {
public:
    UbalansertBilagFeil(const grunn::Desimal& debet, const grunn::Desimal& kredit, const std::string& beskrivelse);
};

class BilagBygger {
public:
    // The accounting year is the date's year unless iRegnskapsaar() says otherwise.
    BilagBygger(const grunn::Dato& dato, std::string beskrivelse);

    BilagBygger& iRegnskapsaar(std::int64_t aar);
    BilagBygger& prosjekt(std::optional<std::int64_t> prosjektId);
    // Marks the voucher as the mirror of the posted voucher with this number.
    BilagBygger& reverserer(std::string bilagsnummer);
    // A number of its own instead of the year's next (an import keeps the number it found free).
    BilagBygger& nummer(data::Bilagsnummer nummer);

    // Amounts go in as given (a credit note books negative amounts); the caller rounds.
    BilagBygger& debet(std::int64_t kontoId, const grunn::Desimal& beloep, std::string tekst, std::int64_t mvaKode = 0);
    BilagBygger& kredit(std::int64_t kontoId, const grunn::Desimal& beloep, std::string tekst,
                        std::int64_t mvaKode = 0);
    // A line with both sides as a file gives them.
    BilagBygger& linje(std::int64_t kontoId, const grunn::Desimal& debet, const grunn::Desimal& kredit,
                       std::string tekst, std::int64_t mvaKode = 0);

    grunn::Desimal sumDebet() const;
    grunn::Desimal sumKredit() const;
    // Throws UbalansertBilagFeil when |Σ debet − Σ kredit| > 0.01.
    void sjekkBalanse() const;

    // Checks the balance, takes the next number of the accounting year (unless nummer() gave one)
    // and writes the posted voucher with its lines. Nothing is left written when any step fails.
    data::OpprettetBilag poster(db::Tilkobling& db, const grunn::Klokke& klokke) const;
    // The posted voucher as the repository writes it, its balance checked.
    data::NyttBilag nyttBilag() const;

    const std::vector<data::Bilagslinje>& linjer() const { return linjer_; }
    std::int64_t regnskapsaar() const { return regnskapsaar_; }
    const grunn::Dato& dato() const { return dato_; }
    const std::string& beskrivelse() const { return beskrivelse_; }

private:
    grunn::Dato dato_;
    std::int64_t regnskapsaar_;
    std::string beskrivelse_;
    std::optional<std::int64_t> prosjektId_;
    std::optional<std::string> reverseringAv_;
    std::optional<data::Bilagsnummer> nummer_;
    std::vector<data::Bilagslinje> linjer_;
};

}  // namespace brakvo::bilag
