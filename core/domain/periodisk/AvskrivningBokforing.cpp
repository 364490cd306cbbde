/*
 * Works through the active assets, takes each one's depreciation plan up to the given year and
 * posts the years that have no depreciation row yet. Problems with a single asset are collected as
 * messages and the run moves on, while an exception ends the run. The returned result therefore
 * describes a run that may be partly done, with count and sum covering what was committed.
 */
#include "domain/periodisk/AvskrivningBokforing.h"

#include "data/EiendelDb.h"
#include "data/KontoDb.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/periodisk/Eiendeler.h"
#include "grunn/Tekstformat.h"
#include "regler/Avskrivning.h"

namespace brakvo::periodisk {

Bokforingskjoring AvskrivningBokforing::bokforAvskrivninger(int aar) {
    // Outside the try below, so what it throws goes to the caller and not into the error list.
    sjekkAar(aar);
    Bokforingskjoring kjoring;
    data::EiendelDb eiendeler(db_, klokke_);
    data::KontoDb kontoer(db_);

    for (const data::Eiendel& e : eiendeler.aktive()) {
        try {
            // Phase 1 — the asset's plan up to the year, as it stands after what is posted; an
            // unreadable purchase date is said and passed over.
            if (!grunn::Dato::prov(e.kjopDato)) {
                // The exception is built only for its message text; nothing is thrown.
                kjoring.feil.push_back(e.navn + ": " + grunn::UgyldigDato(e.kjopDato).what());
                continue;
            }
            if (auto feil = avvisning([&] { data::EiendelDb::kontroller(e); })) {
                kjoring.feil.push_back(e.navn + ": " + *feil);
                continue;
            }
            const int levetid = levetidSomTall(e);
            std::vector<regler::AvskrivningsPost> plan;
            for (auto& post : avskrivningsplan(eiendeler, e))
                if (post.aar <= aar) plan.push_back(std::move(post));
            // Tested before the accounts, so an asset with nothing due is not reported for missing
            // ones.
            if (plan.empty()) continue;
            const auto eiendelskonto = kontoer.finn(e.kontoEiendel);
            const auto avskrivningskonto = kontoer.finn(e.kontoAvskrivning);
            if (!eiendelskonto || !avskrivningskonto) {
                kjoring.feil.push_back(manglerKontoer(e.navn, e.kontoEiendel, e.kontoAvskrivning));
                continue;
            }

            // Phase 2 — each missing year in a transaction of its own with the row that marks it done.
            for (const regler::AvskrivningsPost& post : plan) {
                db::Transaksjon tx(db_);
                // Checked inside the transaction that would write the row. Continuing here leaves
                // the transaction uncommitted, with nothing written.
                if (eiendeler.harAvskrivning(e.id, post.aar, 0)) continue;
                // aarSidenKjop counts from 0: a value of 2 with a lifetime of 5 reads "år 3 av 5".
                bilag::BilagBygger bilag(grunn::Dato{post.aar, 12, 31}, "Avskrivning " + e.navn + " (år " +
                                                                            std::to_string(post.aarSidenKjop + 1) +
                                                                            " av " + std::to_string(levetid) + ")");
                bilag.debet(avskrivningskonto->id, post.beloep, e.navn)
                    .kredit(eiendelskonto->id, post.beloep, "Avskrivning " + e.navn);
                const data::OpprettetBilag postert = bilag.poster(db_, klokke_);
                data::Avskrivning rad;
                rad.eiendelId = e.id;
                rad.periodeAar = post.aar;
                // Month 0 stands for the whole year and must match the 0 given to harAvskrivning
                // above, or the next run would not find the row and would post the year again.
                rad.periodeMaaned = 0;
                rad.beloep = post.beloep;
                rad.bilagId = postert.id;
                eiendeler.opprettAvskrivning(rad);
                tx.commit();
                // Counted after the commit, so a year that fails is not in the totals.
                ++kjoring.antall;
                kjoring.sum += post.beloep;
            }
        } catch (const std::exception& e) {
            // Here e is the exception and hides the asset. Years committed earlier stay posted,
            // and a later run picks up those still missing.
            kjoring.feil.emplace_back(e.what());
            kjoring.stoppet = true;
            break;
        }
    }
    kjoring.melding = "✓ Bokført " + std::to_string(kjoring.antall) +
                      (kjoring.antall == 1 ? " avskrivning" : " avskrivninger") + " t.o.m. " + std::to_string(aar) +
                      ", totalt " + grunn::kroner(kjoring.sum);
    return kjoring;
}

}  // namespace brakvo::periodisk
