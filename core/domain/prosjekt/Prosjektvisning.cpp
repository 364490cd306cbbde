/*
 * Shapes projects, reports and hour entries for the screen, adding labels, rounded amounts and
 * colours without writing anything. The list and the single row share the same row builder, so a
 * project looks alike in both. The report is worked out from given figures in one overload, and
 * the other only fetches them. Colours are chosen from the rounded numbers, so they match what is
 * displayed.
 */
#include "domain/prosjekt/Prosjektvisning.h"

#include <map>

#include "data/KundeDb.h"
#include "grunn/BrakvoFeil.h"
#include "regler/Statuser.h"

namespace brakvo::prosjekt {

using grunn::Desimal;

namespace {

constexpr int kTimedesimaler = 1;

std::string statusTekst(const std::string& status) {
    // A stored status without a label is shown as its raw value.
    return std::string(regler::etikettFor(regler::ProsjektStatusVisning(), status).value_or(status));
}

std::string kundeTekst(const data::Prosjekter& p, const std::map<std::int64_t, std::string>& kunder) {
    if (!p.kundeId) return "(internt)";
    // A customer id that is not among the customers read is shown as deleted, while a project with
    // no customer at all is internal.
    auto it = kunder.find(*p.kundeId);
    return it == kunder.end() ? "(slettet)" : it->second;
}

ProsjektRad rad(const data::Prosjekter& p, const std::map<std::int64_t, std::string>& kunder) {
    std::optional<Desimal> estimat;
    if (p.estimertPrisKr) estimat = p.estimertPrisKr->avrund(0);
    return {p, kundeTekst(p, kunder), statusTekst(p.status), estimat};
}

std::map<std::int64_t, std::string> kundenavn(db::Tilkobling& db, const grunn::Klokke& klokke) {
    std::map<std::int64_t, std::string> ut;
    for (const auto& k : data::KundeDb(db, klokke).alle()) ut.emplace(k.id, k.navn);
    return ut;
}

// Expects the figure already rounded for display. Zero counts as green.
Farge fortegnsfarge(const Desimal& vist) { return vist.erNegativ() ? Farge::Roed : Farge::Groenn; }

}  // namespace

std::string_view tekst(Farge farge) {
    switch (farge) {
        case Farge::Groenn:
            return "groenn";
        case Farge::Gul:
            return "gul";
        case Farge::Roed:
            return "roed";
    }
    return "roed";
}

Prosjektliste prosjektliste(db::Tilkobling& db, const grunn::Klokke& klokke) {
    Prosjektliste ut;
    for (const auto& e : regler::ProsjektStatusVisning())
        ut.statuser.push_back({std::string(e.verdi), std::string(e.tekst), 0});
    const auto kunder = kundenavn(db, klokke);
    for (const auto& p : data::ProsjektDb(db, klokke).alle()) {
        for (auto& s : ut.statuser)
            if (s.verdi == p.status) ++s.antall;
        ut.rader.push_back(rad(p, kunder));
    }
    return ut;
}

ProsjektRad prosjektRad(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t id) {
    auto p = data::ProsjektDb(db, klokke).hent(id);
    if (!p) throw grunn::BrakvoFeil("Fant ikke prosjektet.", "ikke_funnet");
    return rad(*p, kundenavn(db, klokke));
}

Rapportvisning rapportvisning(const data::ProsjektRapport& r, const std::optional<Desimal>& estimertPrisKr) {
    Rapportvisning v;
    v.antallFakturaer = r.antallFakturaer;
    v.antallBilag = r.antallBilag;
    v.omsetningKr = r.omsetningKr.avrund(0);
    v.kostnaderKr = r.kostnaderKr.avrund(0);
    v.dekningsbidragKr = r.dekningsbidragKr.avrund(0);
    v.dekningsbidragFarge = fortegnsfarge(v.dekningsbidragKr);
    // The ratio from the exact figures, in decimals, so the colour follows the digits shown.
    if (r.omsetningKr.erPositiv()) {
        // A contribution of 30040 on revenue of 100000 is 30.04, shown as 30.0, and is therefore
        // yellow, since green needs more than 30. Without positive revenue this is skipped, which
        // also avoids dividing by zero.
        const Desimal grad = (r.dekningsbidragKr / r.omsetningKr * Desimal(100)).avrund(1);
        v.dekningsgradTekst = grad.medDesimaler(1);
        v.dekningsgradFarge = grad > Desimal(30) ? Farge::Groenn : grad.erPositiv() ? Farge::Gul : Farge::Roed;
    }
    if (estimertPrisKr) {
        // Subtracts the exact figures and rounds once: revenue 1000.40 against an estimate of
        // 900.60 gives 100, although the two rounded figures shown, 1000 and 901, differ by 99.
        const Desimal avvik = (r.omsetningKr - *estimertPrisKr).avrund(0);
        v.estimat = Estimatvisning{estimertPrisKr->avrund(0), v.omsetningKr, avvik, fortegnsfarge(avvik)};
    }
    // Asks harBilag, not the voucher count, so a count of 0 does not by itself mean untagged.
    v.ingenTagger = r.antallFakturaer == 0 && !r.harBilag;
    return v;
}

Rapportvisning rapportvisning(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t prosjektId) {
    data::ProsjektDb prosjekter(db, klokke);
    auto p = prosjekter.hent(prosjektId);
    if (!p) throw grunn::BrakvoFeil("Fant ikke prosjektet.", "ikke_funnet");
    return rapportvisning(prosjekter.rapport(prosjektId), p->estimertPrisKr);
}

Timeoversikt timeoversikt(db::Tilkobling& db, std::int64_t prosjektId) {
    data::TimeregistreringDb timer(db);
    const auto s = timer.sammendrag(prosjektId);
    // Filled by position with four texts of the same type, so a change in the order of
    // Timeoversikt's members would still compile and swap the totals.
    Timeoversikt ut{s.totalTimer.medDesimaler(kTimedesimaler),
                    s.fakturerteTimer.medDesimaler(kTimedesimaler),
                    s.ufakturerteTimer.medDesimaler(kTimedesimaler),
                    s.fakturafriTimer.medDesimaler(kTimedesimaler),
                    s.ufakturertVerdi.avrund(0),
                    {}};
    for (auto& t : timer.forProsjekt(prosjektId)) {
        TimeRad r;
        r.timerTekst = t.timer.medDesimaler(kTimedesimaler);
        // A non-billable entry gets no price at all, which keeps it apart from a billable one
        // priced at 0.
        if (!t.fakturafri) r.prisKr = t.timeprisKr.avrund(0);
        r.statusTekst = t.fakturafri ? "Fakturafri" : t.fakturert ? "Fakturert" : "Ufakturert";
        // Mirrors lagreTime, which refuses to update a billed entry; non-billable entries stay
        // editable unless they are billed.
        r.kanEndres = !t.fakturert;
        // Moved last, since the lines above still read from t.
        r.time = std::move(t);
        ut.rader.push_back(std::move(r));
    }
    return ut;
}

}  // namespace brakvo::prosjekt
