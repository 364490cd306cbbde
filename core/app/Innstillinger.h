#pragma once
// The settings screen's save: the company fields and the settings fields the owner changed, in
// one transaction; a VAT-registered company then has "mva" among its visible sections. Fields the
// form does not send (the section list, the onboarding flag, the logo, the trade, what an import
// set) are never written here, so a copy loaded earlier cannot undo them.
#include <nlohmann/json.hpp>

#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "domain/saldo/Saldoberegner.h"

namespace brakvo::app {

// {firma, konfigurasjon}: both records as stored after the save.
nlohmann::json lagreInnstillinger(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FirmaEndring& firma,
                                  const data::KonfigurasjonEndring& konfigurasjon);

inline constexpr const char* kAarsskifteOrd = "SETT IB";

// The year-end card's run: the typed word exactly, a year from 2000 to 2100, and a year whose
// opening balances were set already is refused ("Årsskiftet for <år> er allerede kjørt.").
saldo::Aarsskifte kjorAarsskifteMedBekreftelse(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar,
                                               const std::string& bekreftelse);

}  // namespace brakvo::app
