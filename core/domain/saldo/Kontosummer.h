#pragma once
// The debit and credit sums per account and accounting year of the counted lines, as the schema
// keeps them (table kontosum_per_aar, kept in step by triggers on the lines and their vouchers,
// so every writer's changes are in them, the connector's too). A trial balance after a small
// write reads a few hundred rows instead of the year's lines. Each sum is kept exactly, as whole
// kroner and a fraction in 10^-10; an account whose year holds an amount that is no plain decimal
// text is summed from its lines instead.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "db/Db.h"
#include "grunn/Desimal.h"

namespace brakvo::saldo {

struct Kontosum {
    grunn::Desimal debet;
    grunn::Desimal kredit;
};

// account id → the year's sums, for the accounts with counted lines in the year.
using Aarssummer = std::map<std::int64_t, Kontosum>;
// year → that year's sums, for the years from `fra` to `til`.
using Summer = std::map<std::int64_t, Aarssummer>;

// The table the triggers keep: derived from the lines, so a backup leaves it out and a restore
// builds it anew.
inline constexpr const char* kKontosumTabell = "kontosum_per_aar";

// Read once for the present state of the books.
std::shared_ptr<const Summer> kontosummer(db::Tilkobling& db, std::int64_t fra, std::int64_t til);

// A write of many new lines in one write transaction of its own (an import) adds their sums once
// per account and year as it ends, instead of the insert trigger adding each line as it is
// written: the trigger's program runs for every line, even one it would skip, and costs more than
// the line's own insert. Made inside the open transaction before the first line, it sets the
// trigger aside; `fullfor` puts it back from its own stored text and adds what the lines written
// since, those that are counted, sum to, before anything reads the sums and before the commit.
// Meanwhile the connection only adds vouchers and lines: the other triggers, which change and
// remove lines' sums, still run. No other connection sees the trigger gone (nobody else writes
// while the transaction is open), and a rollback brings it back with the lines.
class UtsatteKontosummer {
public:
    explicit UtsatteKontosummer(db::Tilkobling& db);
    UtsatteKontosummer(const UtsatteKontosummer&) = delete;
    UtsatteKontosummer& operator=(const UtsatteKontosummer&) = delete;
    void fullfor();

private:
    db::Tilkobling& db_;
    std::int64_t etterLinje_;  // the highest line id before
    std::string trigger_;      // the CREATE TRIGGER text set aside
};

// Builds the kept sums anew from the lines: after rows were copied into the line and voucher
// tables with the triggers' table left out (a restore), or to mend a file whose sums were edited.
void byggKontosummerPaaNytt(db::Tilkobling& db);

}  // namespace brakvo::saldo
