/*
 * Values non-billable hours at their effective rate and presents them as a screen overview and as
 * a CSV file. Both go through verdsatte with the same filter, so they hold the same entries and
 * values. Values stay exact while they are summed and are rounded only when placed in the
 * overview.
 */
#include "domain/prosjekt/Garantiarbeid.h"

#include <algorithm>
#include <map>

#include "data/ProsjektDb.h"
#include "formats/csv/Garantiliste.h"

namespace brakvo::prosjekt {

using grunn::Desimal;

namespace {

constexpr int kTimedesimaler = 1;

struct Verdsatt {
    data::FakturafriTime time;
    Desimal verdi;  // exact
    bool harPris = false;
};

// The listed entries with their estimated value, each at its effective rate.
std::vector<Verdsatt> verdsatte(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter,
                                std::vector<data::Prosjekter>* prosjekterUt = nullptr) {
    auto prosjekter = data::ProsjektDb(db, klokke).alle();
    std::map<std::int64_t, std::optional<Desimal>> standard;
    // Default rates are indexed once by project id, so each entry below needs no query of its own.
    for (const auto& p : prosjekter) standard.emplace(p.id, p.standardTimeprisKr);
    std::vector<Verdsatt> ut;
    for (auto& t : data::TimeregistreringDb(db).alleFakturafri(filter)) {
        auto it = standard.find(t.time.prosjektId);
        const Desimal sats = effektivTimepris(t.time.timeprisKr, it == standard.end() ? std::nullopt : it->second);
        // The entry is moved into v here, so the rate has to be read from t before this line and
        // the hours from v.time after it. harPris follows the rate, not the value: zero hours at a
        // real rate is worth 0, not unpriced.
        Verdsatt v{std::move(t), {}, !sats.erNull()};
        v.verdi = v.time.time.timer * sats;
        ut.push_back(std::move(v));
    }
    // Passes on the projects already read, so the overview can list them as filter choices without
    // a second query.
    if (prosjekterUt) *prosjekterUt = std::move(prosjekter);
    return ut;
}

}  // namespace

Desimal effektivTimepris(const Desimal& timeprisKr, const std::optional<Desimal>& standardTimeprisKr) {
    // An own rate of 0 or less counts as not set: 0 with a project default of 850 gives 850, and
    // without a default gives 0.
    if (timeprisKr.erPositiv()) return timeprisKr;
    return standardTimeprisKr.value_or(0);
}

Garantioversikt garantioversikt(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter) {
    std::vector<data::Prosjekter> prosjekter;
    const auto rader = verdsatte(db, klokke, filter, &prosjekter);
    Garantioversikt ut;
    ut.filterAktivt = filter.fraDato || filter.tilDato || filter.prosjektId;
    for (const auto& p : prosjekter) ut.prosjekter.push_back({p.id, p.navn});

    struct Sum {
        std::string navn;
        Desimal timer, verdi;
    };
    std::vector<std::pair<std::int64_t, Sum>> perProsjekt;  // in order of first appearance
    Desimal timer, verdi;
    for (const auto& r : rader) {
        const auto& t = r.time.time;
        timer += t.timer;
        verdi += r.verdi;
        // A linear search in a vector, where a map would lose the order of first appearance that
        // the sort below falls back on.
        auto it = std::find_if(perProsjekt.begin(), perProsjekt.end(),
                               [&](const auto& p) { return p.first == t.prosjektId; });
        if (it == perProsjekt.end())
            it = perProsjekt.insert(perProsjekt.end(), {t.prosjektId, {r.time.prosjektNavn, {}, {}}});
        it->second.timer += t.timer;
        it->second.verdi += r.verdi;
        ut.rader.push_back({r.time, t.timer.medDesimaler(kTimedesimaler),
                            r.harPris ? std::optional<Desimal>(r.verdi.avrund(0)) : std::nullopt});
    }
    // Compares the exact values, before rounding. Being stable, it leaves projects of equal value
    // in the order their entries came.
    std::stable_sort(perProsjekt.begin(), perProsjekt.end(),
                     [](const auto& a, const auto& b) { return a.second.verdi > b.second.verdi; });
    for (const auto& [id, s] : perProsjekt)
        ut.perProsjekt.push_back({id, s.navn, s.timer.medDesimaler(kTimedesimaler), s.verdi.avrund(0)});
    ut.totalTimerTekst = timer.medDesimaler(kTimedesimaler);
    ut.antall = static_cast<std::int64_t>(rader.size());
    // Rounded once from the exact sum, so it can differ from the rounded rows added up: two
    // entries of 100.40 show as 100 each, while the total is 201.
    ut.totalVerdiKr = verdi.avrund(0);
    return ut;
}

Garantifil garantifil(db::Tilkobling& db, const grunn::Klokke& klokke, const data::FakturafriFilter& filter) {
    std::vector<csv::Garantirad> rader;
    for (const auto& r : verdsatte(db, klokke, filter)) {
        const auto& t = r.time.time;
        // The list gets exact hours and values, and an entry without a rate carries 0 here where
        // the screen row has no value.
        rader.push_back({t.dato, r.time.prosjektNavn, t.timer, r.verdi, t.beskrivelse});
    }
    return {"garantiarbeid_" + klokke.iDagUtc().tekst() + ".csv", csv::garantiliste(rader)};
}

}  // namespace brakvo::prosjekt
