#pragma once
// The VAT rates an invoice line may carry: the rates of the VAT act this program posts, each with
// its revenue and output-VAT account. Any other rate would be booked outside the VAT act and its
// VAT would be missing from the VAT return.
#include <span>

#include "grunn/Desimal.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::regler {

std::span<const int> fakturaMvaSatser();  // 0, 12, 15, 25 (percent)
bool erFakturaMvaSats(const grunn::Desimal& sats);

class UgyldigMvaSats : public grunn::BrakvoFeil {
public:
    explicit UgyldigMvaSats(const grunn::Desimal& sats);
};

// Throws UgyldigMvaSats for a rate outside the table.
void sjekkFakturaMvaSats(const grunn::Desimal& sats);

// Every store of lines (invoices, quotes, templates) refuses a line outside the table before it
// writes, so no quote or template holds a rate its invoice could never be booked with.
template <class Linjer>
void sjekkLinjesatser(const Linjer& linjer) {
    for (const auto& l : linjer) sjekkFakturaMvaSats(l.mvaSats);
}

// A new line's rate: 25 % for a VAT-registered company, 0 % for one that is not.
grunn::Desimal standardMvaSats(bool mvaRegistrert);

}  // namespace brakvo::regler
