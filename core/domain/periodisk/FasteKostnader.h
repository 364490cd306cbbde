#pragma once
// The fixed recurring costs as the screen shows and saves them: the amounts with VAT, which are
// due, and the editor's checks before a cost and its standard receipt are stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Drift.h"
#include "grunn/Dato.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::grunn {
class Klokke;
}

namespace brakvo::periodisk {

// The largest standard receipt taken; it is copied onto every voucher of the cost.
inline constexpr std::size_t kMaksKvittering = 10 * 1024 * 1024;

// Every posting is in whole øre: the VAT (beloep × mvaSats ÷ 100) and the amount with it each to
// the nearest øre, halves away from zero; the cost line takes the rest, so the voucher balances.
grunn::Desimal mvaAv(const data::FastKostnad& k);
grunn::Desimal inklMva(const data::FastKostnad& k);
grunn::Desimal kostnadEksMva(const data::FastKostnad& k);
// The rates whose input VAT has an account and a code of its own: 0, 12, 15 and 25 %.
bool kjentMvaSats(const grunn::Desimal& sats);
// Active with a due date that is a real date on or before today; a cost without one is never due.
bool erForfalt(const data::FastKostnad& k, const grunn::Dato& iDag);
// Every due date of the cost from its next one up to today, one period apart, oldest first; none
// when it is not due.
std::vector<grunn::Dato> forfalteDatoer(const data::FastKostnad& k, const grunn::Dato& iDag);

struct Kostnadsvisning {
    data::FastKostnad kostnad;  // without the receipt's bytes
    std::int64_t kvitteringStorrelse = 0;
    bool forfalt = false;
    int antallForfalte = 0;    // periods due up to today
    std::string frekvensNavn;  // the frequency's label ("Månedlig"), else as stored
    grunn::Desimal inklMva;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kostnad", "", s.kostnad);
        f("kvitteringStorrelse", "", s.kvitteringStorrelse);
        f("forfalt", "", s.forfalt);
        f("antallForfalte", "", s.antallForfalte);
        f("frekvensNavn", "", s.frekvensNavn);
        f("inklMva", "", s.inklMva);
    }
};

struct Kostnadsoversikt {
    std::vector<Kostnadsvisning> kostnader;  // name order
    int antallForfalte = 0;                  // due periods of every cost
    grunn::Desimal sumForfalte;              // with VAT

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kostnader", "", s.kostnader);
        f("antallForfalte", "", s.antallForfalte);
        f("sumForfalte", "", s.sumForfalte);
    }
};

// As of the clock's today.
Kostnadsoversikt kostnadsoversikt(db::Tilkobling& db, const grunn::Klokke& klokke);

// A new standard receipt, or none to remove it.
struct Kvitteringsendring {
    std::optional<db::Blob> data;
    std::string filnavn;
    std::string mimeType;
};

// Checks the editor's fields with its messages, stores name and vendor trimmed (a new cost when
// id is 0) and, when the receipt was changed, the receipt, all in one transaction; returns the id.
std::int64_t lagreFastKostnad(db::Tilkobling& db, const grunn::Klokke& klokke, data::FastKostnad kostnad,
                              const std::optional<Kvitteringsendring>& kvittering);

}  // namespace brakvo::periodisk
