#pragma once
// The VAT report screen's figures for one term: what was posted on the VAT accounts and the
// term's turnover, from every posted voucher outside the trash dated inside the term (whatever its
// accounting year). Summed as exact decimals.
#include "db/Db.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"
#include "regler/MvaKontoer.h"
#include "regler/mva/Terminer.h"

namespace brakvo::mva {

struct MvaRapport {
    Termin termin;
    regler::MvaOppgjor oppgjor;
    grunn::Desimal avgiftspliktigOmsetning;  // accounts 3000–3199, credit − debit
    grunn::Desimal omsetningUtenfor;         // accounts 3200–3299, credit − debit
    grunn::Desimal totalOmsetning;
};

MvaRapport lagMvaRapport(db::Tilkobling& db, int aar, int termin);

}  // namespace brakvo::mva
