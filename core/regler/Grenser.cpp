/*
 * Tests counts, distances and mileage rates against fixed bounds and words the refusal with the
 * field's name. Counts and distances have a check that throws; for the rate there is only a test
 * and a message, so the caller acts on the result.
 */
#include "regler/Grenser.h"

#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::regler {

namespace {

[[noreturn]] void utenfor(std::string_view felt, const std::string& melding) {
    // The field name goes into the error's data as well as its text, so a receiver need not parse
    // the message to find the field.
    throw grunn::BrakvoFeil(std::string(felt) + " " + melding, "utenfor_grense", {{"felt", std::string(felt)}});
}

}  // namespace

void kontrollerAntall(std::int64_t verdi, std::int64_t min, std::int64_t maks, std::string_view felt) {
    if (verdi < min || verdi > maks)
        utenfor(felt, "må være et helt tall fra " + std::to_string(min) + " til " + std::to_string(maks) + ".");
}

// 0.1 and 20000 pass; 0 and 20000.1 do not.
bool gyldigeKilometer(const grunn::Desimal& km) { return km.erPositiv() && km <= grunn::Desimal(kMaksKilometer); }

std::string kilometerMelding(std::string_view felt) {
    return std::string(felt) + " må være over 0 og høyst " + std::to_string(kMaksKilometer) + " km.";
}

void kontrollerKilometer(const grunn::Desimal& km, std::string_view felt) {
    if (!gyldigeKilometer(km))
        throw grunn::BrakvoFeil(kilometerMelding(felt), "utenfor_grense", {{"felt", std::string(felt)}});
}

bool gyldigKmSats(const grunn::Desimal& sats) { return sats.erPositiv() && sats <= grunn::Desimal(kMaksKmSats); }

std::string kmSatsMelding(std::string_view felt) {
    return std::string(felt) + " må være over 0 og høyst " + std::to_string(kMaksKmSats) + " kr per km.";
}

}  // namespace brakvo::regler
