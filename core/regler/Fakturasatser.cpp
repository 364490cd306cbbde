/*
 * Keeps the table of VAT rates an invoice line may have, and tests and refuses rates by it. The
 * test and the error text read the same table, so a rate added there is both accepted and listed.
 */
#include "regler/Fakturasatser.h"

#include <algorithm>
#include <string>

namespace brakvo::regler {

std::span<const int> fakturaMvaSatser() {
    static constexpr int satser[] = {0, 12, 15, 25};
    return satser;
}

bool erFakturaMvaSats(const grunn::Desimal& sats) {
    const auto t = fakturaMvaSatser();
    return std::any_of(t.begin(), t.end(), [&](int s) { return sats == s; });
}

namespace {
// "0, 12, 15 eller 25"
std::string satsliste() {
    const auto t = fakturaMvaSatser();
    std::string ut;
    for (std::size_t i = 0; i < t.size(); ++i)
        ut += (i == 0 ? "" : i + 1 == t.size() ? " eller " : ", ") + std::to_string(t[i]);
    return ut;
}
}  // namespace

UgyldigMvaSats::UgyldigMvaSats(const grunn::Desimal& sats)
    : grunn::BrakvoFeil("MVA-sats " + sats.tekst() + " % finnes ikke. Velg " + satsliste() + " %.", "ugyldig_mva_sats",
                        {{"mvaSats", sats.tekst()}}) {}

void sjekkFakturaMvaSats(const grunn::Desimal& sats) {
    if (!erFakturaMvaSats(sats)) throw UgyldigMvaSats(sats);
}

// Both values must stay in the table, or sjekkFakturaMvaSats would refuse a new line's own
// default.
grunn::Desimal standardMvaSats(bool mvaRegistrert) { return mvaRegistrert ? 25 : 0; }

}  // namespace brakvo::regler
