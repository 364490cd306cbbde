#include "domain/dashboard/Oversikt.h"

#include <algorithm>
#include <array>
#include <map>
#include <variant>

#include "data/FastKostnadDb.h"
#include "data/FirmaDb.h"
#include "data/KontoDb.h"
#include "data/KundeDb.h"
#include "db/Db.h"
#include "domain/dashboard/Paaminnelse.h"
#include "domain/faktura/FakturaListe.h"
#include "domain/likviditet/Likviditet.h"
#include "db/Radpassering.h"
#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Kontoplasser.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/Nokkeltall.h"
#include "domain/saldo/Saldoberegner.h"
#include "domain/saldo/TelteBilag.h"
#include "regler/Fakturastatus.h"
#include "regler/Kontaktfelter.h"
#include "regler/skatt/Skatteberegning.h"

namespace brakvo::dashboard {

using grunn::Dato;
using grunn::Desimal;

namespace {

constexpr int kMaaneder = 12;

Desimal netto(const saldo::Bevegelse& b) { return b.debet.sum() - b.kredit.sum(); }

// What one pass over the posted lines of this year and last year gives.
struct Linjesummer {
    std::map<std::int64_t, Desimal> bevegelse;  // this year's, by account id: debit − credit
    Desimal omsetningIfjor;
    std::array<Desimal, kMaaneder> inntekt{}, kostnad{};
};

// The lines of the accounts the figures are made of, this year's and last year's, read from the
// read index of the accounts' amounts alone (never the line table) over the ids of the two years'
// counted vouchers, and summed as scaled integers by account and by month of the 12 (a voucher's
// month found once per date, not per line); the decimals are made from the sums only.
Linjesummer summerLinjer(db::Tilkobling& db, const std::vector<data::Konto>& kontoer, int aar, const Dato& forste) {
    const auto iAar = saldo::TelteBilag::lesMedRekkefolge(db, aar);
    const auto ifjor = saldo::TelteBilag::lesMedRekkefolge(db, aar - 1);
    // The place among the 12 months of each date number, or −1 outside them.
    const auto maanedAv = [&](const saldo::TelteBilag& t) {
        std::vector<int> m(t.antallDatoer(), -1);
        for (std::uint32_t i = 0; i < m.size(); ++i)
            if (const auto dato = Dato::prov(t.dato(i))) {
                const int n = (dato->aar - forste.aar) * 12 + dato->maaned - forste.maaned;
                if (n >= 0 && n < kMaaneder) m[i] = n;
            }
        return m;
    };
    const std::vector<int> maanedIAar = maanedAv(iAar), maanedIfjor = maanedAv(ifjor);

    std::vector<std::int64_t> ider;
    std::string liste;  // the same ids as a JSON array, for the condition
    for (const auto& k : kontoer)
        if (saldo::iNokkeltallene(k.nummer)) {
            ider.push_back(k.id);
            liste += (liste.empty() ? "[" : ",") + std::to_string(k.id);
        }
    liste += liste.empty() ? "[]" : "]";
    const saldo::Kontoplasser plasser(std::move(ider));
    enum Art : std::uint8_t { Ingen, Inntekt, Kostnad };
    std::vector<Art> art(plasser.antall(), Ingen);
    for (const auto& k : kontoer)
        if (const auto p = plasser.plass(k.id))
            art[*p] = saldo::erInntektskonto(k.nummer) ? Inntekt : saldo::erKostnadskonto(k.nummer) ? Kostnad : Ingen;

    // By place: this year's movements; by month: income and costs. Debit and credit are summed
    // apart, so each line's amounts are added as they are read.
    std::vector<saldo::Bevegelse> iAarPerKonto(plasser.antall());
    std::vector<bool> harIAar(plasser.antall());
    saldo::Bevegelse inntektIfjor;
    std::array<saldo::Bevegelse, kMaaneder> inntekt{}, kostnad{};
    const auto leggTil = [](saldo::Bevegelse& sum, const db::Verdivisning& rad) {
        constexpr int kLinjeId = 4;
        saldo::leggTilKolonne(sum.debet, rad, 2, kLinjeId);
        saldo::leggTilKolonne(sum.kredit, rad, 3, kLinjeId);
    };
    // The ids of both years' counted vouchers lie between these ({0, −1} when neither has any).
    std::int64_t fraId = 0, tilId = -1;
    for (const saldo::TelteBilag* t : {&iAar, &ifjor}) {
        if (t->sisteId() < t->forsteId()) continue;
        fraId = tilId < fraId ? t->forsteId() : std::min(fraId, t->forsteId());
        tilId = std::max(tilId, t->sisteId());
    }
    db::passerRader(db, "konto_id, bilag_id, debet, kredit, id",
                    "FROM bilagslinje INDEXED BY idx_bilagslinje_konto_beloep"
                    " WHERE konto_id IN (SELECT value FROM json_each($1)) AND bilag_id BETWEEN $2 AND $3",
                    {liste, fraId, tilId}, [&](const db::Verdivisning& rad) {
                        const std::int64_t bilagId = rad.heltall(1);
                        const auto* b = iAar.finn(bilagId);
                        const bool iFjor = !b;
                        if (!b) b = ifjor.finn(bilagId);
                        const auto plass = plasser.plass(rad.heltall(0));
                        if (!b || !plass) return;
                        const Art a = art[*plass];
                        if (!iFjor) {
                            leggTil(iAarPerKonto[*plass], rad);
                            harIAar[*plass] = true;
                        } else if (a == Inntekt) {
                            leggTil(inntektIfjor, rad);
                        }
                        if (a == Ingen) return;
                        const int m = (iFjor ? maanedIfjor : maanedIAar)[b->datoNr];
                        if (m >= 0) leggTil((a == Inntekt ? inntekt : kostnad)[static_cast<std::size_t>(m)], rad);
                    });

    Linjesummer s;
    for (std::size_t p = 0; p < plasser.antall(); ++p)
        if (harIAar[p]) s.bevegelse.emplace(plasser.kontoId(p), netto(iAarPerKonto[p]));
    s.omsetningIfjor = -netto(inntektIfjor);
    for (std::size_t i = 0; i < kMaaneder; ++i) {
        s.inntekt[i] = -netto(inntekt[i]);
        s.kostnad[i] = netto(kostnad[i]);
    }
    return s;
}

Desimal hoyde(const Desimal& verdi, const Desimal& storst) {
    return verdi.erPositiv() ? (verdi / storst * 90).avrund(2) : Desimal(0);
}

void fyllMaaneder(Oversikt& o, const Linjesummer& s, const Dato& forste) {
    Desimal storst(1);
    std::array<Desimal, kMaaneder> inntekt{}, kostnad{};
    for (std::size_t i = 0; i < kMaaneder; ++i) {
        inntekt[i] = s.inntekt[i].avrund(0);
        kostnad[i] = s.kostnad[i].avrund(0);
        storst = std::max({storst, inntekt[i], kostnad[i]});
    }
    for (std::size_t i = 0; i < kMaaneder; ++i) {
        const Dato m = forste.leggTilMaaneder(static_cast<int>(i));
        const std::string aa = std::to_string(m.aar % 100);
        o.maaneder.push_back(
            {std::string(likviditet::maanedsforkortelse(m.maaned)) + " " + (aa.size() < 2 ? "0" + aa : aa), inntekt[i],
             kostnad[i], hoyde(inntekt[i], storst), hoyde(kostnad[i], storst)});
        o.inntekt12 += inntekt[i];
        o.kostnad12 += kostnad[i];
    }
    o.resultat12 = o.inntekt12 - o.kostnad12;
}

void fyllFakturaer(Oversikt& o, db::Tilkobling& db, const grunn::Klokke& klokke) {
    std::map<std::int64_t, std::string> epost;
    for (const auto& k : data::KundeDb(db, klokke).alle())
        // Only an address a mail program can send to gets a reminder link ("ola@example" has no domain).
        if (regler::erEpostadresse(k.epost)) epost.emplace(k.id, k.epost);
    for (auto& rad : faktura::fakturaliste(db, klokke, "").treff) {
        const auto status = regler::fakturastatus(rad.faktura.status);
        if (!status || !regler::tillater(*status).aapen || !rad.totalsum.erPositiv()) continue;
        const auto& dager = rad.forfall.dagerTilForfall;
        if (!dager || *dager >= 0) {
            o.ikkeForfalteSum += rad.totalsum;
            o.ikkeForfalte.push_back({std::move(rad.faktura), rad.totalsum});
            continue;
        }
        ForfaltFaktura f{std::move(rad.faktura), std::move(rad.kundenavn), rad.totalsum, -*dager, std::nullopt};
        if (f.faktura.kundeId)
            if (auto e = epost.find(*f.faktura.kundeId); e != epost.end())
                f.paaminnelse = paaminnelseslenke(e->second, f.faktura.nummer, f.total, f.faktura.forfallsdato);
        o.forfalteSum += f.total;
        o.forfalte.push_back(std::move(f));
    }
    std::stable_sort(o.forfalte.begin(), o.forfalte.end(),
                     [](const ForfaltFaktura& a, const ForfaltFaktura& b) { return a.dagerForfalt > b.dagerForfalt; });
}

void fyllFasteKostnader(Oversikt& o, db::Tilkobling& db, const grunn::Klokke& klokke, const Dato& iDag) {
    for (auto& k : data::FastKostnadDb(db, klokke).aktive()) {
        // A cost without a valid due date is never due.
        const auto forfall = Dato::prov(k.nesteForfall);
        if (!forfall) continue;
        const long dager = forfall->dagnummer() - iDag.dagnummer();
        if (dager > kFastKostnadDager) continue;
        const Desimal beloep = k.beloep * (Desimal(1) + k.mvaSats / 100);
        o.nesteFasteKostnader.push_back({std::move(k), dager, beloep});
    }
    std::stable_sort(o.nesteFasteKostnader.begin(), o.nesteFasteKostnader.end(),
                     [](const ForfallendeKostnad& a, const ForfallendeKostnad& b) { return a.dagerTil < b.dagerTil; });
}

}  // namespace

std::optional<Skatteavsetning> skatteavsetning(const Desimal& aarsresultat, const Dato& iDag) {
    if (!aarsresultat.erPositiv()) return std::nullopt;
    Skatteavsetning s;
    s.aarsinntekt = skatt::ekstrapolerAarsinntekt(aarsresultat, iDag);
    const auto& satser = skatt::skattesatserForAar(iDag.aar);
    s.satserAar = satser.inntektsaar;
    const auto r = skatt::beregnSkatt(s.aarsinntekt, satser);
    s.totalSkatt = r.totalSkatt;
    s.effektivSats = r.effektivSatsProsent.avrund(1);
    s.maanedlig = r.totalSkatt / 12;
    s.hittil = s.maanedlig * std::max(1, iDag.maaned);
    return s;
}

Oversikt lagOversikt(db::Tilkobling& db, const grunn::Klokke& klokke) {
    // Phase 1 — one snapshot for every read below.
    db::Lesetransaksjon les(db);
    const Dato iDag = klokke.iDag();
    Oversikt o;
    o.iDag = iDag.tekst();
    o.aar = iDag.aar;
    o.maaned = iDag.maaned;
    if (auto firma = data::FirmaDb(db).hent()) o.firmaNavn = firma->navn;

    // Phase 2 — the posted lines of this year and last year, in one pass.
    const Dato forste = Dato{iDag.aar, iDag.maaned, 1}.leggTilMaaneder(1 - kMaaneder);
    const auto kontoer = data::KontoDb(db).alle();
    // Kept for the state of the books: the overview opened again over unchanged books sums nothing.
    const auto summer = db::Tilstandsbuffer::av(db).hent<Linjesummer>(
        "oversikt:" + forste.tekst(), [&] { return summerLinjer(db, kontoer, iDag.aar, forste); });
    const Linjesummer& s = *summer;

    // Phase 3 — the key figures, last year's revenue and the change against it. The year opens
    // where last year closed, year-end run or not.
    const auto n =
        saldo::beregnNokkeltall(kontoer, s.bevegelse, *saldo::Saldoberegner(db, klokke).inngaaendeBalanser(iDag.aar));
    o.bankSaldo = n.bankSaldo;
    o.omsetning = n.omsetning;
    o.kostnaderYTD = n.kostnaderYTD;
    o.aarsresultatYTD = n.omsetning - n.kostnaderYTD;
    o.omsetningIfjor = s.omsetningIfjor;
    if (s.omsetningIfjor.erPositiv()) {
        const Desimal p = ((o.omsetning - s.omsetningIfjor) / s.omsetningIfjor * 100).avrund(0);
        o.endringProsent = std::stoll(p.tekst());
    }

    // Phase 4 — the months, the invoices, the fixed costs and the tax to set aside.
    fyllMaaneder(o, s, forste);
    fyllFakturaer(o, db, klokke);
    fyllFasteKostnader(o, db, klokke, iDag);
    o.skatt = skatteavsetning(o.aarsresultatYTD, iDag);
    return o;
}

}  // namespace brakvo::dashboard
