#pragma once
// Indexes the program's own reads need on a large book, made by the core as it loads the file
// (the numbered migrations are the schema the connector and older versions share, and stay as
// they are): without them each is a pass over a whole table.
//   - the counted vouchers of a year in ledger order (posted, outside the trash, by date and
//     sequence number): which vouchers count, read from the index alone, and the ordered range a
//     ledger page is read from;
//   - a year's vouchers outside the trash in voucher order: the SAF-T journal's order, read
//     without sorting every line of the year;
//   - an account's amounts with their vouchers: an account's sums from the index alone;
//   - the assistant's newest rows: the drafts panel reads only the rows it shows.
namespace brakvo::db {

class Tilkobling;

// Each made once, when absent; a file that is already current costs four look-ups.
void opprettLeseindekser(Tilkobling& db);

}  // namespace brakvo::db
