/*
 * Posts the months each active plan still lacks, up to and including the month asked for. Every
 * plan gets its own transaction, so the plans finished before an error stay posted. Problems found
 * in a plan's data or accounts are noted and the run moves on, while an exception ends the run and
 * sets the stopped flag. A month is skipped once it has a posting row, so repeating a run for the
 * same month does not post it again.
 */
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

Bokforingskjoring PeriodiseringBokforing::bokforPeriodisering(int aar, int maaned) {
    // Outside the try, so an error from this check reaches the caller instead of becoming one of
    // the run's messages.
    sjekkMaaned(aar, maaned);
    Bokforingskjoring kjoring;
    data::PeriodiseringDb planer(db_, klokke_);
    data::KontoDb kontoer(db_);

    for (const data::Periodisering& p : planer.aktive()) {
        try {
            // Phase 1 — a plan whose start is no date, or lies before the books began, is said and
            // passed over.
            const auto start = grunn::Dato::prov(p.startDato);
            if (!start) {
                kjoring.feil.push_back(p.navn + ": " + grunn::UgyldigDato(p.startDato).what());
                continue;
            }
            if (auto feil = foerRegnskapet(db_, klokke_, *start, "Startdato")) {
                kjoring.feil.push_back(p.navn + ": " + *feil);
                continue;
            }
            // Only a BrakvoFeil becomes a message here; any other exception goes on to the catch
            // below and stops the run.
            if (auto feil = avvisning([&] { data::PeriodiseringDb::kontroller(p); })) {
                kjoring.feil.push_back(p.navn + ": " + *feil);
                continue;
            }

            // Phase 2 — inside the write, the plan's months up to the month as it stands after what
            // is posted: months may have been posted since the list was read.
            db::Transaksjon tx(db_);
            const auto plan = periodiseringsplan(planer, p);
            // Points into plan, which must therefore stay alive and unchanged until the posting
            // loop is done.
            std::vector<const regler::Maanedsbeloep*> mangler;
            for (int i = 0; i < maanederTilOgMed(p, aar, maaned) && i < static_cast<int>(plan.size()); ++i) {
                const auto& m = plan[static_cast<std::size_t>(i)];
                // Each month is checked by itself, so gaps are filled: with January to March
                // wanted and February posted, January and March are collected. Months with no
                // positive amount get no voucher.
                if (m.beloep.erPositiv() && !planer.harPostering(p.id, m.periode.aar, m.periode.maaned))
                    mangler.push_back(&m);
            }
            if (mangler.empty()) continue;
            const auto kostnad = kontoer.finn(p.kontoKostnad);
            const auto forskudd = kontoer.finn(p.kontoForskudd);
            // Both accounts are looked up before the first voucher, so a plan is never begun with
            // one of them missing.
            if (!kostnad || !forskudd) {
                kjoring.feil.push_back(manglerKontoer(p.navn, p.kontoKostnad, p.kontoForskudd));
                continue;
            }

            // Phase 3 — each month its voucher on the month's last day and the row that marks it done.
            grunn::Desimal sum;
            for (const regler::Maanedsbeloep* m : mangler) {
                const auto [maanedAar, maanedNummer] = m->periode;
                // The day follows the month's length, so February 2024 is posted on the 29th.
                bilag::BilagBygger bilag(
                    grunn::Dato{maanedAar, maanedNummer, grunn::Dato::dagerIMaaned(maanedAar, maanedNummer)},
                    "Periodisering " + p.navn + " (" + periodeNavn(maanedAar, maanedNummer) + ")");
                bilag.debet(kostnad->id, m->beloep, p.navn).kredit(forskudd->id, m->beloep, "Periodisering " + p.navn);
                const data::OpprettetBilag postert = bilag.poster(db_, klokke_);
                data::PeriodiseringPostering rad;
                rad.periodiseringId = p.id;
                rad.periodeAar = maanedAar;
                rad.periodeMaaned = maanedNummer;
                rad.beloep = m->beloep;
                // The row points to its voucher, so the voucher has to be posted first.
                rad.bilagId = postert.id;
                planer.opprettPostering(rad);
                sum += m->beloep;
            }
            tx.commit();
            // Added only after the commit, so a plan that fails midway counts for nothing. The
            // count is of months, not plans: two plans with three months each give 6.
            kjoring.antall += static_cast<int>(mangler.size());
            kjoring.sum += sum;
        } catch (const std::exception& e) {
            kjoring.feil.emplace_back(e.what());
            kjoring.stoppet = true;
            break;
        }
    }
    // Built after a stopped run too, and then covers just the plans that were committed.
    kjoring.melding = "✓ Bokført " +
                      grunn::antallAv(static_cast<std::size_t>(kjoring.antall), "periodisering", "periodiseringer") +
                      " t.o.m. " + periodeNavn(aar, maaned) + ", totalt " + grunn::kroner(kjoring.sum);
    return kjoring;
}

}  // namespace brakvo::periodisk
