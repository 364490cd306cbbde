#pragma once
// Posts every missing yearly depreciation of every active asset up to a year, so skipped years
// are caught up: debit the depreciation account, credit the asset account, dated 31 December.
// Each year of an asset is one transaction with its depreciation row; a second run finds the
// rows and posts nothing twice.
#include "domain/periodisk/Bokforingskjoring.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::grunn {
class Klokke;
}

namespace brakvo::periodisk {

class AvskrivningBokforing {
public:
    AvskrivningBokforing(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    Bokforingskjoring bokforAvskrivninger(int aar);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::periodisk
