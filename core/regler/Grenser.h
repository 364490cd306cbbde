#pragma once
// Sane bounds on the counts and distances the owner types, another program writes or a service
// answers: beyond them a figure is a typing error or a hostile value, never a real one, and it
// is refused with a message that names the field before anything is posted or kept.
#include <cstdint>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::regler {

inline constexpr std::int64_t kMaksDiettDager = 366;    // one journey's days: a year
inline constexpr std::int64_t kMaksMaaneder = 600;      // an accrual's months: 50 years
inline constexpr std::int64_t kMaksLevetidAar = 100;    // a fixed asset's years of life
inline constexpr std::int64_t kMaksKilometer = 20'000;  // one trip by car
inline constexpr std::int64_t kMaksKmSats = 10;         // kr per km: a few times the state's rate

// Throws BrakvoFeil "<felt> må være et helt tall fra <min> til <maks>." (kode "utenfor_grense",
// field in "felt") unless min <= verdi <= maks.
void kontrollerAntall(std::int64_t verdi, std::int64_t min, std::int64_t maks, std::string_view felt);

// True for a distance above 0 and at most kMaksKilometer.
bool gyldigeKilometer(const grunn::Desimal& km);
// "<felt> må være over 0 og høyst 20000 km." for a distance that is not gyldigeKilometer.
std::string kilometerMelding(std::string_view felt);
// Throws BrakvoFeil with kilometerMelding unless gyldigeKilometer(km).
void kontrollerKilometer(const grunn::Desimal& km, std::string_view felt);

// True for a mileage rate above 0 and at most kMaksKmSats kr per km.
bool gyldigKmSats(const grunn::Desimal& sats);
// "<felt> må være over 0 og høyst 10 kr per km." for a rate that is not gyldigKmSats.
std::string kmSatsMelding(std::string_view felt);

}  // namespace brakvo::regler
