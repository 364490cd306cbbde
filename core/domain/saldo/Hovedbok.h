#pragma once
// The general ledger of one account read page by page, with the running balance carried from the
// lines before the page, so neither the core nor the screen ever holds a whole busy account
// (the bank account of a large year has hundreds of thousands of lines). The account's lines are
// read once from its index alone, put in ledger order and summed in blocks of a fixed number of
// lines, kept for the state of the books; a page is then the ordered range from the start of its
// block, read through the index of the counted vouchers, so the next page of the same ledger
// reads little more than its own lines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/saldo/Saldoberegner.h"

namespace brakvo::saldo {

struct HovedbokPost {
    HovedbokLinje linje;
    grunn::Desimal saldo;  // the account's balance after this line
};

struct HovedbokSide {
    KontoSaldo saldo;               // opening, the year's sums and closing of the whole account
    std::int64_t antallLinjer = 0;  // the account's counted lines in the year
    std::int64_t fra = 0;           // index of the first line of the page
    std::vector<HovedbokPost> poster;
};

class Hovedbok {
public:
    Hovedbok(db::Tilkobling& db, std::int64_t aar) : db_(db), aar_(aar) {}

    // Lines [fra, fra + antall) in voucher date and sequence order; `inngaaende` is the account's
    // opening balance for the year.
    HovedbokSide side(const data::Konto& konto, const grunn::Desimal& inngaaende, std::int64_t fra,
                      std::int64_t antall);

private:
    // A run of the account's counted lines in ledger order, from its first line on.
    struct Blokk {
        std::int64_t forsteBilag = 0, forsteLinje = 0;
        grunn::Desimal netto;  // debit − credit
    };
    struct Kontoblokker {
        std::vector<Blokk> blokker;  // each of kBlokk lines, the last of the rest
        std::int64_t antall = 0;
        grunn::Desimal debet, kredit;
    };
    static Kontoblokker lesKontoblokker(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId);
    std::shared_ptr<const Kontoblokker> kontoblokker(std::int64_t kontoId);
    // The page, or none when its lines are not those summed (a writer came between).
    std::optional<HovedbokSide> lagSide(const data::Konto& konto, const Kontoblokker& k,
                                        const grunn::Desimal& inngaaende, std::int64_t fra, std::int64_t antall);

    db::Tilkobling& db_;
    std::int64_t aar_;
};

}  // namespace brakvo::saldo
