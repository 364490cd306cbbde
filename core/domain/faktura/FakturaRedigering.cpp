/*
 * Backs the invoice editor from opening to save. The opening values, the running sums and the
 * stored lines all rest on one reading of a draft line, in which empty fields get defaults and
 * reverse charge sets VAT to 0, so the amounts per line shown while typing are those written.
 * Imported hours become draft lines that carry their entry ids along. The save checks its input,
 * then collects the carried ids, writes the invoice, books it if asked and links the ids to the
 * new lines, in that order and in one transaction.
 */
#include "domain/faktura/FakturaRedigering.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "data/FakturaDb.h"
#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/KundeDb.h"
#include "data/ProsjektDb.h"
#include "data/TimeregistreringDb.h"
#include "db/Db.h"
#include "domain/faktura/FakturaBokforing.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "grunn/Tekstformat.h"
#include "regler/Fakturasatser.h"
#include "regler/Fakturastatus.h"
#include "regler/Forfall.h"

namespace brakvo::faktura {

using grunn::Desimal;

// Counts the days back from the two stored dates: 2024-03-01 to 2024-03-31 gives 30. A date that
// cannot be parsed gives the default instead of an error, so the editor still opens.
int betalingsfristForRedigert(const Datoer& d) {
    const auto fra = grunn::Dato::prov(d.fakturadato);
    const auto til = grunn::Dato::prov(d.forfallsdato);
    if (!fra || !til) return kStandardBetalingsfrist;
    const long dager = til->dagnummer() - fra->dagnummer();
    return dager > 0 ? static_cast<int>(dager) : kStandardBetalingsfrist;
}

// Without a company row the answer is false, and the default rate is then the one for an
// unregistered company.
bool erMvaRegistrert(db::Tilkobling& db) {
    const auto firma = data::FirmaDb(db).hent();
    return firma && firma->mvaRegistrert;
}

grunn::Desimal standardMvaSats(db::Tilkobling& db) { return regler::standardMvaSats(erMvaRegistrert(db)); }

Aapning aapne(db::Tilkobling& db, const grunn::Klokke& klokke, const std::optional<Datoer>& redigert) {
    Aapning a;
    a.kunder = data::KundeDb(db, klokke).alle();
    a.nesteFakturanummer = data::FakturaDb(db, klokke).nesteFakturanummer();
    a.prosjekter = data::ProsjektDb(db, klokke).aktive();
    a.iDag = klokke.iDag().tekst();
    a.standardMvaSats = standardMvaSats(db);
    // An edited invoice keeps its own term, whatever the settings say now. When neither branch
    // runs, the struct's default of 14 stands.
    if (redigert) {
        a.betalingsfristDager = betalingsfristForRedigert(*redigert);
    } else if (auto konfig = data::KonfigurasjonDb(db, klokke).hent()) {
        a.betalingsfristDager = static_cast<int>(konfig->standardBetalingsfristDager);
    }
    return a;
}

// The one place where empty fields get their values. Sums and saving both go through it, so a
// change here moves both together.
regler::Linjegrunnlag grunnlag(const Utkastlinje& l, bool reverseCharge) {
    return {l.antall.value_or(1), l.prisPerEnhet.value_or(0), l.rabattProsent.value_or(0),
            reverseCharge ? Desimal(0) : l.mvaSats};
}

bool erGyldigLinje(const Utkastlinje& l) { return regler::erLinjeSomLagres(l.beskrivelse, l.prisPerEnhet); }

bool erGyldig(const std::optional<std::int64_t>& kundeId, const std::vector<Utkastlinje>& linjer) {
    return regler::erGyldigFaktura(kundeId.has_value(), linjer);
}

regler::FakturaSummer utkastsummer(const std::vector<Utkastlinje>& linjer, bool reverseCharge) {
    regler::FakturaSummer s;
    for (const auto& l : linjer) s.leggTil(grunnlag(l, reverseCharge));
    return s;
}

Summer beregn(const std::optional<std::int64_t>& kundeId, const std::vector<Utkastlinje>& linjer, bool reverseCharge,
              bool mvaRegistrert) {
    Summer s;
    std::vector<regler::Linjegrunnlag> grunnlagene;
    bool nullMva = false;
    for (const auto& l : linjer) {
        grunnlagene.push_back(grunnlag(l, reverseCharge));
        // One sum per editor line, invalid ones included, so that positions match the caller's
        // lines.
        s.linjesummer.push_back(regler::linjesum(grunnlagene.back()));
        // Only lines that would be saved count here: an untouched blank line at 0 % raises no
        // warning.
        nullMva = nullMva || (erGyldigLinje(l) && grunnlagene.back().mvaSats.erNull());
    }
    s.totalt = regler::fakturaSummer(grunnlagene);
    s.gyldig = erGyldig(kundeId, linjer);
    // Under reverse charge 0 % is the rule, not a slip.
    if (mvaRegistrert && !reverseCharge && nullMva) s.nullMvaAdvarsel = kNullMvaAdvarsel;
    return s;
}

// Groups entries by date and rate. For example, 2 h and 1.5 h at 900 plus 1 h at 1200 on the same
// date become two lines, 3.5 h and 1 h, with totals of 4.5 h and 4350 kr. An empty list gives no
// lines and zero totals.
Timeimport timeimport(const std::vector<data::Timeregistrering>& timer, const Desimal& mvaSats) {
    struct Gruppe {
        std::string dato;
        Desimal timer;
        Desimal sats;
        std::vector<std::string> beskrivelser;
        std::vector<std::int64_t> ider;
    };
    std::vector<Gruppe> grupper;
    // Maps date and rate to a position in grupper, not to a pointer, since the vector may move its
    // elements as it grows. The vector, not the map's sorting, decides the order of the lines.
    std::map<std::pair<std::string, std::string>, std::size_t> indeks;
    Timeimport ut;
    Desimal sumTimer, verdi;

    for (const auto& t : timer) {
        ut.ider.push_back(t.id);
        sumTimer += t.timer;
        verdi += t.timer * t.timeprisKr;
        // The size before the push is the new group's position, so the push has to follow at once.
        // For a known key nothing is inserted and the earlier position comes back.
        auto [it, ny] = indeks.try_emplace({t.dato, t.timeprisKr.tekst()}, grupper.size());
        if (ny) grupper.push_back({t.dato, 0, t.timeprisKr, {}, {}});
        Gruppe& g = grupper[it->second];
        g.ider.push_back(t.id);
        g.timer += t.timer;
        const std::string beskrivelse = grunn::trimmet(t.beskrivelse);
        // Blank descriptions are skipped and a repeated one is listed once per group; the
        // comparison is exact, so a difference in case makes two.
        if (!beskrivelse.empty() &&
            std::find(g.beskrivelser.begin(), g.beskrivelser.end(), beskrivelse) == g.beskrivelser.end())
            g.beskrivelser.push_back(beskrivelse);
    }

    for (const auto& g : grupper) {
        Utkastlinje l;
        l.beskrivelse = "Timer " + grunn::datoKort(g.dato);
        // The dash comes before the first description and commas before the rest; a group without
        // descriptions keeps just the date.
        for (std::size_t i = 0; i < g.beskrivelser.size(); ++i) l.beskrivelse += (i ? ", " : " — ") + g.beskrivelser[i];
        l.antall = g.timer;
        l.enhet = "t";
        l.prisPerEnhet = g.sats;
        l.mvaSats = mvaSats;
        l.rabattProsent = Desimal(0);
        l.timeIder = g.ider;
        ut.linjer.push_back(std::move(l));
    }
    ut.antallTekst = std::to_string(timer.size()) +
                     (timer.size() == 1 ? " ufakturert timeføring" : " ufakturerte timeføringer") +
                     " på dette prosjektet";
    // Rounding touches only this text; the lines keep the exact hours and rates.
    ut.totalTekst = "Totalt " + grunn::tall(sumTimer, 1) + " t — verdi " + grunn::tall(verdi, 0) + " kr";
    return ut;
}

Timeimport timeimport(db::Tilkobling& db, std::int64_t prosjektId) {
    return timeimport(data::TimeregistreringDb(db).ufakturerteForProsjekt(prosjektId), standardMvaSats(db));
}

namespace {

// Only the valid lines are kept, with the empty fields written as they counted.
std::vector<data::Fakturalinje> lagredeLinjer(const std::vector<Utkastlinje>& linjer, bool reverseCharge) {
    std::vector<data::Fakturalinje> ut;
    for (const auto& l : linjer) {
        if (erGyldigLinje(l)) ut.push_back(lagretLinje<data::Fakturalinje>(l, reverseCharge));
    }
    return ut;
}

// Per saved line, the entries it carries: those an import summed into it and, for a line opened
// from the edited invoice, those its stored line carried. Read before the lines are rewritten.
std::vector<std::set<std::int64_t>> baaredeTimer(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l) {
    // The invoice's own line ids. A draft line that names a line of another invoice gets none of
    // that line's entries.
    std::set<std::int64_t> egneLinjer;
    if (l.fakturaId)
        for (const auto& linje : data::FakturaDb(db, klokke).linjer(*l.fakturaId)) egneLinjer.insert(linje.id);
    data::TimeregistreringDb timer(db);
    std::vector<std::set<std::int64_t>> ut;
    for (const auto& linje : l.linjer) {
        // Skips exactly the lines that lagredeLinjer drops, so that entry i here belongs to saved
        // line i. Both must use the same test, or hours end up on the wrong line.
        if (!erGyldigLinje(linje)) continue;
        std::set<std::int64_t> baaret(linje.timeIder.begin(), linje.timeIder.end());
        if (linje.linjeId && egneLinjer.contains(*linje.linjeId))
            for (const auto id : timer.paaLinje(*linje.linjeId)) baaret.insert(id);
        ut.push_back(std::move(baaret));
    }
    return ut;
}

// Links each saved line's entries to it, as far as they are unbilled entries of the invoice's
// project: an entry of another project, one billed elsewhere or an unknown id is never linked.
void merkFakturerteTimer(data::FakturaDb& fakturaer, db::Tilkobling& db, const Lagring& l, std::int64_t fakturaId,
                         const std::vector<std::set<std::int64_t>>& baaret) {
    // Without a project nothing is linked, even when lines carry entry ids.
    if (!l.prosjektId) return;
    data::TimeregistreringDb timer(db);
    std::set<std::int64_t> ledige;
    for (const auto& t : timer.ufakturerteForProsjekt(*l.prosjektId)) ledige.insert(t.id);
    const auto lagrede = fakturaer.linjer(fakturaId);
    // Pairs by position, which relies on the stored lines coming back in the order they were
    // saved.
    for (std::size_t i = 0; i < baaret.size() && i < lagrede.size(); ++i) {
        std::vector<std::int64_t> ider;
        for (const auto id : baaret[i])
            if (ledige.erase(id)) ider.push_back(id);
        timer.markerFakturert(ider, lagrede[i].id);
    }
}

}  // namespace

Lagret lagre(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l) {
    // Phase 1 — checks before anything is written. An emptied payment-days field counts as 0
    // days; any other value is a whole number of days in the editor's range.
    if (!erGyldig(l.kundeId, l.linjer)) throw grunn::BrakvoFeil(kUgyldigFaktura, "ugyldig_faktura");
    // Zero is let through here because it stands for the emptied field, not because the range rule
    // accepts it.
    if (l.betalingsfristDager != 0 && !regler::gyldigBetalingsfristDager(static_cast<double>(l.betalingsfristDager)))
        throw grunn::BrakvoFeil(regler::kUgyldigBetalingsfrist, "ugyldig_betalingsfrist",
                                {{"felt", "betalingsfristDager"}});
    const grunn::Dato fakturadato = grunn::Dato::fraTekst(l.fakturadato);
    const std::string forfallsdato = regler::forfallsdato(fakturadato, l.betalingsfristDager).tekst();
    const auto linjer = lagredeLinjer(l.linjer, l.reverseCharge);

    // Phase 2 — the invoice, its booking and the billed hours stand or fall together, so a failed
    // booking leaves no stray draft and a retry is not refused for a number already taken.
    db::Transaksjon tx(db);
    const auto baaret = baaredeTimer(db, klokke, l);
    data::FakturaDb fakturaer(db, klokke);
    FakturaBokforing bokforing(db, klokke);
    Lagret ut;
    data::Faktura hode;  // a new invoice is a draft
    hode.kundeId = l.kundeId;
    hode.fakturadato = fakturadato.tekst();
    hode.forfallsdato = forfallsdato;
    hode.deresReferanse = l.deresReferanse;
    hode.notat = l.notat;
    hode.prosjektId = l.prosjektId;
    hode.reverseCharge = l.reverseCharge;
    if (l.fakturaId) {
        // May be empty for an unknown id. It is dereferenced only after redigerFaktura has refused
        // that case, so that call must stay ahead of those uses.
        const auto foer = fakturaer.finn(*l.fakturaId);
        data::FakturaEndring endring;
        // Copies the header fields into the base part of the change; the lines are set separately.
        static_cast<data::Faktura&>(endring) = hode;
        endring.linjer = linjer;
        bokforing.redigerFaktura(*l.fakturaId, std::move(endring));  // refuses a missing invoice
        // An invoice that already has a voucher number is not booked a second time, even with
        // bokfor set.
        if (l.bokfor && !foer->bilagsnummer) bokforing.bokforFaktura(*l.fakturaId);
        ut.fakturaId = *l.fakturaId;
        ut.nummer = foer->nummer;
    } else {
        const data::Opprettet opprettet = fakturaer.opprett(hode, linjer);
        if (l.bokfor) bokforing.bokforFaktura(opprettet.id);
        ut.fakturaId = opprettet.id;
        ut.nummer = opprettet.nummer;
    }
    // Needs the ids of the newly written lines, so it comes after both branches.
    merkFakturerteTimer(fakturaer, db, l, ut.fakturaId, baaret);
    // Read back from the database, since hode never holds the number that booking assigns.
    ut.bilagsnummer = fakturaer.finn(ut.fakturaId)->bilagsnummer;
    // Any exception above leaves before this point, so nothing is committed.
    tx.commit();
    return ut;
}

}  // namespace brakvo::faktura
