#pragma once
// What one voucher's VAT codes claim against what it posts on the VAT accounts. The VAT return is
// built from the codes (base × rate), the VAT screen and the balances from the VAT accounts: a
// voucher where the two part is where the return and the books stop agreeing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "grunn/Desimal.h"

namespace brakvo::mva {

struct MvaGrunnlagslinje {
    std::optional<std::int64_t> kontoNr;  // none for a line without an account
    std::int64_t mvaKode = 0;
    grunn::Desimal debet;
    grunn::Desimal kredit;
};

struct BilagetsMva {
    // Net VAT to pay (output less input), exact.
    grunn::Desimal kodet;       // by the lines' codes, as the return counts it
    grunn::Desimal postert;     // on the VAT accounts 2700–2719, as the screen and the balances count it
    grunn::Desimal differanse;  // postert − kodet, in øre
    bool avviker = false;       // ten øre or more: less is the rounding of invoice lines to øre
};

BilagetsMva bilagetsMva(std::span<const MvaGrunnlagslinje> linjer);

// "MVA-kodene gir …, MVA-kontoene …": the difference named for the owner, none when they agree.
std::optional<std::string> avviksmelding(const BilagetsMva& m);

}  // namespace brakvo::mva
