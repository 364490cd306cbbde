/*
 * Turns stored assets into what the screen shows, and screen input into stored assets. The
 * overview reads every asset once and derives its state, progress and missing purchase from the
 * clock's date and the stored fields, writing nothing. The plan and the change question both rest
 * on the yearly postings already made: a posted year keeps its amount and the rest follows from
 * the asset's current cost, date and life. Saving does not ask that question itself, so a caller
 * that wants the owner warned has to ask before it saves.
 */
#include "domain/periodisk/Eiendeler.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/EiendelDb.h"
#include "data/KonfigurasjonDb.h"
#include "db/Db.h"
#include "domain/bilag/MvaForslag.h"
#include "domain/periodisk/Framdrift.h"
#include "domain/periodisk/Planendring.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Avskrivning.h"

namespace brakvo::periodisk {

namespace {
// Stored lives beyond this are no real asset; it keeps the count inside an int.
constexpr std::int64_t kLevetidTak = 1000;
}  // namespace

void sjekkAar(int aar) {
    if (aar < 1 || aar > 9999) throw grunn::BrakvoFeil("Ugyldig år: " + std::to_string(aar) + ".", "ugyldig_aar");
}

int levetidSomTall(const data::Eiendel& e) {
    // The clamp runs on the 64-bit value before the cast, so a huge number cannot wrap: 5000
    // becomes 1000, and anything below -1 becomes -1, which still reads as an invalid life.
    return static_cast<int>(std::clamp<std::int64_t>(e.levetidAar, -1, kLevetidTak));
}

std::string_view tekst(Eiendelstilstand t) {
    switch (t) {
        case Eiendelstilstand::Inaktiv:
            return "inaktiv";
        case Eiendelstilstand::Ferdig:
            return "ferdig";
        case Eiendelstilstand::Aktiv:
            return "aktiv";
    }
    // Reached only by a value outside the enum, since every named state returns above.
    return "inaktiv";
}

std::vector<Eiendelsvisning> eiendelsoversikt(db::Tilkobling& db, const grunn::Klokke& klokke) {
    const grunn::Dato iDag = klokke.iDag();
    std::vector<Eiendelsvisning> ut;
    Kjopskontroll kjop(db, klokke);
    for (data::Eiendel& e : data::EiendelDb(db, klokke).alle()) {
        Eiendelsvisning v;
        // This call has to stay above the date parsed further down, which reuses the name kjop and
        // hides the checker for the rest of the loop body.
        v.kjopMangler = kjop.manglendeKjop(e.kontoEiendel, e.kjopBeloep, e.kjopDato, "Kjøp " + e.navn);
        // The price is without VAT: a VAT-registered owner's purchase carries its input VAT.
        if (v.kjopMangler) v.kjopMangler->linjer = bilag::kjopslinjer(db, v.kjopMangler->kontoId, e.kjopBeloep);
        const int levetid = levetidSomTall(e);
        v.aarlig = regler::aarligAvskrivning({e.kjopBeloep, e.kjopDato, levetid});
        const auto kjop = grunn::Dato::prov(e.kjopDato);
        // Whole calendar years, not days: bought in December 2020 with a life of 5, the asset
        // counts 1 year in January 2021 and is done from January 2025. A purchase date that does
        // not parse gives 0 years and never the done state.
        v.aarSidenKjop = kjop ? iDag.aar - kjop->aar : 0;
        const bool ferdig = kjop && v.aarSidenKjop >= levetid;
        v.framdrift = prosentAv(v.aarSidenKjop, levetid);
        // Inactive wins over done, so a retired asset past its life still shows as inactive.
        v.tilstand = !e.aktiv ? Eiendelstilstand::Inaktiv : ferdig ? Eiendelstilstand::Ferdig : Eiendelstilstand::Aktiv;
        // The move comes last because every value above is read from e.
        v.eiendel = std::move(e);
        ut.push_back(std::move(v));
    }
    return ut;
}

std::vector<regler::AvskrivningsPost> avskrivningsplan(data::EiendelDb& eiendeler, const data::Eiendel& e) {
    std::map<int, grunn::Desimal> bokfort;
    // Month 0 marks a posting for the whole year; other rows are left out of the plan. If a year
    // has two such rows, emplace keeps the first.
    for (const auto& a : eiendeler.avskrivninger(e.id))
        if (a.periodeMaaned == 0) bokfort.emplace(static_cast<int>(a.periodeAar), a.beloep);
    return regler::avskrivningsplan({e.kjopBeloep, e.kjopDato, levetidSomTall(e)}, bokfort);
}

std::optional<std::string> endringSporsmaal(db::Tilkobling& db, const grunn::Klokke& klokke, const data::Eiendel& ny) {
    data::EiendelDb eiendeler(db, klokke);
    const auto alle = eiendeler.alle();
    const auto gammel = std::find_if(alle.begin(), alle.end(), [&](const data::Eiendel& e) { return e.id == ny.id; });
    if (ny.id == 0 || gammel == alle.end() || !grunn::Dato::prov(ny.kjopDato)) return std::nullopt;
    if (ny.kjopBeloep == gammel->kjopBeloep && ny.levetidAar == gammel->levetidAar && ny.kjopDato == gammel->kjopDato)
        return std::nullopt;
    std::set<int> bokfort;
    std::vector<Planpost> postert, foer, etter;
    // The same choice of rows as in avskrivningsplan: month 0 only, and the first row for a year,
    // so the question and the plan agree on what is posted.
    for (const auto& a : eiendeler.avskrivninger(ny.id))
        if (a.periodeMaaned == 0 && bokfort.insert(static_cast<int>(a.periodeAar)).second)
            postert.push_back({std::to_string(a.periodeAar), a.beloep});
    if (postert.empty()) return std::nullopt;
    // The plan also contains the posted years, so these are filtered out; what is left is the
    // amounts still to come, once with the old fields and once with the new.
    auto gjenstaar = [&](const data::Eiendel& e, std::vector<Planpost>& ut) {
        for (const auto& p : avskrivningsplan(eiendeler, e))
            if (!bokfort.contains(p.aar)) ut.push_back({std::to_string(p.aar), p.beloep});
    };
    gjenstaar(*gammel, foer);
    gjenstaar(ny, etter);
    return planendringSporsmaal("Eiendelen har bokførte avskrivninger", postert, foer, etter);
}

std::int64_t lagreEiendel(db::Tilkobling& db, const grunn::Klokke& klokke, data::Eiendel e) {
    // Phase 1 — the editor's checks, in its order, before anything is written (the repository
    // then refuses a purchase date that is no date and a life below one year).
    e.navn = grunn::trimmet(e.navn);
    e.leverandor = grunn::trimmet(e.leverandor);
    if (e.navn.empty()) throw grunn::BrakvoFeil("Navn er påkrevd.", "ugyldig_eiendel", {{"felt", "navn"}});
    if (!e.kjopBeloep.erPositiv())
        throw grunn::BrakvoFeil("Kjøpsbeløp må være større enn 0.", "ugyldig_eiendel", {{"felt", "kjopBeloep"}});
    e.avskrivningsMetode = "lineaer";

    // Phase 2 — the asset, and for a new one the section in the sidebar.
    db::Transaksjon tx(db);
    data::EiendelDb eiendeler(db, klokke);
    if (e.id == 0) {
        // The new id is put into the local copy, so the return below serves both a new and an
        // existing asset.
        e.id = eiendeler.opprett(e);
        data::KonfigurasjonDb konfig(db, klokke);
        if (auto k = konfig.hent()) konfig.sikreSynlig(k->id, "eiendeler");
    } else {
        eiendeler.oppdater(e);
    }
    tx.commit();
    return e.id;
}

}  // namespace brakvo::periodisk
