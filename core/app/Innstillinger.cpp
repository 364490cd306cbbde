/*
 * Saves the settings and runs the year-end, each reading, checking and writing inside one
 * transaction, so an exception before `commit` leaves nothing committed. Both return what the run
 * produced, the save by reading its rows again.
 */
#include "app/Innstillinger.h"

#include "data/poster/Felter.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::app {

nlohmann::json lagreInnstillinger(db::Tilkobling& db, const grunn::Klokke& klokke,
                                  const data::FirmaEndring& firmaEndring,
                                  const data::KonfigurasjonEndring& konfigEndring) {
    data::FirmaDb firmaDb(db);
    data::KonfigurasjonDb konfigDb(db, klokke);
    db::Transaksjon tx(db);
    auto firma = firmaDb.hent();
    auto konfig = konfigDb.hent();
    if (!firma || !konfig) throw grunn::BrakvoFeil("Fant ikke firma- eller innstillingsraden.", "ikke_funnet");
    firmaDb.oppdater(firma->id, firmaEndring);
    konfigDb.oppdater(konfig->id, konfigEndring);
    // Read again because this very save may have switched VAT registration on; the row fetched
    // before the update would still say no, and the "mva" section would stay as it was.
    firma = firmaDb.hent();
    if (firma->mvaRegistrert) konfigDb.sikreSynlig(konfig->id, "mva");
    // Fetched last, so the reply includes a section just made visible.
    konfig = konfigDb.hent();
    tx.commit();
    return {{"firma", data::tilJson(*firma)}, {"konfigurasjon", data::tilJson(*konfig)}};
}

saldo::Aarsskifte kjorAarsskifteMedBekreftelse(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar,
                                               const std::string& bekreftelse) {
    // Compared byte for byte before the database is touched: "sett ib" or "SETT IB " is refused.
    if (bekreftelse != kAarsskifteOrd)
        throw grunn::BrakvoFeil(std::string("Skriv «") + kAarsskifteOrd + "» for å bekrefte.", "ikke_bekreftet");
    if (aar < 2000 || aar > 2100)
        throw grunn::BrakvoFeil("Året må være et helt tall fra 2000 til 2100.", "ugyldig_aar");
    saldo::Saldoberegner beregner(db, klokke);
    db::Transaksjon tx(db);  // the check and the run in one write, so a second click finds it done
    if (beregner.harInngaaendeBalanse(aar))
        throw grunn::BrakvoFeil("Årsskiftet for " + std::to_string(aar) + " er allerede kjørt.", "allerede_kjort");
    auto r = beregner.kjorAarsskifte(aar);
    tx.commit();
    return r;
}

}  // namespace brakvo::app
