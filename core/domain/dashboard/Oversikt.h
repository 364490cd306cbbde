#pragma once
// The start screen's figures: this year's key figures, income and costs of the last 12 months,
// the open invoices (overdue and not yet due), the fixed costs due within 30 days and the tax to
// set aside. All read from one snapshot of the books, so the figures agree with each other even
// while the assistant's connector writes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Drift.h"
#include "data/poster/Salg.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::dashboard {

// Fixed costs due within this many days are listed.
inline constexpr long kFastKostnadDager = 30;

struct ForfaltFaktura {
    data::Faktura faktura;
    std::optional<std::string> kundenavn;
    grunn::Desimal total;
    long dagerForfalt = 0;                   // calendar days past the due date, at least 1
    std::optional<std::string> paaminnelse;  // mail link, when the customer has an address
};

struct IkkeForfaltFaktura {
    data::Faktura faktura;
    grunn::Desimal total;
};

struct Maaned {
    std::string navn;                 // "Mar 26"
    grunn::Desimal inntekt, kostnad;  // whole kroner; negative when corrections outweigh
    // Bar heights in a plot 100 high: the month's value over the largest of the 24 values (at
    // least 1) times 90; a negative value stands at 0.
    grunn::Desimal inntektHoyde, kostnadHoyde;
};

struct ForfallendeKostnad {
    data::FastKostnad kostnad;
    long dagerTil = 0;  // 0 or fewer: due today or behind
    grunn::Desimal beloepInkMva;
};

struct Skatteavsetning {
    int satserAar = 0;  // the year of the tax parameters used
    grunn::Desimal aarsinntekt, totalSkatt, effektivSats, maanedlig, hittil;
};

struct Oversikt {
    std::string firmaNavn;
    std::string iDag;
    int aar = 0, maaned = 0;  // today's
    grunn::Desimal bankSaldo, omsetning, omsetningIfjor, kostnaderYTD, aarsresultatYTD;
    std::optional<std::int64_t> endringProsent;  // against last year, when last year had revenue
    std::vector<ForfaltFaktura> forfalte;        // most overdue first
    std::vector<IkkeForfaltFaktura> ikkeForfalte;
    grunn::Desimal forfalteSum, ikkeForfalteSum;
    std::vector<Maaned> maaneder;                         // oldest first, the current month last
    grunn::Desimal inntekt12, kostnad12, resultat12;      // sums of the whole-kroner months
    std::vector<ForfallendeKostnad> nesteFasteKostnader;  // soonest first
    std::optional<Skatteavsetning> skatt;                 // none without a positive result
};

Oversikt lagOversikt(db::Tilkobling& db, const grunn::Klokke& klokke);

// The tax card's figures for a year-to-date result, as of `iDag`.
std::optional<Skatteavsetning> skatteavsetning(const grunn::Desimal& aarsresultat, const grunn::Dato& iDag);

}  // namespace brakvo::dashboard
