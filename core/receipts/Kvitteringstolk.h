#pragma once
// Receipt text → the figures of a voucher: total, VAT, date, vendor, a foreign currency, a
// suggested cost account and how much of the receipt was understood. Never fails: what cannot be
// found is none.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "receipts/Kontoregler.h"
#include "receipts/Mvafinner.h"

namespace brakvo::receipts {

struct Valutabeloep {
    std::string kode;
    grunn::Desimal beloep;
    std::string funnetSom;
};

struct Tolkning {
    std::string raTekst;
    std::optional<grunn::Desimal> beloep;  // in kroner; none when the total is in a foreign currency
    std::optional<grunn::Desimal> nettoBeloep;
    std::optional<std::string> dato;
    std::optional<std::string> leverandor;
    Kontoforslag kontoForslag;
    std::optional<std::int64_t> forelaagteKonto;  // the suggestion at MIN_KONFIDENS_FORSLAG or more
    std::optional<Mva> mva;
    std::optional<Valutabeloep> valuta;
    int konfidens = 0;
};

// The learned account for a vendor as an account number of the chart, or none (no entry, or
// its account no longer exists).
using LaertKonto = std::function<std::optional<std::int64_t>(const std::string& leverandor)>;

// `iDagUtc` dates the candidates; `laertKonto` may be empty (no memory).
Tolkning tolkKvitteringTekst(std::string_view tekst, const grunn::Dato& iDagUtc, const LaertKonto& laertKonto = {});

}  // namespace brakvo::receipts
