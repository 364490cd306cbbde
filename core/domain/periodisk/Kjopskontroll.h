#pragma once
// Whether the purchase behind an asset or an accrual plan is in the books. The purchase is the
// owner's own voucher; depreciation and accrual only ever credit the account, so without that
// voucher the account goes negative. The purchase counts as booked when a posted voucher outside
// the trash, reversing nothing and not reversed, debits the account with at least the cost on one line, or the
// account's opening balance in the purchase year covers it (bought before these books began).
#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "db/Db.h"
#include "domain/bilag/Bilagsskjema.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::periodisk {

struct Kjopsforslag {
    std::int64_t kontoId = 0;  // the asset or prepaid account
    std::int64_t kontonummer = 0;
    grunn::Desimal beloep;
    std::string dato;
    std::string beskrivelse;
    std::vector<bilag::Skjemalinje> linjer;  // the voucher's lines as far as they are known

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kontoId", "", s.kontoId);
        f("kontonummer", "", s.kontonummer);
        f("beloep", "", s.beloep);
        f("dato", "", s.dato);
        f("beskrivelse", "", s.beskrivelse);
        f("linjer", "", s.linjer);
    }
};

class Kjopskontroll {
public:
    Kjopskontroll(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // None when the purchase is booked or the account is missing from the chart (the posting
    // says that); otherwise the voucher the owner is offered, its debit line filled.
    std::optional<Kjopsforslag> manglendeKjop(std::int64_t kontonummer, const grunn::Desimal& kostnad,
                                              const std::string& dato, const std::string& beskrivelse);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::periodisk
