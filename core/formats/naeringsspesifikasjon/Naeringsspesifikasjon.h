#pragma once
// The næringsspesifikasjon as the file carries it: one income year of a sole proprietorship's
// income statement and balance sheet, its linearly depreciated assets, the computed business and
// personal income and the business data. Amounts are whole kroner, kept as decimals with their
// sign: a credit note, a private withdrawal or an overdrawn bank account is a negative entry.
#include <optional>
#include <string>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::naeringsspesifikasjon {

// One account's amount in a list: `id` the account number, `type` the code of the year's code
// list the account is reported under.
struct Post {
    std::string id;
    std::string type;
    grunn::Desimal beloep;
};

struct Resultatregnskap {
    std::vector<Post> salgsinntekt;
    std::vector<Post> annenDriftsinntekt;
    std::vector<Post> varekostnad;
    std::vector<Post> loennskostnad;
    std::vector<Post> annenDriftskostnad;
    std::vector<Post> finansinntekt;
    std::vector<Post> finanskostnad;
    // Sums of the lists' rounded entries; absent when their lists are empty.
    std::optional<grunn::Desimal> sumDriftsinntekt;
    std::optional<grunn::Desimal> sumDriftskostnad;
    std::optional<grunn::Desimal> sumFinansinntekt;
    std::optional<grunn::Desimal> sumFinanskostnad;
    grunn::Desimal aarsresultat;
};

struct Balanseregnskap {
    std::vector<Post> anleggsmiddel;
    std::vector<Post> omloepsmiddel;
    std::vector<Post> egenkapital;
    std::vector<Post> langsiktigGjeld;
    std::vector<Post> kortsiktigGjeld;
    grunn::Desimal sumBalanseverdiForEiendel;
    grunn::Desimal sumGjeldOgEgenkapital;
};

struct LineaertAvskrevetAnleggsmiddel {
    std::string id;  // "eiendel-<id>"
    std::string beskrivelse;
    std::string anskaffelsesdato;
    grunn::Desimal opprinneligKostpris;
    grunn::Desimal akkumulertAvskrivning;
    grunn::Desimal bokfoertVerdi;
    grunn::Desimal aaretsAvskrivning;
    grunn::Desimal avskrivningssatsIProsent;  // two decimals; 0 without a lifetime
};

struct FordeltBeregnetNaeringsinntekt {
    std::string id = "h1";
    std::string identifikatorForFordeltBeregnetPersoninntekt = "p1";
    std::string identifikatorForFordeltBeregnetNaeringsinntekt = "n1";
    std::string naeringstype;
    std::string naeringsbeskrivelse;
    grunn::Desimal fordeltSkattemessigResultat;
    grunn::Desimal fordeltSkattemessigResultatEtterKorreksjon;
    grunn::Desimal andelAvFordeltSkattemessigResultatTilordnetInnehaver;
    grunn::Desimal fordeltSkattemessigResultatEtterKorreksjonTilordnetInnehaver;
};

struct BeregnetNaeringsinntekt {
    std::vector<FordeltBeregnetNaeringsinntekt> fordeltBeregnetNaeringsinntekt;
    grunn::Desimal skattemessigResultat;
};

struct FordeltBeregnetPersoninntekt {
    std::string id = "o1";
    std::string identifikatorForFordeltBeregnetPersoninntekt = "p1";
    std::string identifikatorForFordeltBeregnetNaeringsinntekt = "n1";
    grunn::Desimal aaretsBeregnedePersoninntektFoerFordelingOgSamordning;
    grunn::Desimal andelAvPersoninntektTilordnetInnehaver;
    grunn::Desimal aaretsBeregnedePersoninntektFoerFordelingOgSamordningTilordnetInnehaver;
};

struct BeregnetPersoninntekt {
    std::vector<FordeltBeregnetPersoninntekt> fordeltBeregnetPersoninntekt;
};

struct Virksomhet {
    std::string regnskapspliktstype;
    std::string virksomhetstype;
    // Written only when it is a code of the year's list.
    std::optional<std::string> regeltypeForAarsregnskap;
    std::string regnskapsperiodeStart;
    std::string regnskapsperiodeSlutt;
};

// An account with an amount that no list of the file takes (8200 and up, or below 1000).
struct UtelattKonto {
    std::string kontonummer;
    std::string navn;
    grunn::Desimal beloep;
};

struct Naeringsspesifikasjon {
    std::string partsreferanse;
    int inntektsaar = 0;
    Resultatregnskap resultatregnskap;
    Balanseregnskap balanseregnskap;
    std::vector<LineaertAvskrevetAnleggsmiddel> spesifikasjonAvAnleggsmiddel;
    std::optional<BeregnetNaeringsinntekt> beregnetNaeringsinntekt;
    std::optional<BeregnetPersoninntekt> beregnetPersoninntekt;
    std::optional<Virksomhet> virksomhet;
    bool skalBekreftesAvRevisor = false;
    // Not written to the file; the validation names them.
    std::vector<UtelattKonto> utelatteKontoer;
};

}  // namespace brakvo::naeringsspesifikasjon
