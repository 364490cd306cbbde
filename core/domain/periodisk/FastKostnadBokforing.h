#pragma once
// Posts every due fixed cost once, for its oldest due date: the cost (with its VAT code), the
// input VAT when it has a rate, credit the paying account, the standard receipt attached, and
// the due date moved one period on. Each cost is one transaction with all of that, so a failure
// leaves the period due and untouched, and a second run never posts the same period twice.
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

    // Every cost due today by the clock. A missing account stops the run with "Mangler konto
    // <nummer>"; the costs before it stay posted.
    Bokforingskjoring bokforForfalteKostnader();

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::periodisk
