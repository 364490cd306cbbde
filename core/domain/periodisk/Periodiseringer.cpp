/*
 * Works out where accrual plans stand in the calendar and saves edited ones. Months are compared
 * as one running number, year * 12 + month - 1, so a span across a year end is a plain
 * subtraction. The list and the change question both take their months from periodiseringsplan,
 * which hands the amounts already posted to the rule, so they agree on what remains.
 * endringSporsmaal compares with the stored plan and must therefore be asked before
 * lagrePeriodisering overwrites it. Saving runs its checks first and then writes the account and
 * the plan in one transaction.
 */
#include "domain/periodisk/Periodiseringer.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "data/KontoDb.h"
#include "data/PeriodiseringDb.h"
#include "db/Db.h"
#include "domain/periodisk/Framdrift.h"
#include "domain/periodisk/Planendring.h"
#include "domain/periodisk/Regnskapsstart.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Grenser.h"
#include "regler/Kontoklasser.h"
#include "regler/Periodisering.h"

namespace brakvo::periodisk {

namespace {
constexpr std::array<const char*, 12> kMaaneder = {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun",
                                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Des"};
// Stored counts beyond this are no real plan; it keeps the count inside an int.
constexpr std::int64_t kMaanedTak = 100000;

// Counts months from zero so that division and remainder by 12 give the year and month back: March
// 2025 is 2025 * 12 + 3 - 1 = 24302. maanedNr relies on this exact form.
std::int64_t maanedsnummer(const grunn::Dato& d) { return std::int64_t{d.aar} * 12 + d.maaned - 1; }

// An account that exists is left as it is, whatever its name or class; only a missing one is
// created, as an asset. It opens no transaction itself and relies on the caller's.
void sikreForskuddskonto(db::Tilkobling& db, std::int64_t nummer) {
    data::KontoDb kontoer(db);
    if (kontoer.finn(nummer)) return;
    data::Konto konto;
    konto.nummer = nummer;
    konto.navn = "Forskuddsbetalte kostnader";
    konto.klasse = regler::Kontoklasser::EIENDELER;
    kontoer.opprett(konto);
}
}  // namespace

std::string periodeNavn(int aar, int maaned) {
    // Must come before the lookup: month 0 would give index -1, which the cast turns into a huge
    // offset outside the array.
    sjekkMaaned(aar, maaned);
    return std::string(kMaaneder[static_cast<std::size_t>(maaned - 1)]) + " " + std::to_string(aar);
}

int maanederSomTall(const data::Periodisering& p) {
    // A negative count becomes 0 and 250000 becomes 100000. The clamp runs on 64 bits, before the
    // cast, so the narrowing cannot overflow.
    return static_cast<int>(std::clamp<std::int64_t>(p.antallMaaneder, 0, kMaanedTak));
}

int maanederTilOgMed(const data::Periodisering& p, int aar, int maaned) {
    const auto start = grunn::Dato::prov(p.startDato);
    if (!start) return 0;
    // The + 1 counts both ends. A plan from November 2024 (24298) asked about February 2025
    // (24301) gives 4: November, December, January and February. A three-month plan is then cut to
    // 3, and a month before the start gives zero or less, which becomes 0.
    const std::int64_t gaatt = std::int64_t{aar} * 12 + maaned - 1 - maanedsnummer(*start) + 1;
    return static_cast<int>(std::clamp<std::int64_t>(gaatt, 0, maanederSomTall(p)));
}

regler::Periode maanedNr(const data::Periodisering& p, int i) {
    // Reverses maanedsnummer after adding the index: November 2024 with i = 2 is 24300, so year
    // 2025, remainder 0, month 1. There is no fallback for an unreadable start date as in
    // maanederTilOgMed, and i is not checked against the plan's length.
    const std::int64_t n = maanedsnummer(grunn::Dato::fraTekst(p.startDato)) + i;
    return {static_cast<int>(n / 12), static_cast<int>(n % 12) + 1};
}

void sjekkMaaned(int aar, int maaned) {
    if (maaned < 1 || maaned > 12 || aar < 1 || aar > 9999)
        throw grunn::BrakvoFeil("Ugyldig periode: " + std::to_string(aar) + "-" + std::to_string(maaned) + ".",
                                "ugyldig_periode");
}

std::string_view tekst(Plantilstand t) {
    switch (t) {
        case Plantilstand::Inaktiv:
            return "inaktiv";
        case Plantilstand::Ferdig:
            return "ferdig";
        case Plantilstand::Lopende:
            return "lopende";
    }
    // Reached only for a value outside the enumerators, which is then named as inactive.
    return "inaktiv";
}

std::vector<Planvisning> periodiseringsoversikt(db::Tilkobling& db, const grunn::Klokke& klokke) {
    const grunn::Dato iDag = klokke.iDag();
    std::vector<Planvisning> ut;
    data::PeriodiseringDb planer(db, klokke);
    Kjopskontroll kjop(db, klokke);
    for (data::Periodisering& p : planer.alle()) {
        Planvisning v;
        v.kjopMangler = kjop.manglendeKjop(p.kontoForskudd, p.totalBeloep, p.startDato, "Forskuddsbetaling " + p.navn);
        const regler::Periodiseringsgrunnlag grunnlag{p.totalBeloep, maanederSomTall(p), p.startDato};
        v.maanedlig = regler::maanedligPeriodisering(grunnlag);
        const auto start = grunn::Dato::prov(p.startDato);
        if (start && p.antallMaaneder > 0) {
            // Kept without the upper clamp that forlopt gets. Clamped to the plan's length, it
            // could not tell the last month from the months after it.
            const std::int64_t gaatt = maanedsnummer(iDag) - maanedsnummer(*start) + 1;
            v.forlopt = maanederTilOgMed(p, iDag.aar, iDag.maaned);
            // Keyed by running month number, so two rows for the same month count as one posted
            // month.
            std::set<std::int64_t> postert;
            for (const auto& r : planer.posteringer(p.id)) postert.insert(r.periodeAar * 12 + r.periodeMaaned - 1);
            const auto plan = periodiseringsplan(planer, p);
            for (int i = 0; i < v.forlopt && i < static_cast<int>(plan.size()); ++i) {
                const auto& m = plan[static_cast<std::size_t>(i)];
                // A month is due only when its amount is above 0, so a month with nothing to post
                // does not leave the plan looking behind.
                if (!postert.contains(std::int64_t{m.periode.aar} * 12 + m.periode.maaned - 1) && m.beloep.erPositiv())
                    ++v.forfalte;
            }
            v.postert = static_cast<int>(postert.size());
            // The bar follows the months posted, as the badge counts them.
            v.framdrift = prosentAv(v.postert, p.antallMaaneder);
            // Strictly greater, so the plan still runs during its last month: three months from
            // January give 3 in March, still running, and 4 in April, finished. An inactive plan
            // stays inactive either way.
            const bool ferdig = gaatt > p.antallMaaneder;
            v.tilstand = !p.aktiv ? Plantilstand::Inaktiv : ferdig ? Plantilstand::Ferdig : Plantilstand::Lopende;
        } else {
            // Without a readable start or a positive length there is no last month to compare
            // with, so the plan cannot be finished and its counts stay 0.
            v.tilstand = p.aktiv ? Plantilstand::Lopende : Plantilstand::Inaktiv;
        }
        // The plan is moved out here, so everything read from p has to come before this line.
        v.plan = std::move(p);
        ut.push_back(std::move(v));
    }
    return ut;
}

std::vector<regler::Maanedsbeloep> periodiseringsplan(data::PeriodiseringDb& planer, const data::Periodisering& p) {
    // emplace keeps the first row for a period and ignores later ones, the same choice
    // endringSporsmaal makes when it lists posted months.
    std::map<std::pair<int, int>, grunn::Desimal> bokfort;
    for (const auto& r : planer.posteringer(p.id))
        bokfort.emplace(std::pair{static_cast<int>(r.periodeAar), static_cast<int>(r.periodeMaaned)}, r.beloep);
    return regler::periodiseringsplan({p.totalBeloep, maanederSomTall(p), p.startDato}, bokfort);
}

std::optional<std::string> endringSporsmaal(db::Tilkobling& db, const grunn::Klokke& klokke,
                                            const data::Periodisering& ny) {
    data::PeriodiseringDb planer(db, klokke);
    const auto alle = planer.alle();
    const auto gammel = std::find_if(alle.begin(), alle.end(), [&](const auto& p) { return p.id == ny.id; });
    // The first two tests also guard the dereferences of gammel below. A start or length that
    // saving refuses gets no question, as there is no plan to show.
    if (ny.id == 0 || gammel == alle.end() || !grunn::Dato::prov(ny.startDato) || ny.antallMaaneder <= 0)
        return std::nullopt;
    // Only these three fields shape the months; a new name or account alone asks nothing.
    if (ny.totalBeloep == gammel->totalBeloep && ny.antallMaaneder == gammel->antallMaaneder &&
        ny.startDato == gammel->startDato)
        return std::nullopt;
    std::set<std::pair<int, int>> bokfort;
    std::vector<Planpost> postert, foer, etter;
    for (const auto& r : planer.posteringer(ny.id)) {
        const std::pair periode{static_cast<int>(r.periodeAar), static_cast<int>(r.periodeMaaned)};
        if (bokfort.insert(periode).second) postert.push_back({periodeNavn(periode.first, periode.second), r.beloep});
    }
    if (postert.empty()) return std::nullopt;
    auto gjenstaar = [&](const data::Periodisering& p, std::vector<Planpost>& ut) {
        // The new plan's date was checked above, but the stored one may be unreadable. It is then
        // listed as having nothing left instead of making periodiseringsplan throw.
        if (!grunn::Dato::prov(p.startDato)) return;
        // Both plans carry the same id, so the old and the new schedule are computed against the
        // same posted rows and differ only by the edited fields.
        for (const auto& m : periodiseringsplan(planer, p))
            if (m.beloep.erPositiv() && !bokfort.contains({m.periode.aar, m.periode.maaned}))
                ut.push_back({periodeNavn(m.periode.aar, m.periode.maaned), m.beloep});
    };
    gjenstaar(*gammel, foer);
    gjenstaar(ny, etter);
    return planendringSporsmaal("Periodiseringen har bokførte måneder", postert, foer, etter);
}

std::int64_t lagrePeriodisering(db::Tilkobling& db, const grunn::Klokke& klokke, data::Periodisering p) {
    // Phase 1 — the editor's checks, in its order, before anything is written (the repository
    // then refuses a start date that is no date).
    p.navn = grunn::trimmet(p.navn);
    if (p.navn.empty()) throw grunn::BrakvoFeil("Navn er påkrevd.", "ugyldig_periodisering", {{"felt", "navn"}});
    if (!p.totalBeloep.erPositiv())
        throw grunn::BrakvoFeil("Totalbeløp må være større enn 0.", "ugyldig_periodisering", {{"felt", "totalBeloep"}});
    // Refuses instead of rounding: 1200.50 equals its two-decimal rounding and passes, 100.005
    // does not.
    if (p.totalBeloep != p.totalBeloep.avrund(2))
        throw grunn::BrakvoFeil("Totalbeløpet må være i hele øre (høyst to desimaler).", "utenfor_grense",
                                {{"felt", "totalBeloep"}});
    if (p.antallMaaneder <= 0)
        throw grunn::BrakvoFeil("Antall måneder må være større enn 0.", "ugyldig_periodisering",
                                {{"felt", "antallMaaneder"}});
    regler::kontrollerAntall(p.antallMaaneder, 1, regler::kMaksMaaneder, "Antall måneder");
    // The year before the books' first year is still allowed: with first year 2025, a start on 1
    // January 2024 passes and 31 December 2023 is refused.
    if (const auto start = grunn::Dato::prov(p.startDato))
        if (auto feil = foerRegnskapet(db, klokke, *start, "Startdato"))
            throw grunn::BrakvoFeil(*feil, "ugyldig_periodisering", {{"felt", "startDato"}});

    // Phase 2 — the prepaid account and the plan together.
    db::Transaksjon tx(db);
    // Runs after tx is opened, so a new account and the plan that refers to it are committed
    // together.
    sikreForskuddskonto(db, p.kontoForskudd);
    data::PeriodiseringDb planer(db, klokke);
    if (p.id == 0)
        p.id = planer.opprett(p);
    else
        planer.oppdater(p);
    tx.commit();
    return p.id;
}

}  // namespace brakvo::periodisk
