#include "domain/skatt/Skattemeldingsposter.h"

#include <algorithm>
#include <functional>

#include "data/BilagDb.h"

namespace brakvo::skatt {
using grunn::Desimal;
namespace {

Desimal summer(const std::vector<saldo::KontoSaldo>& saldoer, const std::function<bool(const data::Konto&)>& med) {
    Desimal s;
    for (const auto& k : saldoer)
        if (med(k.konto)) s += k.utgaaendeBalanse;
    return s;
}

auto klasse(std::int64_t k) {
    return [k](const data::Konto& konto) { return konto.klasse == k; };
}
auto nummer(std::int64_t fra, std::int64_t til) {
    return [fra, til](const data::Konto& konto) { return konto.nummer >= fra && konto.nummer <= til; };
}

}  // namespace

std::vector<SkattemeldingPost> beregnSkattemeldingPoster(const std::vector<saldo::KontoSaldo>& s) {
    const Desimal salg = -summer(s, klasse(3));
    const Desimal vare = summer(s, klasse(4));
    const Desimal loenn = summer(s, klasse(5));
    const Desimal andre = summer(s, klasse(6)) + summer(s, klasse(7));
    const Desimal drift = salg - vare - loenn - andre;
    const Desimal renteinntekt = -summer(s, nummer(8000, 8099));
    const Desimal rentekostnad = summer(s, nummer(8100, 8199));
    return {
        {"9000", "Salgsinntekt", "Sum av salgsinntekter for året (klasse 3000–3899)", salg, "inntekter"},
        {"9100", "Varekostnad", "Innkjøp av varer for videresalg (klasse 4000–4999)", vare, "kostnader"},
        {"9200", "Lønnskostnad", "Lønn til ansatte + arbeidsgiveravgift (klasse 5000–5999)", loenn, "kostnader"},
        {"9300", "Andre driftskostnader", "Lokaler, utstyr, reiser, telefon osv. (klasse 6000–7999)", andre,
         "kostnader"},
        {"9500", "Driftsresultat", "Driftsinntekter minus driftskostnader", drift, "resultat"},
        {"9600", "Renteinntekter", "Renteinntekter fra bank og kundefordringer (8000–8099)", renteinntekt, "finans"},
        {"9700", "Rentekostnader", "Rente på lån og kreditt (8100–8199)", rentekostnad, "finans"},
        {"9900", "Årets resultat", "Driftsresultat + finansposter — dette er din næringsinntekt",
         drift + renteinntekt - rentekostnad, "resultat"},
        {"1000", "Sum eiendeler", "Bank, kontanter, kundefordringer, utstyr pr. 31.12. (klasse 1)",
         summer(s, klasse(1)), "eiendeler"},
        {"2000", "Sum egenkapital og gjeld", "Egenkapital + leverandørgjeld + annen gjeld pr. 31.12. (klasse 2)",
         -summer(s, klasse(2)), "ek_gjeld"},
    };
}

std::int64_t antallHerreloeseIAar(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar) {
    const auto alle = data::BilagDb(db, klokke).finnHerreloese();
    return std::count_if(alle.begin(), alle.end(), [aar](const auto& h) { return h.bilag.regnskapsaar == aar; });
}

}  // namespace brakvo::skatt
