/*
 * Works in two steps: the books are read into one data struct, and the document is then built from
 * that struct with no further reads. The stages run in a fixed order because later ones use what
 * earlier ones left: accounts go into lists, the lists are summed to a result, the result joins
 * equity, and only then is the balance summed. Amounts are rounded when they become posts, so the
 * sums agree with the posts. What has no place is kept as an omitted account or a warning.
 */
#include "domain/skatt/NaeringsspesifikasjonBygger.h"

#include <algorithm>

#include "data/EiendelDb.h"
#include "data/FirmaDb.h"
#include "domain/skatt/HeleKroner.h"
#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "grunn/Tekstformat.h"
#include "regler/Kontoklasser.h"

namespace brakvo::skatt {
using grunn::Desimal;
namespace {

using naeringsspesifikasjon::Liste;
using naeringsspesifikasjon::Post;

const Desimal kFullRegnskapsplikt = 5000000;

constexpr auto kroner = heleKroner;

Desimal sum(const std::vector<Post>& poster) {
    Desimal s;
    for (const Post& p : poster) s += p.beloep;
    return s;
}

// Keeps a group without posts apart from one whose posts add up to zero: 100 and −100 give 0,
// while lists that are all empty give no value and leave the sum unset.
std::optional<Desimal> sumNaarPoster(std::initializer_list<const std::vector<Post>*> lister) {
    Desimal s;
    bool noen = false;
    for (const auto* l : lister) {
        noen = noen || !l->empty();
        s += sum(*l);
    }
    return noen ? std::optional(s) : std::nullopt;
}

std::vector<Post>& listeI(naeringsspesifikasjon::Naeringsspesifikasjon& n, Liste liste) {
    auto& r = n.resultatregnskap;
    auto& b = n.balanseregnskap;
    switch (liste) {
        case Liste::Salgsinntekt:
            return r.salgsinntekt;
        case Liste::AnnenDriftsinntekt:
            return r.annenDriftsinntekt;
        case Liste::Varekostnad:
            return r.varekostnad;
        case Liste::Loennskostnad:
            return r.loennskostnad;
        case Liste::AnnenDriftskostnad:
            return r.annenDriftskostnad;
        case Liste::Finansinntekt:
            return r.finansinntekt;
        case Liste::Finanskostnad:
            return r.finanskostnad;
        case Liste::Anleggsmiddel:
            return b.anleggsmiddel;
        case Liste::Omloepsmiddel:
            return b.omloepsmiddel;
        case Liste::Egenkapital:
            return b.egenkapital;
        case Liste::LangsiktigGjeld:
            return b.langsiktigGjeld;
        case Liste::KortsiktigGjeld:
            return b.kortsiktigGjeld;
    }
    return r.salgsinntekt;
}

// Phase 1 — every account with an amount goes to its list with the list's sign, negative
// amounts included (credit notes, private withdrawals, input VAT, an overdrawn bank account).
// Result accounts count the year's movements, balance accounts their closing balance.
void fordelKontoer(naeringsspesifikasjon::Naeringsspesifikasjon& n, std::vector<saldo::KontoSaldo> saldoer) {
    // The posts are appended in this order, so sorting here leaves each list ascending by account
    // number. The vector came by value, so the caller's data keeps its own order.
    std::sort(saldoer.begin(), saldoer.end(),
              [](const auto& a, const auto& b) { return a.konto.nummer < b.konto.nummer; });
    for (const saldo::KontoSaldo& s : saldoer) {
        const bool resultatkonto = regler::erResultatkonto(s.konto.nummer);
        // Debits count positive here whatever the list: a sales account with 1000 in credit and
        // 200 in debit gives −800, which the sign change below turns into 800.
        const Desimal debetPositiv = resultatkonto ? s.sumDebet - s.sumKredit : s.utgaaendeBalanse;
        // Tested on the exact amount: movements that cancel out leave no post, but 0.30 passes and
        // becomes a post of 0 after rounding.
        if (debetPositiv.erNull()) continue;
        const std::string nr = std::to_string(s.konto.nummer);
        const auto plass = naeringsspesifikasjon::plasseringFor(static_cast<int>(regler::hovedkonto(s.konto.nummer)));
        if (!plass) {
            n.utelatteKontoer.push_back({nr, s.konto.navn, debetPositiv});
            continue;
        }
        // The sign is turned before rounding because a half goes towards +∞: −12.5 on a credit
        // list becomes 12.5 and then 13, where rounding first would give 12.
        const Desimal beloep = naeringsspesifikasjon::kreditPositiv(plass->liste) ? -debetPositiv : debetPositiv;
        listeI(n, plass->liste).push_back({nr, std::string(plass->kode), kroner(beloep)});
    }
}

// Phase 2 — the sums and the year's result.
void summerResultat(naeringsspesifikasjon::Resultatregnskap& r) {
    r.sumDriftsinntekt = sumNaarPoster({&r.salgsinntekt, &r.annenDriftsinntekt});
    r.sumDriftskostnad = sumNaarPoster({&r.varekostnad, &r.loennskostnad, &r.annenDriftskostnad});
    r.sumFinansinntekt = sumNaarPoster({&r.finansinntekt});
    r.sumFinanskostnad = sumNaarPoster({&r.finanskostnad});
    // A missing sum counts as zero here while its own field stays unset: income 1000, costs 600
    // and finance income 10 give 410.
    r.aarsresultat = r.sumDriftsinntekt.value_or(0) - r.sumDriftskostnad.value_or(0) + r.sumFinansinntekt.value_or(0) -
                     r.sumFinanskostnad.value_or(0);
}

// Phase 3 — the result not yet carried forward joins other equity (2050), whatever that
// account's balance is, so the two sides of the balance agree.
// The sums are made with no result too: a year of opening balances alone still has a balance.
void leggResultatTilEgenkapital(naeringsspesifikasjon::Balanseregnskap& b, const Desimal& resultat) {
    auto& ek = b.egenkapital;
    if (!resultat.erNull()) {
        const auto it = std::find_if(ek.begin(), ek.end(), [](const Post& p) { return p.id == "2050"; });
        if (it == ek.end()) {
            ek.push_back({"2050", "2050", resultat});
            // The new post was added last, so the order by account number is restored; the ids are
            // account numbers written as digits, which stoi can read.
            std::sort(ek.begin(), ek.end(),
                      [](const Post& a, const Post& b) { return std::stoi(a.id) < std::stoi(b.id); });
        } else if ((it->beloep += resultat).erNull()) {
            // The addition in the condition has already changed the post; when the result cancels
            // the balance, say −500 with 500, no post of 0 is left.
            ek.erase(it);
        }
    }
    // Summed after the result is in place: assets of 900 against equity of 500 and debt of 100
    // agree only once a result of 300 is added.
    b.sumBalanseverdiForEiendel = sum(b.anleggsmiddel) + sum(b.omloepsmiddel);
    b.sumGjeldOgEgenkapital = sum(b.egenkapital) + sum(b.langsiktigGjeld) + sum(b.kortsiktigGjeld);
}

// Gives one entry for each active asset with the method "lineaer"; active assets with another
// method are gathered in one warning, and inactive ones are passed over without a word.
std::vector<naeringsspesifikasjon::LineaertAvskrevetAnleggsmiddel> lineaereEiendeler(
    const Skattemeldingsdata& data, std::vector<std::string>& advarsler) {
    std::vector<naeringsspesifikasjon::LineaertAvskrevetAnleggsmiddel> ut;
    std::vector<std::string> andre;
    for (const data::Eiendel& e : data.eiendeler) {
        if (!e.aktiv) continue;
        if (e.avskrivningsMetode != "lineaer") {
            andre.push_back(e.navn);
            continue;
        }
        Desimal akkumulert, iAar;
        if (const auto it = data.avskrivninger.find(e.id); it != data.avskrivninger.end())
            for (const data::Avskrivning& a : it->second) {
                // Later years are left out, so an earlier year can be built again: with 1000 in
                // each of 2022, 2023 and 2024, the year 2023 gets 2000 accumulated and 1000 for
                // the year.
                if (a.periodeAar <= data.inntektsaar) akkumulert += a.beloep;
                if (a.periodeAar == data.inntektsaar) iAar += a.beloep;
            }
        naeringsspesifikasjon::LineaertAvskrevetAnleggsmiddel m;
        m.id = "eiendel-" + std::to_string(e.id);
        m.beskrivelse = e.navn;
        m.anskaffelsesdato = e.kjopDato;
        m.opprinneligKostpris = kroner(e.kjopBeloep);
        m.akkumulertAvskrivning = kroner(akkumulert);
        m.bokfoertVerdi = kroner(e.kjopBeloep - akkumulert);
        m.aaretsAvskrivning = kroner(iAar);
        // Three years give 33.33 percent; a lifetime of zero or less gives 0 instead of a division
        // by zero.
        m.avskrivningssatsIProsent = e.levetidAar > 0 ? (Desimal(100) / Desimal(e.levetidAar)).avrund(2) : Desimal(0);
        ut.push_back(std::move(m));
    }
    if (!andre.empty()) {
        std::string navn;
        for (const auto& a : andre) navn += (navn.empty() ? "" : ", ") + a;
        advarsler.push_back(grunn::antallAv(andre.size(), "eiendel", "eiendeler") +
                            " bruker saldoavskrivning, som programmet ikke støtter ennå: " + navn);
    }
    return ut;
}

// The turnover passed in is the rounded operating income, and one flag picks both codes, so duty
// and rule type cannot disagree. The period is the whole calendar year.
naeringsspesifikasjon::Virksomhet virksomhet(int aar, const Desimal& omsetning) {
    const bool full = omsetning >= kFullRegnskapsplikt;
    naeringsspesifikasjon::Virksomhet v;
    v.regnskapspliktstype = full ? "fullRegnskapsplikt" : "begrensetRegnskapsplikt";
    v.regeltypeForAarsregnskap =
        full ? "regnskapslovensAlminneligeRegler" : "regnskapslovensSpesialregelForBegrensetRegnskapsplikt";
    v.virksomhetstype = "enkeltpersonforetak";
    v.regnskapsperiodeStart = std::to_string(aar) + "-01-01";
    v.regnskapsperiodeSlutt = std::to_string(aar) + "-12-31";
    return v;
}

}  // namespace

Skattemeldingsdata hentSkattemeldingData(db::Tilkobling& db, const grunn::Klokke& klokke, int inntektsaar) {
    Skattemeldingsdata d;
    d.inntektsaar = inntektsaar;
    const auto firma = data::FirmaDb(db).hent();
    if (!firma) throw grunn::BrakvoFeil("Mangler firmainfo. Fyll inn under Innstillinger først.", "mangler_firma");
    d.firma = *firma;
    d.saldoer = saldo::Saldoberegner(db, klokke).beregnSaldoer(inntektsaar);
    data::EiendelDb eiendeler(db, klokke);
    d.eiendeler = eiendeler.alle();
    for (const data::Eiendel& e : d.eiendeler) d.avskrivninger[e.id] = eiendeler.avskrivninger(e.id);
    return d;
}

NaeringsspesifikasjonBygg byggNaeringsspesifikasjon(const Skattemeldingsdata& data, const Byggevalg& valg) {
    NaeringsspesifikasjonBygg bygg;
    auto& n = bygg.naeringsspesifikasjon;
    n.partsreferanse = valg.foedselsnummerInnehaver;
    n.inntektsaar = data.inntektsaar;
    n.skalBekreftesAvRevisor = valg.skalBekreftesAvRevisor;

    fordelKontoer(n, data.saldoer);
    summerResultat(n.resultatregnskap);
    const Desimal resultat = n.resultatregnskap.aarsresultat;
    leggResultatTilEgenkapital(n.balanseregnskap, resultat);
    n.spesifikasjonAvAnleggsmiddel = lineaereEiendeler(data, bygg.advarsler);
    n.virksomhet = virksomhet(data.inntektsaar, n.resultatregnskap.sumDriftsinntekt.value_or(0));

    // One business and one owner with 100 percent, so the same result stands before and after
    // distribution; no tax corrections are made here, so the corrected figures equal it too.
    naeringsspesifikasjon::FordeltBeregnetNaeringsinntekt fn;
    fn.naeringstype = valg.naeringstype.value_or("annenNaering");
    fn.naeringsbeskrivelse = valg.naeringsbeskrivelse.value_or(data.firma.navn);
    fn.fordeltSkattemessigResultat = resultat;
    fn.fordeltSkattemessigResultatEtterKorreksjon = resultat;
    fn.andelAvFordeltSkattemessigResultatTilordnetInnehaver = 100;
    fn.fordeltSkattemessigResultatEtterKorreksjonTilordnetInnehaver = resultat;
    n.beregnetNaeringsinntekt = naeringsspesifikasjon::BeregnetNaeringsinntekt{{fn}, resultat};

    naeringsspesifikasjon::FordeltBeregnetPersoninntekt fp;
    fp.aaretsBeregnedePersoninntektFoerFordelingOgSamordning = resultat;
    fp.andelAvPersoninntektTilordnetInnehaver = 100;
    fp.aaretsBeregnedePersoninntektFoerFordelingOgSamordningTilordnetInnehaver = resultat;
    n.beregnetPersoninntekt = naeringsspesifikasjon::BeregnetPersoninntekt{{fp}};
    return bygg;
}

}  // namespace brakvo::skatt
