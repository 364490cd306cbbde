/*
 * Goes through the trade's account numbers, switching on those the chart has and creating the
 * others from the BRANSJEKONTOER template. It opens no transaction itself; lagreFirma calls it
 * inside its own.
 */
#include "domain/onboarding/Mvakontoplan.h"

#include "data/KontoDb.h"
#include "data/Kontoplan.h"
#include "db/Db.h"
#include "regler/Bransjer.h"

namespace brakvo::onboarding {

void aktiverMvaKontoer(db::Tilkobling& db, const std::string& bransje) {
    const regler::BransjeInfo* info = regler::finnBransje(bransje);
    // The result is dereferenced unchecked below, so "annet" must remain a known trade.
    if (!info) info = regler::finnBransje("annet");
    data::KontoDb kontoer(db);
    for (const int nr : info->mvaKontoer) {
        if (const auto k = kontoer.finn(nr)) {
            if (!k->aktiv) kontoer.settAktiv(k->id, true);
            continue;
        }
        for (const data::StandardKonto& s : data::BRANSJEKONTOER())
            if (s.nummer == nr) {
                data::Konto ny;
                ny.nummer = s.nummer;
                ny.navn = std::string(s.navn);
                ny.klasse = s.klasse;
                ny.mvaKode = s.mvaKode;
                kontoer.opprett(ny);
            }
    }
}

}  // namespace brakvo::onboarding
