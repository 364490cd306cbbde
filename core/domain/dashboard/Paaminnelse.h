#pragma once
// The ready-made reminder mail of an overdue invoice, as a mail link for the system's mail
// program. Every part is percent-encoded, the address too, so no text of the books can add a
// header or a recipient to the message.
#include <cstdint>
#include <string>

#include "grunn/Desimal.h"

namespace brakvo::dashboard {

std::string paaminnelsesEmne(std::int64_t fakturanummer);
// Lines separated by CR LF, as mail links carry them.
std::string paaminnelsesTekst(std::int64_t fakturanummer, const grunn::Desimal& total, const std::string& forfallsdato);
std::string paaminnelseslenke(const std::string& epost, std::int64_t fakturanummer, const grunn::Desimal& total,
                              const std::string& forfallsdato);

}  // namespace brakvo::dashboard
