#include "domain/periodisk/PeriodiseringBokforing.h"

#include "data/KontoDb.h"
#include "data/PeriodiseringDb.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/periodisk/Periodiseringer.h"
#include "domain/periodisk/Regnskapsstart.h"
#include "grunn/Tekstformat.h"
#include "regler/Periodisering.h"

namespace brakvo::periodisk {

namespace {

struct Maanedspost {
    int aar;
    int maaned;
    grunn::Desimal beloep;
};

// The plan's months up to (aar, maaned) with an amount above zero; posted or not.
std::vector<Maanedspost> planensMaaneder(const data::Periodisering& p, int aar, int maaned) {
    const regler::Periodiseringsgrunnlag grunnlag{p.totalBeloep, maanederSomTall(p), p.startDato};
    std::vector<Maanedspost> ut;
    for (int i = 0; i < maanederTilOgMed(p, aar, maaned); ++i) {
        const grunn::Desimal beloep = regler::periodiseringForMaaned(grunnlag, i);
        if (!beloep.erPositiv()) continue;
        const auto [a, m] = maanedNr(p, i);
        ut.push_back({a, m, beloep});
    }
    return ut;
}

}  // namespace

Bokforingskjoring PeriodiseringBokforing::bokforPeriodisering(int aar, int maaned) {
    sjekkMaaned(aar, maaned);
    Bokforingskjoring kjoring;
    data::PeriodiseringDb planer(db_, klokke_);
    data::KontoDb kontoer(db_);

    for (const data::Periodisering& p : planer.aktive()) {
        try {
            // Phase 1 — the plan's months up to the month; a plan whose start is no date, or lies before
            // the books began, is said and passed over.
            const auto start = grunn::Dato::prov(p.startDato);
            if (!start) {
                kjoring.feil.push_back(p.navn + ": " + grunn::UgyldigDato(p.startDato).what());
                continue;
            }
            if (auto feil = foerRegnskapet(db_, klokke_, *start, "Startdato")) {
                kjoring.feil.push_back(p.navn + ": " + *feil);
                continue;
            }
            if (auto feil = avvisning([&] { data::PeriodiseringDb::kontroller(p); })) {
                kjoring.feil.push_back(p.navn + ": " + *feil);
                continue;
            }
            const std::vector<Maanedspost> maaneder = planensMaaneder(p, aar, maaned);
            if (maaneder.empty()) continue;

            // Phase 2 — inside the write: months may have been posted since the list was read.
            db::Transaksjon tx(db_);
            std::vector<const Maanedspost*> mangler;
            for (const Maanedspost& m : maaneder)
                if (!planer.harPostering(p.id, m.aar, m.maaned)) mangler.push_back(&m);
            if (mangler.empty()) continue;
            const auto kostnad = kontoer.finn(p.kontoKostnad);
            const auto forskudd = kontoer.finn(p.kontoForskudd);
            if (!kostnad || !forskudd) {
                kjoring.feil.push_back(manglerKontoer(p.navn, p.kontoKostnad, p.kontoForskudd));
                continue;
            }

            // Phase 3 — each month its voucher on the month's last day and the row that marks it done.
            grunn::Desimal sum;
            for (const Maanedspost* m : mangler) {
                bilag::BilagBygger bilag(grunn::Dato{m->aar, m->maaned, grunn::Dato::dagerIMaaned(m->aar, m->maaned)},
                                         "Periodisering " + p.navn + " (" + periodeNavn(m->aar, m->maaned) + ")");
                bilag.debet(kostnad->id, m->beloep, p.navn).kredit(forskudd->id, m->beloep, "Periodisering " + p.navn);
                const data::OpprettetBilag postert = bilag.poster(db_, klokke_);
                data::PeriodiseringPostering rad;
                rad.periodiseringId = p.id;
                rad.periodeAar = m->aar;
                rad.periodeMaaned = m->maaned;
                rad.beloep = m->beloep;
                rad.bilagId = postert.id;
                planer.opprettPostering(rad);
                sum += m->beloep;
            }
            tx.commit();
            kjoring.antall += static_cast<int>(mangler.size());
            kjoring.sum += sum;
        } catch (const std::exception& e) {
            kjoring.feil.emplace_back(e.what());
            kjoring.stoppet = true;
            break;
        }
    }
    kjoring.melding = "✓ Bokført " + std::to_string(kjoring.antall) + " periodiseringer t.o.m. " +
                      periodeNavn(aar, maaned) + ", totalt " + grunn::kroner(kjoring.sum);
    return kjoring;
}

}  // namespace brakvo::periodisk
