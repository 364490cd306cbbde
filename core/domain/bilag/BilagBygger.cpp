/*
 * Collects the head and lines of one voucher in memory and hands them to the repository as posted.
 * The setters return the builder for chaining and check nothing; the balance is tested when
 * nyttBilag() runs, which poster() calls before it reaches the repository. Building copies the
 * lines and leaves the builder unchanged, so a second poster() asks for a second voucher.
 */
#include "domain/bilag/BilagBygger.h"

#include <nlohmann/json.hpp>

#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::bilag {

using grunn::Desimal;

namespace {
// The voucher repository lets a posted voucher through up to this difference.
const Desimal kToleranse = Desimal::fraTekst("0.01");

// A line without its amount; debet() and kredit() set the side.
data::Bilagslinje nyLinje(std::int64_t kontoId, std::string tekst, std::int64_t mvaKode) {
    data::Bilagslinje l;
    l.kontoId = kontoId;
    l.beskrivelse = std::move(tekst);
    l.mvaKode = mvaKode;
    return l;
}
}  // namespace

// The sums go into the message and, with the description, into separate fields, so a handler need
// not parse the text.
UbalansertBilagFeil::UbalansertBilagFeil(const Desimal& debet, const Desimal& kredit, const std::string& beskrivelse)
    : grunn::BrakvoFeil("Kan ikke postere bilag: debet (" + debet.tekst() + ") ≠ kredit (" + kredit.tekst() + ").",
                        "ubalanse",
                        {{"beskrivelse", beskrivelse}, {"debet", debet.tekst()}, {"kredit", kredit.tekst()}}) {}

BilagBygger::BilagBygger(const grunn::Dato& dato, std::string beskrivelse)
    : dato_(dato), regnskapsaar_(dato.aar), beskrivelse_(std::move(beskrivelse)) {}

// Changes only the year and leaves the date alone: a voucher dated 2025-01-03 starts with year
// 2025, and iRegnskapsaar(2024) books it in 2024 under the same date.
BilagBygger& BilagBygger::iRegnskapsaar(std::int64_t aar) {
    regnskapsaar_ = aar;
    return *this;
}

BilagBygger& BilagBygger::prosjekt(std::optional<std::int64_t> prosjektId) {
    prosjektId_ = prosjektId;
    return *this;
}

BilagBygger& BilagBygger::reverserer(std::string bilagsnummer) {
    reverseringAv_ = std::move(bilagsnummer);
    return *this;
}

BilagBygger& BilagBygger::nummer(data::Bilagsnummer nummer) {
    nummer_ = std::move(nummer);
    return *this;
}

// Both sides are kept as given, without netting: 100 in debit and 30 in credit add 100 to one sum
// and 30 to the other.
BilagBygger& BilagBygger::linje(std::int64_t kontoId, const Desimal& debet, const Desimal& kredit, std::string tekst,
                                std::int64_t mvaKode) {
    linjer_.push_back(nyLinje(kontoId, std::move(tekst), mvaKode));
    linjer_.back().debet = debet;
    linjer_.back().kredit = kredit;
    return *this;
}

BilagBygger& BilagBygger::debet(std::int64_t kontoId, const Desimal& beloep, std::string tekst, std::int64_t mvaKode) {
    linjer_.push_back(nyLinje(kontoId, std::move(tekst), mvaKode));
    linjer_.back().debet = beloep;
    return *this;
}

BilagBygger& BilagBygger::kredit(std::int64_t kontoId, const Desimal& beloep, std::string tekst, std::int64_t mvaKode) {
    linjer_.push_back(nyLinje(kontoId, std::move(tekst), mvaKode));
    linjer_.back().kredit = beloep;
    return *this;
}

// Signs are kept, so a negative debit lowers this sum and does not move to the credit side: 500
// and -100 give 400.
Desimal BilagBygger::sumDebet() const {
    Desimal s;
    for (const auto& l : linjer_) s += l.debet;
    return s;
}

Desimal BilagBygger::sumKredit() const {
    Desimal s;
    for (const auto& l : linjer_) s += l.kredit;
    return s;
}

void BilagBygger::sjekkBalanse() const {
    const Desimal d = sumDebet();
    const Desimal k = sumKredit();
    // The limit itself passes, in either direction: 100.00 against 99.99 differs by 0.01 and is
    // accepted, 100.00 against 99.98 throws.
    if ((d - k).abs() > kToleranse) throw UbalansertBilagFeil(d, k, beskrivelse_);
}

data::NyttBilag BilagBygger::nyttBilag() const {
    sjekkBalanse();
    data::NyttBilag bilag;
    bilag.regnskapsaar = regnskapsaar_;
    bilag.dato = dato_.tekst();
    bilag.beskrivelse = beskrivelse_;
    bilag.postert = true;  // stamped by the repository with the instant it stamps `opprettet`
    bilag.reverseringAv = reverseringAv_;
    bilag.prosjektId = prosjektId_;
    bilag.linjer = linjer_;
    // Number and sequence are set together or not at all; when both are left unset, the repository
    // takes the year's next number.
    if (nummer_) {
        bilag.nummer = nummer_->nummer;
        bilag.sekvensnummer = nummer_->sekvens;
    }
    return bilag;
}

data::OpprettetBilag BilagBygger::poster(db::Tilkobling& db, const grunn::Klokke& klokke) const {
    // The repository takes the year's next number and writes head and lines in one transaction
    // (a savepoint when the caller's is open).
    return data::BilagDb(db, klokke).opprett(nyttBilag());
}

}  // namespace brakvo::bilag
