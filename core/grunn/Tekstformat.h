#pragma once
// The Norwegian (nb-NO) number and date texts that invoice documents and e-mails carry, the same
// as the screens show: decimal comma, digits grouped in threes by a no-break space, the minus
// sign U+2212, "kr" after the amount.
#include <cstdint>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::grunn {

// "1 234,50 kr"; negative zero shows as zero.
std::string kroner(const grunn::Desimal& beloep);
// Exactly `desimaler` decimals with digit grouping: "1 234,50".
std::string tall(const grunn::Desimal& verdi, int desimaler = 2);
// No decimals when whole, else two: 2 → "2", 1.5 → "1,50" (the document's quantity format).
std::string antallPaaDokument(const grunn::Desimal& verdi);
// "2026-03-05" → "05.03.2026"; a text that is no date is returned as it is.
std::string datoKort(std::string_view isoDato);
// A size as the owner reads it, in powers of 1024 with the SI unit names, one decimal only below
// ten: "512 byte", "1,5 kB", "64 MB" (the screens' rule).
std::string bytestorrelse(std::uint64_t byte);
// A count with its noun, singular only for one: "1 kjøring", "0 kjøringer", "3 kjøringer".
std::string antallAv(std::size_t antall, std::string_view entall, std::string_view flertall);

}  // namespace brakvo::grunn
