/*
 * Groups the accounts' closing balances by class or number range into figures, and combines those
 * figures into a fixed list of posts. Each figure runs in two versions side by side, exact and in
 * whole kroner, so derived posts are computed from the figures and not rounded again. The posts
 * need only the balances passed in, while the voucher count at the end reads the database itself.
 */
#include "domain/skatt/Skattemeldingsposter.h"

#include <algorithm>
#include <functional>

#include "data/BilagDb.h"
#include "domain/skatt/HeleKroner.h"
#include "regler/Kontoklasser.h"

namespace brakvo::skatt {
using grunn::Desimal;
namespace {

// A figure exact and in whole kroner, each account rounded before it is added.
struct Tall {
    // Rounding by account can move the two apart: two accounts of 0.5 give 1 exact and 2 in whole
    // kroner.
    Desimal eksakt, hele;
    Tall operator-(const Tall& b) const { return {eksakt - b.eksakt, hele - b.hele}; }
    Tall operator+(const Tall& b) const { return {eksakt + b.eksakt, hele + b.hele}; }
};

// The accounts' closing balances with the figure's sign (−1 for income and equity, which are credits).
Tall summer(const std::vector<saldo::KontoSaldo>& saldoer, const std::function<bool(const data::Konto&)>& med,
            int fortegn = 1) {
    Tall t;
    for (const auto& k : saldoer)
        if (med(k.konto)) {
            // Turned before rounding, since a half goes towards +∞: a credit of −12.5 becomes 12.5
            // and then 13.
            const Desimal v = fortegn < 0 ? -k.utgaaendeBalanse : k.utgaaendeBalanse;
            t.eksakt += v;
            t.hele += heleKroner(v);
        }
    return t;
}

// The class is captured by value, as the returned lambda outlives this call.
auto klasse(std::int64_t k) {
    return [k](const data::Konto& konto) { return regler::kontoklasse(konto.nummer) == k; };
}
auto klasser(std::int64_t a, std::int64_t b) {
    return [a, b](const data::Konto& konto) {
        const int k = regler::kontoklasse(konto.nummer);
        return k == a || k == b;
    };
}
auto nummer(std::int64_t fra, std::int64_t til) {
    return [fra, til](const data::Konto& konto) { return regler::iKontoomraade(konto.nummer, fra, til); };
}

SkattemeldingPost post(const char* nr, const char* navn, const char* beskrivelse, const Tall& t, const char* kategori) {
    return {nr, navn, beskrivelse, t.eksakt, t.hele, kategori};
}

}  // namespace

std::vector<SkattemeldingPost> beregnSkattemeldingPoster(const std::vector<saldo::KontoSaldo>& s) {
    const Tall salg = summer(s, klasse(3), -1);
    const Tall vare = summer(s, klasse(4));
    const Tall loenn = summer(s, klasse(5));
    const Tall andre = summer(s, klasser(6, 7));
    // The subtraction works on both versions, so the whole-krone result matches the whole-krone
    // posts it is made from.
    const Tall drift = salg - vare - loenn - andre;
    const Tall renteinntekt = summer(s, nummer(8000, 8099), -1);
    const Tall rentekostnad = summer(s, nummer(8100, 8199));
    // The year's result is equity on 31.12. although the year-end carries it into 2050 only in
    // the next year's opening balance: without it the balance does not balance.
    const Tall aaretsResultat = summer(
        s, [](const data::Konto& k) { return regler::erResultatkonto(k.nummer); }, -1);
    // The order here is the order of the list returned. With assets of 1000, class 2 at −700 and a
    // booked profit of 300, the last two posts both become 1000.
    return {
        post("9000", "Salgsinntekt", "Sum av salgsinntekter for året (klasse 3000–3899)", salg, "inntekter"),
        post("9100", "Varekostnad", "Innkjøp av varer for videresalg (klasse 4000–4999)", vare, "kostnader"),
        post("9200", "Lønnskostnad", "Lønn til ansatte + arbeidsgiveravgift (klasse 5000–5999)", loenn, "kostnader"),
        post("9300", "Andre driftskostnader", "Lokaler, utstyr, reiser, telefon osv. (klasse 6000–7999)", andre,
             "kostnader"),
        post("9500", "Driftsresultat", "Driftsinntekter minus driftskostnader", drift, "resultat"),
        post("9600", "Renteinntekter", "Renteinntekter fra bank og kundefordringer (8000–8099)", renteinntekt,
             "finans"),
        post("9700", "Rentekostnader", "Rente på lån og kreditt (8100–8199)", rentekostnad, "finans"),
        post("9900", "Årets resultat", "Driftsresultat + finansposter — dette er din næringsinntekt",
             drift + renteinntekt - rentekostnad, "resultat"),
        post("1000", "Sum eiendeler", "Bank, kontanter, kundefordringer, utstyr pr. 31.12. (klasse 1)",
             summer(s, klasse(1)), "eiendeler"),
        post("2000", "Sum egenkapital og gjeld", "Egenkapital + leverandørgjeld + annen gjeld pr. 31.12. (klasse 2)",
             summer(s, klasse(2), -1) + aaretsResultat, "ek_gjeld"),
    };
}

// Fetches the whole list and counts the entries whose regnskapsaar is the year asked for; the
// others are passed over.
std::int64_t antallHerreloeseIAar(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar) {
    const auto alle = data::BilagDb(db, klokke).finnHerreloese();
    return std::count_if(alle.begin(), alle.end(), [aar](const auto& h) { return h.bilag.regnskapsaar == aar; });
}

}  // namespace brakvo::skatt
