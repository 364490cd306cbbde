#pragma once
// Start-up seeding, run before anything else touches the books: adds each standard account whose
// number is missing (never changing an existing account but for a sub-account's class, which follows
// its head account), creates the company and settings rows when absent, and upgrades data written
// by earlier versions.
#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

// One transaction: a failure leaves the database as it was.
void seedHvisTom(db::Tilkobling& db, const grunn::Klokke& klokke);

}  // namespace brakvo::data
