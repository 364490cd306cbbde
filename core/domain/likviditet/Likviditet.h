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

// Each with the field list its reply is written from.
struct ForventetPost {
    std::string dato;
    std::string beskrivelse;
    grunn::Desimal beloep;  // positive in, negative out
    std::string type;       // "inn" or "ut"
    std::string kategori;   // "Faktura" or "Fast kostnad"

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("dato", "", s.dato);
        f("beskrivelse", "", s.beskrivelse);
        f("beloep", "", s.beloep);
        f("type", "", s.type);
        f("kategori", "", s.kategori);
    }
};

struct Prognosemaaned {
    int aar = 0;
    int mnd = 0;       // 1–12
    std::string navn;  // "Mar 2026"
    grunn::Desimal inn, ut, netto;
    grunn::Desimal prognose;  // the start balance plus the netto of this month and those before it

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("mnd", "", s.mnd);
        f("navn", "", s.navn);
        f("inn", "", s.inn);
        f("ut", "", s.ut);
        f("netto", "", s.netto);
        f("prognose", "", s.prognose);
    }
};

struct Prognose {
    std::vector<ForventetPost> poster;  // those inside the horizon, by date
    std::vector<Prognosemaaned> maaneder;
    grunn::Desimal startsaldo, totalInn, totalUt, netto, sluttprognose;
    bool negativ = false;  // some month's forecast below zero

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("poster", "", s.poster);
        f("maaneder", "", s.maaneder);
        f("startsaldo", "", s.startsaldo);
        f("totalInn", "", s.totalInn);
        f("totalUt", "", s.totalUt);
        f("netto", "", s.netto);
        f("sluttprognose", "", s.sluttprognose);
        f("negativ", "", s.negativ);
    }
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
