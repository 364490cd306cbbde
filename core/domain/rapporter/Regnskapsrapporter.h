#pragma once
// The year's statements built from the balance records: the income statement in its blocks by
// account class, the balance sheet and the trial balance with their checks. The screen and the
// workbook both take their figures and grouping from here, so they cannot drift apart; the
// screen's replies are written from the field lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/saldo/Saldoberegner.h"

namespace brakvo::rapporter {

struct Rapportlinje {
    std::int64_t kontoId = 0;
    std::int64_t nummer = 0;
    std::string navn;
    grunn::Desimal beloep;  // as the statement shows it (revenue and equity with their sign turned)

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kontoId", "", s.kontoId);
        f("nummer", "", s.nummer);
        f("navn", "", s.navn);
        f("beloep", "", s.beloep);
    }
};

struct Rapportblokk {
    std::string tittel;  // "Driftsinntekter"
    std::vector<Rapportlinje> linjer;
    grunn::Desimal sum;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("tittel", "", s.tittel);
        f("linjer", "", s.linjer);
        f("sum", "", s.sum);
    }
};

struct Resultatregnskap {
    std::vector<Rapportblokk> driftsblokker;  // Driftsinntekter always, the cost blocks when they have accounts
    grunn::Desimal driftsresultat;
    std::optional<Rapportblokk> finans;  // when it has accounts
    grunn::Desimal aarsresultat;         // Driftsresultat + Finans

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("driftsblokker", "", s.driftsblokker);
        f("driftsresultat", "", s.driftsresultat);
        f("finans", "", s.finans);
        f("aarsresultat", "", s.aarsresultat);
    }
};

struct Balanse {
    Rapportblokk eiendeler;                // class 1, closing balances (A)
    Rapportblokk egenkapitalOgGjeld;       // class 2, closing balances turned (E)
    grunn::Desimal aarsresultat;           // R, added to equity
    grunn::Desimal sumEgenkapitalOgGjeld;  // E + R
    grunn::Desimal differanse;             // A − (E + R)
    bool stemmer = true;                   // |differanse| below 0.01

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("eiendeler", "", s.eiendeler);
        f("egenkapitalOgGjeld", "", s.egenkapitalOgGjeld);
        f("aarsresultat", "", s.aarsresultat);
        f("sumEgenkapitalOgGjeld", "", s.sumEgenkapitalOgGjeld);
        f("differanse", "", s.differanse);
        f("stemmer", "", s.stemmer);
    }
};

struct Saldobalanse {
    std::vector<saldo::KontoSaldo> saldoer;
    grunn::Desimal inngaaende, debet, kredit, utgaaende;  // the column sums
    bool debetLikKredit = true;                           // they differ by no more than 0.01
};

Resultatregnskap lagResultatregnskap(const std::vector<saldo::KontoSaldo>& saldoer);
Balanse lagBalanse(const std::vector<saldo::KontoSaldo>& saldoer, const grunn::Desimal& aarsresultat);
Saldobalanse lagSaldobalanse(std::vector<saldo::KontoSaldo> saldoer);

}  // namespace brakvo::rapporter
