#pragma once
// The general ledger of one account read page by page, with the running balance carried from the
// lines before the page, so neither the core nor the screen ever holds a whole busy account
// (the bank account of a large year has hundreds of thousands of lines). A page is an ordered
// range of the account's lines, read through the index of the counted vouchers:
//   - near the start of the year from its first line, and near the end backwards from its last
//     line, the balance carried from the closing one: the account's sums from its index suffice;
//   - right after the page before it (the owner scrolling on) from where that page ended, the
//     balance it ended at kept for the state of the books;
//   - elsewhere from the start of its block: the account's lines are read once from its index,
//     put in ledger order and summed up to every block of a fixed number of lines, kept for the
//     state of the books.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Saldoberegner.h"
#include "domain/saldo/Tekstsum.h"

namespace brakvo::saldo {

struct HovedbokPost {
    std::string bilagNr;
    std::string dato;
    std::string beskrivelse;    // the voucher's text
    std::string spesifikasjon;  // the line's text
    Beloep debet;
    Beloep kredit;
    Beloep saldo;  // the account's balance after this line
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
    // A line of the account: its place in ledger order, and the debit − credit of the lines before it.
    struct Punkt {
        std::int64_t bilag = 0, linje = 0, nr = 0;
        Beloep foer;
    };
    struct Kontosum {
        std::int64_t antall = 0;  // the account's counted lines in the year
        grunn::Desimal debet, kredit;
        bool operator==(const Kontosum&) const = default;
    };
    struct Kontoblokker {
        std::vector<Punkt> blokker;  // every kBlokk-th line from the first
        Kontosum sum;
    };
    static Kontoblokker lesKontoblokker(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId);
    std::shared_ptr<const Kontoblokker> kontoblokker(std::int64_t kontoId);
    // The sums alone: from the blocks when they are kept, else from the account's index.
    std::shared_ptr<const Kontosum> kontosum(std::int64_t kontoId);
    // The page, or none when its lines are not those summed (a writer came between).
    std::optional<HovedbokSide> lagSide(const data::Konto& konto, const grunn::Desimal& inngaaende, std::int64_t fra,
                                        std::int64_t antall);
    // The page's lines read forward from `start` (none: the first line); false when the lines are
    // not all there. Where the next page begins is kept under the state `foer`.
    bool lesFremover(HovedbokSide& side, std::int64_t til, const grunn::Desimal& inngaaende,
                     const std::optional<Punkt>& start, const std::optional<db::Tilstandsbuffer::Tilstand>& foer);
    // The page's lines read backwards from the account's last line.
    bool lesBakover(HovedbokSide& side, std::int64_t til);
    std::string noekkel(const char* hva, std::int64_t kontoId) const;

    db::Tilkobling& db_;
    std::int64_t aar_;
};

}  // namespace brakvo::saldo
