#pragma once
// The liquidity forecast: today's balance of the bank accounts, the open invoices on their due
// dates and the active fixed costs on each of their due dates, month by month over the next 3, 6
// or 12 months, with a warning when a month's forecast balance goes below zero.
#include <string>
#include <vector>

#include "db/Db.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::likviditet {

struct ForventetPost {
    std::string dato;
    std::string beskrivelse;
    grunn::Desimal beloep;  // positive in, negative out
    std::string type;       // "inn" or "ut"
    std::string kategori;   // "Faktura" or "Fast kostnad"
};

struct Maaned {
    int aar = 0;
    int mnd = 0;  // 1–12
    grunn::Desimal inn, ut, netto;
    grunn::Desimal prognose;  // the start balance plus the netto of this month and those before it
};

struct Prognose {
    std::vector<ForventetPost> poster;  // those inside the horizon, by date
    std::vector<Maaned> maaneder;
    grunn::Desimal startsaldo, totalInn, totalUt, netto, sluttprognose;
    bool negativ = false;  // some month's forecast below zero
};

// The horizons the screen offers; any other is refused with its message.
void sjekkHorisont(int maaneder);

// Items dated before the current month or after the horizon count nowhere.
Prognose beregnLikviditet(const std::vector<ForventetPost>& poster, const grunn::Desimal& startsaldo,
                          const grunn::Dato& iDag, int maaneder);

// The forecast from the books as of the clock's today.
Prognose lagLikviditetsprognose(db::Tilkobling& db, const grunn::Klokke& klokke, int maaneder);

// "Jan" … "Des".
const char* maanedsforkortelse(int mnd);

}  // namespace brakvo::likviditet
