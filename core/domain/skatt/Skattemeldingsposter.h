#pragma once
// The ten figures of the tax-return guide, from the year's closing balances, and the count of the
// year's vouchers whose lines lack an account (their amounts are missing from the figures).
#include <cstdint>
#include <string>
#include <vector>

#include "db/Db.h"
#include "domain/saldo/Saldoberegner.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::skatt {

struct SkattemeldingPost {
    std::string nummer;
    std::string navn;
    std::string beskrivelse;
    grunn::Desimal beloep;
    grunn::Desimal heleKroner;  // the sum of the accounts' whole kroner, as the næringsspesifikasjon counts
    std::string kategori;       // inntekter, kostnader, finans, resultat, eiendeler, ek_gjeld
};

std::vector<SkattemeldingPost> beregnSkattemeldingPoster(const std::vector<saldo::KontoSaldo>& saldoer);

// Posted vouchers outside the trash of the accounting year with a line without account, neither
// reversals nor reversed.
std::int64_t antallHerreloeseIAar(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar);

}  // namespace brakvo::skatt
