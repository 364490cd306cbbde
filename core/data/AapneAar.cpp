/*
 * Works out the span of open accounting years from the clock, the oldest posted voucher and the
 * company's start year, and throws for a date outside it. The span is read from the database again
 * at each check, so a new company or an older voucher counts at once.
 */
#include "data/AapneAar.h"

#include <algorithm>
#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

Regnskapsaarene regnskapsaarene(db::Tilkobling& db, const grunn::Klokke& klokke) {
    Regnskapsaarene ut;
    ut.iAar = klokke.iDag().aar;
    // Starts at this year and is only ever lowered. MIN over no vouchers gives a null, which
    // leaves it alone. With 2026 now, a voucher from 2024 and a start in 2025, the first year is
    // 2024 and 2023 to 2027 are open.
    ut.forste = ut.iAar;
    // Only posted vouchers count: a draft another program wrote must not open its own year.
    if (auto rad = db.hentEn("SELECT MIN(regnskapsaar) AS aar FROM bilag WHERE postert = 1"))
        if (auto aar = rad->valgfrittHeltall("aar")) ut.forste = std::min(ut.forste, *aar);
    // Ten characters keep the date and drop a time after it. A start that does not parse leaves
    // `harFirma` false, and so no lower bound, just as with no company row.
    if (auto rad = db.hentEn("SELECT regnskapsaar_start FROM firma LIMIT 1"))
        if (auto start = grunn::Dato::prov(rad->tekst("regnskapsaar_start").substr(0, 10))) {
            ut.forste = std::min<std::int64_t>(ut.forste, start->aar);
            ut.harFirma = true;
        }
    return ut;
}

void kontrollerAapentAar(db::Tilkobling& db, const grunn::Klokke& klokke, const grunn::Dato& dato,
                         std::string_view felt) {
    const Regnskapsaarene aar = regnskapsaarene(db, klokke);
    // Both ends are included. Without a company only the upper end is tested.
    if ((!aar.harFirma || dato.aar >= aar.forsteAapne()) && dato.aar <= aar.siste()) return;
    const std::string hvor = aar.harFirma
                                 ? "utenfor de åpne regnskapsårene (" + std::to_string(aar.forsteAapne()) + "–" +
                                       std::to_string(aar.siste()) + ")"
                                 : "etter de åpne regnskapsårene (til og med " + std::to_string(aar.siste()) + ")";
    throw grunn::BrakvoFeil(std::string(felt) + " " + dato.tekst() + " ligger " + hvor + ".", "utenfor_aapne_aar",
                            {{"felt", std::string(felt)}, {"verdi", dato.tekst()}});
}

}  // namespace brakvo::data
