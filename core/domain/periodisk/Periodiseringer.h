#pragma once
// The accrual plans as the screen shows and saves them: each plan's state in the calendar, and
// the editor's checks before a plan is stored (its prepaid account created when the chart lacks it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/poster/Drift.h"
#include "domain/periodisk/Kjopskontroll.h"
#include "grunn/Dato.h"
#include "regler/Periodisering.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::grunn {
class Klokke;
}

namespace brakvo::data {
class PeriodiseringDb;
}

namespace brakvo::periodisk {

// "Mar 2025": the month's abbreviation and the year, as the accrual texts name a month.
std::string periodeNavn(int aar, int maaned);
// Refuses a month outside 1–12 or a year outside 1–9999 (`Ugyldig periode: …`).
void sjekkMaaned(int aar, int maaned);

// The stored count of months as the rules count it (a stored value past any real plan counts as
// that limit).
int maanederSomTall(const data::Periodisering& p);

// How many of the plan's months lie up to and including (aar, maaned): 0 before its first month
// or without a readable start date, at most its length.
int maanederTilOgMed(const data::Periodisering& p, int aar, int maaned);
// The calendar month of the plan's month at index i (from 0).
regler::Periode maanedNr(const data::Periodisering& p, int i);

enum class Plantilstand { Inaktiv, Lopende, Ferdig };
std::string_view tekst(Plantilstand t);  // "inaktiv", "lopende", "ferdig"

struct Planvisning {
    data::Periodisering plan;
    Plantilstand tilstand = Plantilstand::Inaktiv;
    int forlopt = 0;    // the plan's months up to and including this month, posted or not
    int postert = 0;    // months with a posting row
    int forfalte = 0;   // months up to this one with an amount and no posting row yet
    int framdrift = 0;  // percent, whole, at most 100
    grunn::Desimal maanedlig;
    std::optional<Kjopsforslag> kjopMangler;  // the prepayment voucher the owner has yet to book

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("periodisering", "", s.plan);
        f("tilstand", "", s.tilstand);
        f("forlopt", "", s.forlopt);
        f("postert", "", s.postert);
        f("forfalte", "", s.forfalte);
        f("framdrift", "", s.framdrift);
        f("maanedlig", "", s.maanedlig);
        f("kjopMangler", "", s.kjopMangler);
    }
};

// Newest start first, as of the clock's today. The state follows the calendar, not the postings: a plan whose last
// month lies before today's month is finished.
std::vector<Planvisning> periodiseringsoversikt(db::Tilkobling& db, const grunn::Klokke& klokke);

// The screen's list with the month it counts from.
struct Periodiseringsoversikt {
    int aar = 0;
    int maaned = 0;
    std::string periodeNavn;  // periodeNavn(aar, maaned)
    std::vector<Planvisning> planer;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("maaned", "", s.maaned);
        f("periodeNavn", "", s.periodeNavn);
        f("planer", "", s.planer);
    }
};

// The plan's every month as it stands after the months already posted (regler::periodiseringsplan).
// Throws UgyldigDato for a start date that is no date.
std::vector<regler::Maanedsbeloep> periodiseringsplan(data::PeriodiseringDb& planer, const data::Periodisering& p);

// Before a stored plan is saved with these fields: when months are posted and the total, the
// number of months or the start changes, the question that says what stays and what is posted from
// now on before and after; none when there is nothing to ask.
std::optional<std::string> endringSporsmaal(db::Tilkobling& db, const grunn::Klokke& klokke,
                                            const data::Periodisering& ny);

// Checks the editor's fields with its messages, stores the name trimmed (a new plan when id is
// 0) and returns the id. A prepaid account number the chart lacks is created first, in the same
// transaction.
std::int64_t lagrePeriodisering(db::Tilkobling& db, const grunn::Klokke& klokke, data::Periodisering plan);

}  // namespace brakvo::periodisk
