#pragma once
// Posts one calendar month of every active accrual plan: debit the cost account, credit the
// prepaid account, dated on the month's last day. Each plan's month is one transaction with its
// posting row, so a failure leaves nothing of that month and a second run finds the row and
// posts nothing twice.
#include "domain/periodisk/Bokforingskjoring.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::grunn {
class Klokke;
}

namespace brakvo::periodisk {

class PeriodiseringBokforing {
public:
    PeriodiseringBokforing(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    Bokforingskjoring bokforPeriodisering(int aar, int maaned);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::periodisk
