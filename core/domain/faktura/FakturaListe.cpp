/*
 * Builds the invoice list and the detail view from one in-memory load of invoices, customers and
 * lines. Both go through the same row builder, so an invoice shows the same total, status and due
 * state in either place. The due state and the permitted actions are worked out from the invoice
 * alone, without the database.
 */
#include "domain/faktura/FakturaListe.h"

#include <algorithm>
#include <map>

#include "data/FakturaDb.h"
#include "data/Kreditnota.h"
#include "data/KundeDb.h"
#include "data/Sok.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "grunn/Tekstformat.h"
#include "regler/Fakturalinje.h"
#include "regler/Fakturastatus.h"
#include "regler/Statuser.h"

namespace brakvo::faktura {

namespace {

using S = regler::Fakturastatus;

// A due pill shows for a sent invoice due within this many days.
constexpr long kSnartForfallDager = 7;

// Loaded once per call so that building a row needs no query of its own. Customers and lines are
// keyed by database id, but credit notes by invoice number, since that is what a note's marker
// holds.
struct Grunnlag {
    std::vector<data::Faktura> fakturaer;
    std::map<std::int64_t, std::string> kundenavn;
    std::map<std::int64_t, std::vector<data::Fakturalinje>> linjer;
    std::map<std::int64_t, std::int64_t> kreditertAv;  // credited number → credit note's number
};

Grunnlag lesGrunnlag(db::Tilkobling& db, const grunn::Klokke& klokke) {
    Grunnlag g;
    data::FakturaDb fakturaer(db, klokke);
    g.fakturaer = fakturaer.alle();
    g.linjer = fakturaer.linjerPerFaktura();
    for (const auto& k : data::KundeDb(db, klokke).alle()) g.kundenavn[k.id] = k.navn;
    // The list runs highest number first, so the first note found for an invoice is kept.
    for (const auto& f : g.fakturaer)
        if (auto original = data::kreditnotaOriginal(f.internNotat)) g.kreditertAv.try_emplace(*original, f.nummer);
    return g;
}

// Looks everything up in the loaded maps. A missing customer or missing lines is no error: the
// name stays unset and the total keeps its default.
FakturaRad byggRad(const Grunnlag& g, const data::Faktura& f, const grunn::Dato& iDag) {
    FakturaRad r;
    r.faktura = f;
    auto kunde = f.kundeId ? g.kundenavn.find(*f.kundeId) : g.kundenavn.end();
    if (kunde != g.kundenavn.end()) r.kundenavn = kunde->second;
    auto linjer = g.linjer.find(f.id);
    // Damage is gathered from the invoice and then from each of its lines before the total is
    // computed, because one damaged line is enough to withhold the total.
    r.skade = f.skade;
    if (linjer != g.linjer.end())
        for (const auto& l : linjer->second) data::leggTilSkade(r.skade, l.skade);
    // A damaged invoice's total is unknown: it shows as 0 beside its damage and sums nowhere.
    if (linjer != g.linjer.end() && !r.skade) r.totalsum = regler::fakturaSummer(linjer->second).totalsum;
    // A stored status that is not recognised gives no value here, and the row then shows the
    // stored text itself.
    const auto status = regler::fakturastatus(f.status);
    r.kreditnotaOriginal = data::kreditnotaOriginal(f.internNotat);
    // A credit note settles the invoice it credits: it reads as credited, whatever its stored state.
    r.statusTekst = r.kreditnotaOriginal ? std::string(regler::etikett(S::Kreditert))
                    : status             ? std::string(regler::etikett(*status))
                                         : f.status;
    r.forfall = forfallsstatus(f, iDag);
    if (f.harStatus(S::Kreditert))
        if (auto av = g.kreditertAv.find(f.nummer); av != g.kreditertAv.end()) r.kreditertAv = av->second;
    return r;
}

}  // namespace

// The day count is filled in for an invoice of any status except a credit note, but only a sent
// one can be overdue or carry a pill.
Forfallsstatus forfallsstatus(const data::Faktura& f, const grunn::Dato& iDag) {
    Forfallsstatus s;
    // Nothing falls due on a credit note.
    if (data::kreditnotaOriginal(f.internNotat)) {
        s.flisfarge = "neutral";
        return s;
    }
    // Days from today to the due date: due 10 March and seen on 13 March gives -3. An unreadable
    // date leaves the count unset, and the invoice is then never marked overdue.
    if (auto forfall = grunn::Dato::prov(f.forfallsdato)) s.dagerTilForfall = forfall->dagnummer() - iDag.dagnummer();
    const bool sendt = f.harStatus(S::Sendt);
    s.forfalt = sendt && s.dagerTilForfall && *s.dagerTilForfall < 0;
    if (s.forfalt) {
        // The sign is turned for display, so -3 reads "3 d forfalt".
        s.merke = Forfallsmerke{std::to_string(-*s.dagerTilForfall) + " d forfalt", "rose"};
    } else if (sendt && s.dagerTilForfall && *s.dagerTilForfall <= kSnartForfallDager) {
        // Overdue was handled above, so d lies between 0 and 7 here. At 7 the pill reads "7 d
        // igjen"; at 8 there is none.
        long d = *s.dagerTilForfall;
        s.merke = Forfallsmerke{d == 0 ? "Forfaller i dag" : std::to_string(d) + " d igjen", "amber"};
    }
    // Overdue must be tested before sent, since an overdue invoice is also a sent one and would
    // otherwise turn blue.
    s.flisfarge = f.harStatus(S::Betalt) ? "emerald" : s.forfalt ? "rose" : sendt ? "blue" : "neutral";
    return s;
}

// Searches the text of the finished row, so the status label, customer name and formatted total
// can be matched as the user sees them.
bool treffer(const FakturaRad& r, std::string_view sok) {
    const auto& f = r.faktura;
    // Dates both as stored and as the list shows them.
    return data::sok::finnesI(
        sok, {std::to_string(f.nummer), r.kundenavn.value_or(""), f.fakturadato, grunn::datoKort(f.fakturadato),
              f.forfallsdato, grunn::datoKort(f.forfallsdato), r.statusTekst, grunn::kroner(r.totalsum), f.notat});
}

Fakturaliste fakturaliste(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view sok) {
    const auto g = lesGrunnlag(db, klokke);
    // Read once, so that the rows are all measured against the same day even if midnight passes
    // during the loop.
    const grunn::Dato iDag = klokke.iDag();
    Fakturaliste ut;
    // Counts the invoices before the search narrows them, so the caller can tell no hits from no
    // invoices.
    ut.antall = g.fakturaer.size();
    for (const auto& f : g.fakturaer) {
        auto rad = byggRad(g, f, iDag);
        if (treffer(rad, sok)) ut.treff.push_back(std::move(rad));
    }
    return ut;
}

// The status decides what is allowed, and a credit note then loses editing, payment and crediting.
// Booking is left to the status alone.
Handlinger handlinger(const data::Faktura& f) {
    const auto status = regler::fakturastatus(f.status);
    if (!status) return {};  // a status this program did not write offers nothing
    const auto& t = regler::tillater(*status);
    const bool kreditnota = data::kreditnotaOriginal(f.internNotat).has_value();
    return {.rediger = !kreditnota && t.rediger,
            .bokfor = t.bokfor,
            .markerBetalt = !kreditnota && t.markerBetalt,
            .krediter = !kreditnota && t.krediter};
}

FakturaDetalj fakturaDetalj(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId) {
    // The full load is needed even for one invoice, because the number of the note crediting it is
    // found by going through the others.
    const auto g = lesGrunnlag(db, klokke);
    auto f = std::find_if(g.fakturaer.begin(), g.fakturaer.end(), [&](const auto& x) { return x.id == fakturaId; });
    if (f == g.fakturaer.end()) throw grunn::BrakvoFeil("Fant ikke fakturaen.", "ikke_funnet");
    FakturaDetalj d{byggRad(g, *f, klokke.iDag()), {}, handlinger(*f), {}, {}};
    regler::FakturaSummer summer;
    if (auto linjer = g.linjer.find(fakturaId); linjer != g.linjer.end()) {
        // With damage the sums keep their defaults, in step with the row's total, while the lines
        // below are still listed with their own amounts.
        if (!d.rad.skade) summer = regler::fakturaSummer(linjer->second);
        for (const auto& l : linjer->second) d.linjer.push_back({l, regler::beloepEksMva(regler::grunnlagAv(l))});
    }
    d.sumEksMva = summer.sumEksMva;
    d.sumMva = summer.sumMva;
    return d;
}

}  // namespace brakvo::faktura
