#pragma once
// The two ways out of the onboarding wizard that write: finishing with a trade (its section preset
// and the done flag), and saving the company step before finishing. Each is one transaction, so a
// failure leaves neither a half-saved company nor a changed settings row.
#include <string>

#include "data/FirmaDb.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::onboarding {

// Stores the trade with its preset (replacing the visible sections) and marks onboarding done.
// Without a settings row nothing is written. An unknown trade is refused.
void fullforOnboarding(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& bransje);

// Writes the company step's form to the company row: a text left empty keeps the stored value and
// the VAT box is always written (unticked when absent). Shows "mva" when the box is ticked, then
// finishes onboarding with the trade.
void lagreFirma(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& bransje, data::FirmaEndring skjema);

}  // namespace brakvo::onboarding
