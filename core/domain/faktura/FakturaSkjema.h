#pragma once
// The posting scheme of an invoice: its lines grouped by VAT rate, with the revenue and
// output-VAT account of every rate looked up before anything is written. Booking and the
// credit note's mirror voucher post the same scheme in opposite directions.
#include <string>
#include <vector>

#include "data/poster/Grunndata.h"
#include "data/poster/Salg.h"
#include "grunn/Desimal.h"
#include "regler/Fakturalinje.h"

namespace brakvo::data {
class KontoDb;
}

namespace brakvo::faktura {

using regler::Satsgruppe;

struct Skjemalinje {
    data::Konto konto;
    grunn::Desimal beloep;
    grunn::Desimal sats;
};

struct Fakturaskjema {
    grunn::Desimal total;
    std::vector<Skjemalinje> inntekt;  // one per rate whose net sum is not 0
    std::vector<Skjemalinje> mva;      // one per rate above 0 whose VAT sum is not 0
};

// Throws FakturaBokforingFeil (mangler_konto) naming the first missing account.
Fakturaskjema lagFakturaskjema(data::KontoDb& kontoer, const std::vector<data::Fakturalinje>& linjer);

}  // namespace brakvo::faktura
