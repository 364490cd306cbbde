#pragma once
// One income year of the books as the næringsspesifikasjon: the accounts' movements and closing
// balances placed in the lists of the year's code list, the year's result carried into equity,
// the linearly depreciated assets, the computed income and the business data.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Drift.h"
#include "db/Db.h"
#include "domain/saldo/Saldoberegner.h"
#include "formats/naeringsspesifikasjon/Naeringsspesifikasjon.h"
#include "grunn/Klokke.h"

namespace brakvo::skatt {

// What the builder reads from the books for one income year.
struct Skattemeldingsdata {
    int inntektsaar = 0;
    data::Firma firma;
    std::vector<saldo::KontoSaldo> saldoer;  // every account with an opening balance or movements
    std::vector<data::Eiendel> eiendeler;
    std::map<std::int64_t, std::vector<data::Avskrivning>> avskrivninger;  // by asset id
};

// Refuses a missing company with "Mangler firmainfo. Fyll inn under Innstillinger først."
Skattemeldingsdata hentSkattemeldingData(db::Tilkobling& db, const grunn::Klokke& klokke, int inntektsaar);

struct Byggevalg {
    std::string foedselsnummerInnehaver;
    std::optional<std::string> naeringstype;         // "annenNaering" when not given
    std::optional<std::string> naeringsbeskrivelse;  // the company's name when not given
    bool skalBekreftesAvRevisor = false;
};

struct NaeringsspesifikasjonBygg {
    naeringsspesifikasjon::Naeringsspesifikasjon naeringsspesifikasjon;
    std::vector<std::string> advarsler;
};

NaeringsspesifikasjonBygg byggNaeringsspesifikasjon(const Skattemeldingsdata& data, const Byggevalg& valg);

}  // namespace brakvo::skatt
