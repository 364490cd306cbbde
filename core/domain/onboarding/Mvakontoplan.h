#pragma once
// The chart a VAT-registered trade starts with: its sales, VAT and purchase accounts active, so the
// first invoice and receipt post to accounts that carry the right VAT codes.
#include <string>

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::onboarding {

// Activates the trade's VAT accounts, creating one the chart lacks; an unknown trade takes the
// general set. Changes nothing else of an account that exists.
void aktiverMvaKontoer(db::Tilkobling& db, const std::string& bransje);

}  // namespace brakvo::onboarding
