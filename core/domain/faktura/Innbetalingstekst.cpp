/*
 * Builds the payment text and the SQL that reads the number back out, both from the same two
 * constants.
 */
#include "domain/faktura/Innbetalingstekst.h"

namespace brakvo::faktura {

namespace {
// Plain ASCII, so its length in bytes is SQLite's in characters.
constexpr std::string_view kForan = "Innbetaling faktura ";
constexpr std::string_view kSkille = " — ";
}  // namespace

std::string innbetalingstekst(std::int64_t fakturanummer, const std::string& kunde) {
    return std::string(kForan) + std::to_string(fakturanummer) + std::string(kSkille) + kunde;
}

// For "Innbetaling faktura 123 — Ola" n is 20 and the separator starts at 24, so 3 characters are
// taken from position 21.
std::string innbetalingsnummerSql(std::string_view kolonne) {
    const std::string k(kolonne), n = std::to_string(kForan.size());
    return "CASE WHEN substr(" + k + ", 1, " + n + ") = '" + std::string(kForan) + "' THEN substr(" + k + ", " + n +
           " + 1, instr(" + k + ", '" + std::string(kSkille) + "') - " + n + " - 1) END";
}

}  // namespace brakvo::faktura
