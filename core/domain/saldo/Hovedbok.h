#pragma once
// The general ledger of one account read page by page, with the running balance carried from the
// lines before the page, so neither the core nor the screen ever holds a whole busy account
// (the bank account of a large year has hundreds of thousands of lines). One pass over the
// account's lines sums them per voucher date and keeps the first few lines in ledger order, which
// serve the first pages; a later page reads only the lines of its own dates.
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Saldoberegner.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/TelteBilag.h"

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
    Hovedbok(db::Tilkobling& db, std::int64_t aar);

    // Lines [fra, fra + antall) in voucher date and sequence order; `inngaaende` is the account's
    // opening balance for the year.
    HovedbokSide side(const data::Konto& konto, const grunn::Desimal& inngaaende, std::int64_t fra,
                      std::int64_t antall);

    // Every line of the account in order, a page at a time, for writers that stream them.
    void forHverSide(const data::Konto& konto, const grunn::Desimal& inngaaende, std::int64_t sidestorrelse,
                     const std::function<void(const HovedbokSide&)>& hver);

private:
    // The account's lines of one voucher date.
    struct Dag {
        std::int64_t antall = 0;
        Tekstsum netto;  // debit − credit
    };
    struct Linje {
        const TelteBilag::Bilag* bilag;
        std::int64_t id;
        LestBeloep netto;  // debit − credit
    };
    struct Konto {
        std::int64_t id;
        std::vector<Dag> dager;  // by date number
        std::int64_t antall = 0;
        Tekstsum debet, kredit;
        std::vector<Linje> forste;  // the first lines in ledger order, as many as were asked for
    };
    // `forste`: how many of the first lines to keep.
    Konto lesKonto(std::int64_t kontoId, std::int64_t forste);
    std::vector<Linje> linjerPaaDatoer(std::int64_t kontoId, std::uint32_t fra, std::uint32_t til);
    HovedbokSide lagSide(const data::Konto& konto, const Konto& k, const grunn::Desimal& inngaaende, std::int64_t fra,
                         std::int64_t antall);

    db::Tilkobling& db_;
    TelteBilag telte_;
};

}  // namespace brakvo::saldo
