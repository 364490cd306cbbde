#pragma once
// The accounting years the books are open for: from the year before their first (last year's
// purchases and prepayments are registered there as the books begin) to the year after this one;
// before a company is set up there is no first year, and no bound below.
// A date outside them is a typing error or a hostile row (a draft for 9999-12-31, a trip of 1900),
// never a real posting, so every path that posts refuses it before anything is written.
#include <cstdint>
#include <string_view>

#include "db/Db.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

struct Regnskapsaarene {
    std::int64_t forste = 0;  // the books' first: the company's start or the oldest posted voucher, at most this year
    std::int64_t iAar = 0;
    bool harFirma = false;  // a company with a start year: the years below are bounded
    std::int64_t siste() const { return iAar + 1; }
    std::int64_t forsteAapne() const { return forste - 1; }
};

Regnskapsaarene regnskapsaarene(db::Tilkobling& db, const grunn::Klokke& klokke);

// Throws BrakvoFeil (kode "utenfor_aapne_aar", fields "felt" and "verdi") for a date whose year is
// not open: "<felt> 9999-12-31 ligger utenfor de åpne regnskapsårene (2024–2027)." (without a
// company: "<felt> 9999-12-31 ligger etter de åpne regnskapsårene (til og med 2027).")
void kontrollerAapentAar(db::Tilkobling& db, const grunn::Klokke& klokke, const grunn::Dato& dato,
                         std::string_view felt);

}  // namespace brakvo::data
