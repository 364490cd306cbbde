#pragma once
// Posts every month of every active accrual plan up to and including a month that has not been
// posted yet, so a month that passed unposted is caught up: debit the cost account, credit the
// prepaid account, each month its own voucher dated on that month's last day in that month's
// year. A plan's months are one transaction with their posting rows, so a failure leaves nothing
// of that plan and a second run finds the rows and posts nothing twice.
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

    // Every unposted month from each plan's first month up to (aar, maaned).
    Bokforingskjoring bokforPeriodisering(int aar, int maaned);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::periodisk
