/*
 * Builds the income statement, the balance sheet and the trial balance from account balances. The
 * first two get their blocks from blokk, which picks accounts by class and turns signs; the trial
 * balance takes the accounts unfiltered. lagBalanse needs the year's result as input, so that has
 * to be worked out first.
 */
#include "domain/rapporter/Regnskapsrapporter.h"

#include <initializer_list>

#include "regler/Kontoklasser.h"

namespace brakvo::rapporter {

using grunn::Desimal;

namespace K = regler::Kontoklasser;

namespace {

const Desimal kOre = Desimal::fraTekst("0.01");

// The accounts of the given classes in the order of the records; `snudd` turns credit balances
// (revenue, equity, finance) into positive figures.
Rapportblokk blokk(const std::vector<saldo::KontoSaldo>& saldoer, std::string tittel,
                   std::initializer_list<int> klasser, bool snudd) {
    Rapportblokk b{std::move(tittel), {}, {}};
    for (const saldo::KontoSaldo& s : saldoer) {
        bool med = false;
        for (int k : klasser) med = med || regler::kontoklasse(s.konto.nummer) == k;
        if (!med) continue;
        // A revenue account closing at −1000 is shown as 1000; one closing in debit becomes
        // negative and lowers the sum.
        const Desimal beloep = snudd ? -s.utgaaendeBalanse : s.utgaaendeBalanse;
        b.sum += beloep;
        b.linjer.push_back({s.konto.id, s.konto.nummer, s.konto.navn, beloep});
    }
    return b;
}

}  // namespace

Resultatregnskap lagResultatregnskap(const std::vector<saldo::KontoSaldo>& saldoer) {
    Resultatregnskap r;
    Rapportblokk inntekter = blokk(saldoer, "Driftsinntekter", {K::SALGSINNTEKT}, true);
    // Read before the block is moved away on the next line.
    r.driftsresultat = inntekter.sum;
    r.driftsblokker.push_back(std::move(inntekter));
    for (auto&& kostnad :
         {blokk(saldoer, "Varekostnad", {K::VAREKOSTNAD}, false), blokk(saldoer, "Lønnskostnad", {K::LONN}, false),
          blokk(saldoer, "Annen driftskostnad", {K::ANNEN_DRIFTSKOSTNAD, K::ANNEN_DRIFTSKOSTNAD_2}, false)}) {
        // Tested on the lines, not the sum: accounts that cancel out to zero still give a block.
        if (kostnad.linjer.empty()) continue;
        // Costs keep their debit sign and are subtracted: revenue 1000, goods 400 and wages 250
        // leave 350.
        r.driftsresultat -= kostnad.sum;
        r.driftsblokker.push_back(kostnad);
    }
    r.aarsresultat = r.driftsresultat;
    Rapportblokk finans = blokk(saldoer, "Finans", {K::FINANS}, true);
    if (!finans.linjer.empty()) {
        // Finance is turned like revenue, so it is added: a net cost of 50 comes in as −50 and
        // takes 350 to 300.
        r.aarsresultat += finans.sum;
        r.finans = std::move(finans);
    }
    return r;
}

Balanse lagBalanse(const std::vector<saldo::KontoSaldo>& saldoer, const Desimal& aarsresultat) {
    Balanse b{blokk(saldoer, "Eiendeler", {K::EIENDELER}, false),
              blokk(saldoer, "Egenkapital og gjeld", {K::EGENKAPITAL_GJELD}, true),
              aarsresultat,
              {},
              {},
              true};
    // With assets 500, class 2 at 300 and a result of 200 the difference is 0; without the result
    // it would be 200.
    b.sumEgenkapitalOgGjeld = b.egenkapitalOgGjeld.sum + aarsresultat;
    b.differanse = b.eiendeler.sum - b.sumEgenkapitalOgGjeld;
    // Strictly below: a difference of exactly 0.01 fails here but passes in lagSaldobalanse.
    b.stemmer = b.differanse.abs() < kOre;
    return b;
}

Saldobalanse lagSaldobalanse(std::vector<saldo::KontoSaldo> saldoer) {
    Saldobalanse sb;
    for (const saldo::KontoSaldo& s : saldoer) {
        sb.inngaaende += s.inngaaendeBalanse;
        sb.debet += s.sumDebet;
        sb.kredit += s.sumKredit;
        sb.utgaaende += s.utgaaendeBalanse;
    }
    sb.debetLikKredit = (sb.debet - sb.kredit).abs() <= kOre;
    sb.saldoer = std::move(saldoer);
    return sb;
}

}  // namespace brakvo::rapporter
