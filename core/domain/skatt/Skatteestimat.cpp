/*
 * Combines the booked result with the tax rules for the year, then lays the outcome out for the
 * screen.
 */
#include "domain/skatt/Skatteestimat.h"

#include "domain/saldo/Saldoberegner.h"

namespace brakvo::skatt {

Skatteestimat beregnSkatteestimat(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                  const std::optional<grunn::Desimal>& inntekt) {
    Skatteestimat e;
    e.aarsresultat = saldo::Saldoberegner(db, klokke).beregnAarsresultat(aar);
    const Skattesatser& satser = skattesatserForAar(aar);
    // Only a missing figure falls back to the result; a given 0 is taxed as 0.
    e.skatt = beregnSkatt(inntekt.value_or(e.aarsresultat), satser);
    e.forskuddPerKvartal = e.skatt.totalSkatt / 4;
    // Copied from the set itself rather than from aar, so it tells which rates were used.
    e.satsAar = satser.inntektsaar;
    for (const char* dag : {"15.03.", "15.06.", "15.09.", "15.12."})
        e.forskuddsfrister.push_back(dag + std::to_string(aar));
    return e;
}

Skatteestimatvisning visning(const Skatteestimat& e) {
    const Skatteresultat& s = e.skatt;
    // Filled by position, so the order must follow the fields of Skatteestimatvisning; a swap of
    // two amounts would still compile.
    return {e.aarsresultat,
            s.naeringsinntekt,
            s.alminneligSkatt,
            s.trygdeavgift,
            s.trinnskatt,
            s.totalSkatt,
            s.effektivSatsProsent,
            s.nettoEtterSkatt,
            e.forskuddPerKvartal,
            e.forskuddsfrister,
            e.satsAar,
            {s.personfradragBrukt, s.inntektEtterPersonfradrag, s.trinnskattLinjer, s.satser.trygdeavgiftSats,
             s.satser.trygdeavgiftNedreGrense}};
}

}  // namespace brakvo::skatt
