#pragma once
// Due-date rules: an invoice's due date from its payment days, the frequencies of invoice
// templates and fixed costs, the month step that moves a due date on, and the range of a
// customer's payment days.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"

namespace brakvo::regler {

struct Frekvens {
    std::string_view verdi;  // as stored
    std::string_view navn;   // label
    int maaneder;            // months per step
};

// Invoice templates: manedlig, hver_andre_mnd, kvartalsvis, aarlig (the schema checks them).
std::span<const Frekvens> fakturaFrekvenser();
// Fixed costs: manedlig, kvartalsvis, halvarlig, arlig (the yearly value spelled without the double a).
std::span<const Frekvens> fastKostnadFrekvenser();

class UkjentFrekvens : public grunn::BrakvoFeil {
public:
    explicit UkjentFrekvens(std::string_view frekvens);
};

// Template frequency → months / label; a value outside the four throws UkjentFrekvens.
int maanederMellom(std::string_view frekvens);
std::string_view fakturaFrekvensNavn(std::string_view frekvens);
// Fixed-cost frequency → label, or none for an unknown value.
std::optional<std::string_view> FrekvensVisning(std::string_view frekvens);
// Fixed-cost frequency → months; any value outside the four counts as yearly.
int fastKostnadMaaneder(std::string_view frekvens);

// The next invoice date of a template and the next due date of a fixed cost. Each step starts
// from the date given, so a day clamped to a month's end stays clamped in later steps.
grunn::Dato nesteForfall(const grunn::Dato& dato, std::string_view fakturaFrekvens);
grunn::Dato beregnNesteForfall(const grunn::Dato& dato, std::string_view fastKostnadFrekvens);
// A template's next invoice date after `neste`: it keeps its own day of the month (the start
// date's), clamped to each month's length (31.01 → 28.02 → 31.03). A next date the owner moved
// off that day keeps the day it was moved to.
grunn::Dato nesteMaldato(const grunn::Dato& neste, const grunn::Dato& start, std::string_view fakturaFrekvens);

// An invoice's due date: its date moved on by the payment days (0: due on the invoice date).
grunn::Dato forfallsdato(const grunn::Dato& fakturadato, std::int64_t betalingsfristDager);

inline constexpr int MIN_BETALINGSFRIST_DAGER = 1;
inline constexpr int MAKS_BETALINGSFRIST_DAGER = 90;
// A customer's payment days: a whole number from 1 to 90.
bool gyldigBetalingsfristDager(double dager);
inline constexpr const char* kUgyldigBetalingsfrist = "Betalingsfrist må være et helt antall dager mellom 1 og 90.";

}  // namespace brakvo::regler
