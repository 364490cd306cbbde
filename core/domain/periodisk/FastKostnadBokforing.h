#pragma once
// Posts every due period of every due fixed cost, each on its own due date: the cost (with its
// VAT code), the input VAT when it has a rate, credit the paying account, the standard receipt
// attached, and the due date moved on past today. Each cost is one transaction with all of that,
// so a failure leaves its periods due and untouched, and a second run never posts a period twice.
#include "domain/periodisk/Bokforingskjoring.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::grunn {
class Klokke;
}

namespace brakvo::periodisk {

class FastKostnadBokforing {
public:
    FastKostnadBokforing(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // Every period due up to today by the clock. A missing account stops the run with "Mangler konto
    // <nummer>"; the costs before it stay posted.
    Bokforingskjoring bokforForfalteKostnader();

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::periodisk
