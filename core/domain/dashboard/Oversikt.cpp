#include "domain/dashboard/Oversikt.h"

#include <algorithm>
#include <array>
#include <map>
#include <variant>

#include "data/FastKostnadDb.h"
#include "data/FirmaDb.h"
#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"
#include "data/KundeDb.h"
#include "db/Db.h"
#include "domain/dashboard/Paaminnelse.h"
#include "domain/faktura/FakturaListe.h"
#include "domain/likviditet/Likviditet.h"
#include "db/Radpassering.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/Nokkeltall.h"
#include "domain/saldo/Saldoberegner.h"
#include "domain/saldo/TelteBilag.h"
#include "regler/Fakturastatus.h"
#include "regler/Kontonumre.h"
#include "regler/skatt/Skatteberegning.h"

namespace brakvo::dashboard {

using grunn::Dato;
using grunn::Desimal;

namespace {

constexpr int kMaaneder = 12;
constexpr int kForsteKostnadskonto = 4000, kSisteKostnadskonto = 7999;

bool erInntekt(std::int64_t nummer) {
    return nummer >= regler::SALGSINNTEKT_HOY && nummer <= regler::SISTE_INNTEKTSKONTO;
}
bool erKostnad(std::int64_t nummer) { return nummer >= kForsteKostnadskonto && nummer <= kSisteKostnadskonto; }

// What one pass over the posted lines of this year and last year gives.
struct Linjesummer {
    std::map<std::int64_t, Desimal> bevegelse, bevegelseIfjor;  // account id → debit − credit
    Desimal omsetningIfjor;
    std::array<Desimal, kMaaneder> inntekt{}, kostnad{};
};

// The line table in one pass inside SQLite's loop, the amounts summed as scaled integers by
// account and by month of the 12 (the voucher's month found once per date, not per line); the
// decimals are made from the sums only.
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
    std::int64_t hoyesteId = 0;
    for (const auto& k : kontoer) hoyesteId = std::max(hoyesteId, k.id);
    enum Art : std::uint8_t { Ingen, Inntekt, Kostnad };
    std::vector<Art> art(static_cast<std::size_t>(hoyesteId) + 1, Ingen);
    for (const auto& k : kontoer)
        art[static_cast<std::size_t>(k.id)] = erInntekt(k.nummer) ? Inntekt : erKostnad(k.nummer) ? Kostnad : Ingen;

    // By account id: this year's and last year's movements; by month: income and costs.
    std::vector<saldo::Tekstsum> iAarPerKonto, ifjorPerKonto;
    std::array<saldo::Tekstsum, kMaaneder> inntekt{}, kostnad{};
    std::vector<bool> harIAar, harIfjor;
    const auto leggTilKonto = [](std::vector<saldo::Tekstsum>& sum, std::vector<bool>& har, std::size_t i,
                                 const saldo::LestBeloep& b) {
        if (i >= sum.size()) {
            sum.resize(i + 1);
            har.resize(i + 1);
        }
        saldo::leggTil(sum[i], b);
        har[i] = true;
    };
    constexpr int kLinjeId = 4;
    db::passerRader(
        db, "bilag_id, konto_id, debet, kredit, id", "FROM bilagslinje", {}, [&](const db::Verdivisning& rad) {
            const std::int64_t bilagId = rad.heltall(0);
            const auto* b = iAar.finn(bilagId);
            const bool iFjor = !b;
            if (!b) b = ifjor.finn(bilagId);
            if (!b) return;
            const auto kontoVerdi = rad.verdi(1);
            const auto* kontoId = std::get_if<std::int64_t>(&kontoVerdi);
            if (!kontoId || *kontoId < 0) return;  // a line without account counts nowhere
            const saldo::LestBeloep d = saldo::lesBeloep(rad, 2, kLinjeId), c = saldo::lesBeloep(rad, 3, kLinjeId);
            const saldo::LestBeloep netto =
                d.skalert && c.skalert ? saldo::LestBeloep{*d.skalert - *c.skalert, {}}
                                       : saldo::LestBeloep{std::nullopt, saldo::desimalAv(d) - saldo::desimalAv(c)};
            const auto id = static_cast<std::size_t>(*kontoId);
            if (iFjor)
                leggTilKonto(ifjorPerKonto, harIfjor, id, netto);
            else
                leggTilKonto(iAarPerKonto, harIAar, id, netto);
            const Art a = id < art.size() ? art[id] : Ingen;
            if (a == Ingen) return;
            const int m = (iFjor ? maanedIfjor : maanedIAar)[b->datoNr];
            if (m < 0) return;
            saldo::leggTil((a == Inntekt ? inntekt : kostnad)[static_cast<std::size_t>(m)], netto);
        });

    Linjesummer s;
    const auto tilMap = [](const std::vector<saldo::Tekstsum>& sum, const std::vector<bool>& har) {
        std::map<std::int64_t, Desimal> m;
        for (std::size_t i = 0; i < sum.size(); ++i)
            if (har[i]) m.emplace(static_cast<std::int64_t>(i), sum[i].sum());
        return m;
    };
    s.bevegelse = tilMap(iAarPerKonto, harIAar);
    s.bevegelseIfjor = tilMap(ifjorPerKonto, harIfjor);
    for (const auto& [id, netto] : s.bevegelseIfjor)
        if (id < static_cast<std::int64_t>(art.size()) && art[static_cast<std::size_t>(id)] == Inntekt)
            s.omsetningIfjor -= netto;
    for (std::size_t i = 0; i < kMaaneder; ++i) {
        s.inntekt[i] = -inntekt[i].sum();
        s.kostnad[i] = kostnad[i].sum();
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
        if (!k.epost.empty()) epost.emplace(k.id, k.epost);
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
    const Linjesummer s = summerLinjer(db, kontoer, iDag.aar, forste);

    // Phase 3 — the key figures, last year's revenue and the change against it. Until last
    // year's closing balances are carried into this year, the bank starts from them, not from 0.
    saldo::Saldoberegner sb(db, klokke);
    const std::int64_t forsteAar = sb.forsteRegnskapsaar();
    data::IbPerAarDb ib(db);
    const auto n = saldo::beregnNokkeltall(kontoer, s.bevegelse, iDag.aar, forsteAar, ib.alleForAar(iDag.aar));
    o.bankSaldo = n.bankSaldo;
    if (iDag.aar > forsteAar && !ib.harForAar(iDag.aar)) {
        // Something to carry: last year had movements or opening balances of its own.
        const auto ibIfjor = ib.alleForAar(iDag.aar - 1);
        const bool eldreSaldo =
            iDag.aar - 1 == forsteAar &&
            std::any_of(kontoer.begin(), kontoer.end(), [](const auto& k) { return !k.inngaaendeSaldo.erNull(); });
        o.aarsskifteMangler = !s.bevegelseIfjor.empty() || !ibIfjor.empty() || eldreSaldo;
        if (o.aarsskifteMangler)
            o.bankSaldo +=
                saldo::beregnNokkeltall(kontoer, s.bevegelseIfjor, iDag.aar - 1, forsteAar, ibIfjor).bankSaldo;
    }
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
