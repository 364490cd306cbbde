// The balance engine on a real database file: which vouchers count, where opening balances come
// from, the trial balance, the year's result and the year-end roll-forward.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "domain/saldo/Saldoberegner.h"
#include "domain/saldo/Tekstsum.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

using brakvo::grunn::Desimal;
using brakvo::saldo::KontoSaldo;
using brakvo::saldo::Saldoberegner;
using brakvo::test::TempDb;

namespace {
// Reads expected values from text, because a double literal such as 0.1 would already be rounded
// before the comparison began.
Desimal d(const char* s) { return Desimal::fraTekst(s); }

// One voucher line before it is stored. The amounts are texts because they go into the table
// unchanged, which lets a test store forms such as "1e-7".
struct Linje {
    std::int64_t kontoId;  // 0: a line without account
    const char* debet;
    const char* kredit;
    const char* tekst = "";
};

// A Slettet voucher is stored as posted with a deletion time, so that time alone has to keep it
// out of the sums. A Kladd is unposted and has no deletion time.
enum class Tilstand { Postert, Kladd, Slettet };

class SaldoTest : public ::testing::Test {
protected:
    // Must stay declared before `sb`: members are built in declaration order, and the engine's
    // initialiser takes the database and the clock from here.
    TempDb tdb;
    Saldoberegner sb{tdb.db(), tdb.klokke()};
    // Filled by konto(). Reading an unknown number with id[...] gives 0, which bilag() stores as a
    // line without account; the helpers that use id.at() throw instead.
    std::map<int, std::int64_t> id;  // account number → id
    // Runs on across accounting years, so the second voucher of a test is "2-2026" or "2-2025"
    // depending on its year, with sequence number 2 either way.
    int sekvens = 0;

    // The fixed clock makes 2026 the current year, which decides the first accounting year when no
    // company is stored. No company row is made here; a test that needs a start date calls firma()
    // first.
    void SetUp() override {
        tdb.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-03-15T10:00:00Z"));
        for (auto [nr, navn] : std::initializer_list<std::pair<int, const char*>>{{1500, "Kundefordringer"},
                                                                                  {1920, "Bankinnskudd"},
                                                                                  {2050, "Annen egenkapital"},
                                                                                  {2700, "Utgående MVA"},
                                                                                  {3000, "Salgsinntekt"},
                                                                                  {6300, "Leie lokale"}})
            konto(nr, navn);
    }

    // Adds an account and remembers its id for later postings. The class is the first digit of a
    // four-digit number by whole division, 1920 / 1000 = 1, and `ib` goes into the legacy opening
    // balance column on the account itself.
    std::int64_t konto(int nr, const char* navn, const char* ib = "0") {
        return id[nr] = tdb.db()
                            .kjor("INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo) VALUES ($1, $2, $3, $4)",
                                  {std::int64_t{nr}, std::string(navn), std::int64_t{nr / 1000}, std::string(ib)})
                            .lastInsertId;
    }
    // The start is stored as given, without a check, so that a test can also store a text that is
    // no date.
    void firma(const char* start) {
        tdb.db().kjor("INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Test ENK', $1)", {std::string(start)});
    }
    // Stores an opening balance for one year in the per-year table, apart from the legacy column
    // that konto() fills. Debit is positive.
    void ib(int nr, std::int64_t aar, const char* beloep) {
        tdb.db().kjor("INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) VALUES ($1, $2, $3)",
                      {id.at(nr), aar, std::string(beloep)});
    }
    // Stores a voucher with its lines directly in the tables. Nothing checks that debit equals
    // credit or that the date lies in `aar`, so tests can build books that break either rule.
    void bilag(std::int64_t aar, const char* dato, std::vector<Linje> linjer, Tilstand t = Tilstand::Postert,
               const char* tekst = "Bilag") {
        ++sekvens;
        const auto bilagId =
            tdb.db()
                .kjor(
                    "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet,"
                    " slettet_tidspunkt) VALUES ($1, $2, $3, $4, $5, $6, '2026-01-01T00:00:00.000Z', $7)",
                    {std::to_string(sekvens) + "-" + std::to_string(aar), std::int64_t{sekvens}, aar, std::string(dato),
                     std::string(tekst), brakvo::db::flagg(t != Tilstand::Kladd),
                     t == Tilstand::Slettet ? brakvo::db::Verdi(std::string("2026-02-01T00:00:00.000Z"))
                                            : brakvo::db::nullverdi()})
                .lastInsertId;
        // The lines go in one by one in the order given, so their ids rise in that order; the
        // ledger tests depend on it. Account 0 becomes NULL.
        for (const Linje& l : linjer)
            tdb.db().kjor(
                "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)"
                " VALUES ($1, $2, $3, $4, $5)",
                {bilagId, l.kontoId ? brakvo::db::Verdi(l.kontoId) : brakvo::db::nullverdi(), std::string(l.debet),
                 std::string(l.kredit), std::string(l.tekst)});
    }
    // Sale of 1250 incl. VAT to the bank.
    void salg(std::int64_t aar, const char* dato, Tilstand t = Tilstand::Postert) {
        // 1250 debit on the bank against 1000 on sales and 250 on VAT. One call therefore adds
        // 1000 to the year's result, and the expected figures below are multiples of these three
        // amounts.
        bilag(aar, dato, {{id[1920], "1250", "0"}, {id[3000], "0", "1000"}, {id[2700], "0", "250"}}, t);
    }
    // Keys the engine's list by account number. An account the engine leaves out is missing here
    // too, so count() tests for absence and at() throws. The map sorts by itself, so it can't show
    // the engine's own order.
    std::map<std::int64_t, KontoSaldo> saldoer(std::int64_t aar) {
        std::map<std::int64_t, KontoSaldo> ut;
        for (auto& s : sb.beregnSaldoer(aar)) ut.emplace(s.konto.nummer, s);
        return ut;
    }
    // Reads the table past the engine, so a test sees what was really written. nullopt means that
    // there is no row, which differs from a stored 0.
    std::optional<Desimal> lagretIb(int nr, std::int64_t aar) {
        auto rad = tdb.db().hentEn("SELECT beloep FROM inngaaende_saldo_per_aar WHERE konto_id = $1 AND aar = $2",
                                   {id.at(nr), aar});
        if (!rad) return std::nullopt;
        return Desimal::fraTekst(rad->tekst("beloep"));
    }
    // Reads the account row as it stands now, legacy opening balance included. The account must
    // exist, since the row is dereferenced without a check.
    brakvo::data::Konto kontoPost(int nr) {
        return brakvo::data::fraRad<brakvo::data::Konto>(
            *tdb.db().hentEn("SELECT * FROM konto WHERE nummer = $1", {std::int64_t{nr}}));
    }
};
}  // namespace

// Of the three sales booked in 2026 one counts, giving 1250 debit on the bank. Account 1500 has
// neither an opening balance nor a line, so it is left out of the list rather than shown with
// zeros.
TEST_F(SaldoTest, OnlyPostedVouchersOfTheAccountingYearOutsideTheTrashCount) {
    firma("2026-01-01");
    salg(2026, "2026-02-01");
    salg(2026, "2026-02-02", Tilstand::Kladd);
    salg(2026, "2026-02-03", Tilstand::Slettet);
    salg(2025, "2026-02-04");                                              // dated inside 2026, booked in 2025
    // The 999 without an account is dropped while its counterpart on the bank still counts, so the
    // bank shows 999 in credit.
    bilag(2026, "2026-02-05", {{0, "999", "0"}, {id[1920], "0", "999"}});  // a line without account
    const auto s = saldoer(2026);
    EXPECT_EQ(s.at(1920).sumDebet, 1250);
    EXPECT_EQ(s.at(1920).sumKredit, 999);
    EXPECT_EQ(s.at(3000).sumKredit, 1000);
    EXPECT_EQ(s.at(3000).utgaaendeBalanse, -1000);
    // The call for one account must follow the same rules as the list for the whole year. Sales of
    // 1000 in credit close at −1000, because a balance is debit minus credit.
    EXPECT_EQ(sb.beregnKontoSaldo(kontoPost(3000), 2026).sumKredit, 1000);
    // The sale dated in February 2026 turns up here, since the voucher's accounting year decides
    // and not its date. It is summed even though 2025 lies before the first year.
    EXPECT_EQ(sb.beregnKontoSaldo(kontoPost(3000), 2025).sumKredit, 1000);
    EXPECT_FALSE(s.count(1500));
}

// In the first year an opening balance comes from the per-year row if there is one, otherwise from
// the legacy column. In a later year it is the closing balance of the year before, whatever the
// per-year table says.
TEST_F(SaldoTest, OpeningBalanceFromEachSource) {
    firma("2025-01-01");
    konto(1910, "Kasse", "1000");
    konto(1930, "Sparekonto", "1000");
    ib(1930, 2025, "0");      // a per-year row of 0 wins over the legacy 1000 in the first year
    ib(1920, 2026, "-12.5");  // typed for a later year: shown beside the carried one, not used
    EXPECT_EQ(sb.forsteRegnskapsaar(), 2025);
    EXPECT_EQ(sb.hentInngaaendeBalanse(kontoPost(1910), 2025), 1000);
    EXPECT_EQ(sb.hentInngaaendeBalanse(kontoPost(1910), 2026), 1000);  // carried from 2025's closing
    EXPECT_EQ(sb.hentInngaaendeBalanse(kontoPost(1930), 2025), 0);
    EXPECT_EQ(sb.hentInngaaendeBalanse(kontoPost(1920), 2026), 0);
    const auto s2025 = saldoer(2025);
    EXPECT_EQ(s2025.at(1910).inngaaendeBalanse, 1000);
    EXPECT_EQ(s2025.at(1910).utgaaendeBalanse, 1000);
    // With the row of 0 in force and no lines, account 1930 has nothing to show and drops out,
    // although its legacy column still holds 1000.
    EXPECT_FALSE(s2025.count(1930));
    const auto s2026 = saldoer(2026);
    EXPECT_EQ(s2026.at(1910).inngaaendeBalanse, 1000);
    EXPECT_FALSE(s2026.count(1920));
    // Compares the stored rows of a later year with what is carried into it. For account 1920 that
    // is −12.5 stored against 0 carried, because 2025 has no lines on it.
    const auto avvik = sb.ibAvvik(2026);
    ASSERT_EQ(avvik.size(), 1u);
    EXPECT_EQ(avvik[0].konto.nummer, 1920);
    EXPECT_EQ(avvik[0].lagret, d("-12.5"));
    EXPECT_EQ(avvik[0].fort, 0);
    EXPECT_TRUE(sb.ibAvvik(2025).empty());  // the first year's rows are its opening balances
    // A given opening balance is used unchanged.
    EXPECT_EQ(sb.beregnKontoSaldo(kontoPost(1910), 2025, d("7")).utgaaendeBalanse, 7);
}

// The fixed clock gives 2026. The legacy 1000 belongs to the first year and is not applied
// backwards, so 2025 has no balance on the account and doesn't list it.
TEST_F(SaldoTest, WithoutACompanyStartDateTheCurrentYearIsTheFirst) {
    konto(1910, "Kasse", "1000");
    EXPECT_EQ(sb.forsteRegnskapsaar(), 2026);
    EXPECT_EQ(saldoer(2026).at(1910).inngaaendeBalanse, 1000);
    EXPECT_FALSE(saldoer(2025).count(1910));
}

// An account is listed for having movements, even when they cancel: 500 in debit and 500 in credit
// close at 0 but remain visible. The four accounts without lines are absent.
TEST_F(SaldoTest, CancellingLinesAreListedAndEmptyAccountsAreNot) {
    firma("2026-01-01");
    bilag(2026, "2026-01-10", {{id[1500], "500", "0"}, {id[1920], "0", "500"}});
    bilag(2026, "2026-01-11", {{id[1500], "0", "500"}, {id[1920], "500", "0"}});
    const auto s = saldoer(2026);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.at(1500).sumDebet, 500);
    EXPECT_EQ(s.at(1500).utgaaendeBalanse, 0);
}

// Lines of one voucher on one account keep the order they were entered in (their id), so the
// ledger reads the same every time; vouchers go by date and then sequence.
TEST_F(SaldoTest, TheLedgersLinesOfOneVoucherFollowTheirEntryOrder) {
    firma("2026-01-01");
    // The later voucher is stored first, so its lines have the lowest ids. Sorting by id alone
    // would put "tredje" at the top.
    bilag(2026, "2026-01-20", {{id[1920], "300", "0", "tredje"}, {id[1500], "0", "300"}});
    // The texts run b, a, c and debit stands between two credits, so an ordering by text, amount
    // or side would give another result than the entry order.
    bilag(2026, "2026-01-10",
          {{id[1920], "0", "50", "b"}, {id[1920], "100", "0", "a"}, {id[1920], "0", "20", "c"}, {id[1500], "0", "30"}});
    std::vector<std::string> tekster;
    for (const auto& l : sb.hentHovedbokLinjer(id[1920], 2026)) tekster.push_back(l.spesifikasjon);
    EXPECT_EQ(tekster, (std::vector<std::string>{"b", "a", "c", "tredje"}));
}

// Ten sales put 12500 on the bank, ten costs of 0.1 take out 1 and the last voucher 0.0000001,
// which leaves 12498.9999999. Sums in binary floating point would miss these figures.
TEST_F(SaldoTest, TrialBalanceSumsToZeroAndKeepsEveryOere) {
    firma("2026-01-01");
    konto(1910, "Kasse", "100.10");
    konto(2000, "Egenkapital", "-100.10");
    for (int i = 0; i < 10; ++i) {
        salg(2026, "2026-03-01");
        bilag(2026, "2026-03-02", {{id[6300], "0.1", "0"}, {id[1920], "0", "0.1"}});
    }
    // The same amount is written in two ways, one on each side. The trial balance reaches exactly
    // 0 only if both texts are read as the same value.
    bilag(2026, "2026-03-03", {{id[6300], "0.0000001", "0"}, {id[1920], "0", "1e-7"}});  // exponent texts
    Desimal sum;
    for (const auto& s : sb.beregnSaldoer(2026)) sum += s.utgaaendeBalanse;
    EXPECT_EQ(sum, 0);
    const auto s = saldoer(2026);
    EXPECT_EQ(s.at(6300).sumDebet, d("1.0000001"));
    EXPECT_EQ(s.at(1920).utgaaendeBalanse, d("12498.9999999"));
    // In number order.
    const auto liste = sb.beregnSaldoer(2026);
    // Strictly rising numbers also show that no account is listed twice.
    for (std::size_t i = 1; i < liste.size(); ++i) EXPECT_LT(liste[i - 1].konto.nummer, liste[i].konto.nummer);
}

// The result is positive for a profit, 100000 − 30000 = 70000, but goes to equity as a credit and
// so with a minus sign. Accounts 3000 and 6300 get no row, because income and cost start every
// year from nothing.
TEST_F(SaldoTest, ResultAndRollForwardIntoTheNextYear) {
    firma("2025-01-01");
    bilag(2025, "2025-05-01", {{id[1920], "100000", "0"}, {id[3000], "0", "100000"}});
    bilag(2025, "2025-06-01", {{id[6300], "30000", "0"}, {id[1920], "0", "30000"}});
    EXPECT_EQ(sb.beregnAarsresultat(2025), 70000);
    const auto r = sb.kjorAarsskifte(2026);
    EXPECT_EQ(r.resultatFort, 70000);
    EXPECT_EQ(r.antall, 2);  // 1920 and 2050
    EXPECT_EQ(lagretIb(1920, 2026), 70000);
    EXPECT_EQ(lagretIb(2050, 2026), -70000);
    EXPECT_EQ(lagretIb(3000, 2026), std::nullopt);
    EXPECT_EQ(lagretIb(6300, 2026), std::nullopt);
    EXPECT_TRUE(sb.harInngaaendeBalanse(2026));
    EXPECT_FALSE(sb.harInngaaendeBalanse(2025));

    // Running it again after a late voucher overwrites the same rows with the new figures.
    bilag(2025, "2025-12-31", {{id[6300], "5000", "0"}, {id[2050], "0", "5000"}});
    const auto igjen = sb.kjorAarsskifte(2026);
    EXPECT_EQ(igjen.resultatFort, 65000);
    EXPECT_EQ(lagretIb(2050, 2026), d("-70000"));  // −5000 closing − 65000
    // The opening balances of the new year must balance by themselves: 70000 on the bank against
    // −70000 on 2050, with the result accounts gone.
    Desimal sum;
    for (const auto& s : sb.beregnSaldoer(2026)) sum += s.inngaaendeBalanse;
    EXPECT_EQ(sum, 0);
}

// The 1000 earned in 2024 reaches 2050 when 2025 is opened. The next run finds a result of 0 for
// 2025 and carries the −1000 on unchanged, so the profit is not added again.
TEST_F(SaldoTest, RollForwardOverAGapYear) {
    firma("2024-01-01");
    konto(1910, "Kasse", "500");
    konto(2000, "Egenkapital", "-500");
    salg(2024, "2024-04-01");
    // The years have to be closed in order, as a year can't be opened from one that has not itself
    // been rolled forward.
    sb.kjorAarsskifte(2025);  // 2025 has no vouchers at all
    sb.kjorAarsskifte(2026);
    const auto s = saldoer(2026);
    EXPECT_EQ(s.at(1910).inngaaendeBalanse, 500);
    EXPECT_EQ(s.at(1920).inngaaendeBalanse, 1250);
    EXPECT_EQ(s.at(2700).inngaaendeBalanse, -250);
    EXPECT_EQ(s.at(2050).inngaaendeBalanse, -1000);  // the 2024 profit, carried once
    EXPECT_EQ(sb.beregnAarsresultat(2025), 0);
}

TEST_F(SaldoTest, RollForwardNeedsAccount2050OnlyWhenThereIsAResult) {
    firma("2025-01-01");
    tdb.db().kjor("DELETE FROM konto WHERE nummer = 2050");
    // Both accounts are balance accounts, so the year has movements but a result of 0.
    bilag(2025, "2025-01-05", {{id[1500], "10", "0"}, {id[1920], "0", "10"}});
    EXPECT_EQ(sb.kjorAarsskifte(2026).resultatFort, 0);  // no result: nothing needs 2050

    salg(2025, "2025-02-01");
    // Removes the rows of the successful run above. Without this the last check could not tell
    // them from rows written by the failing run.
    tdb.db().kjor("DELETE FROM inngaaende_saldo_per_aar");
    try {
        sb.kjorAarsskifte(2026);
        FAIL() << "ventet AarsskifteFeil";
    } catch (const brakvo::saldo::AarsskifteFeil& e) {
        EXPECT_STREQ(e.what(),
                     "Konto 2050 (Annen egenkapital) mangler. Aktiver den i Kontoplan før du kjører årsskifte.");
    }
    EXPECT_FALSE(tdb.db().hentEn("SELECT 1 FROM inngaaende_saldo_per_aar").has_value());  // nothing written
}

// An inactive account is still a valid target; only a missing one stops the roll-forward. The
// sale's profit of 1000 arrives as −1000.
TEST_F(SaldoTest, InactiveAccount2050StillReceivesTheResult) {
    firma("2025-01-01");
    tdb.db().kjor("UPDATE konto SET aktiv = 0 WHERE nummer = 2050");
    salg(2025, "2025-02-01");
    sb.kjorAarsskifte(2026);
    EXPECT_EQ(lagretIb(2050, 2026), -1000);
}

// The legacy balances of 300 and −300 open whichever year is the first, so moving the start from
// 2026 back to 2022 moves them too. They then have to travel through each roll-forward.
TEST_F(SaldoTest, ImportedYearsSetTheFirstYearAndRollForwardInOrder) {
    firma("2026-01-01");
    konto(1910, "Kasse", "300");
    konto(2000, "Egenkapital", "-300");
    salg(2022, "2022-03-01");
    salg(2023, "2023-03-01");
    // The years come unsorted and with 2024 twice; the earliest becomes the stored start. Two
    // sales before 2024 give 2 × 1250 = 2500 on the bank and 2 × −1000 on equity.
    const auto r = sb.settInngaaendeFraImport({2024, 2022, 2023, 2024});
    EXPECT_EQ(r.regnskapsaarSatt, 2022);
    EXPECT_TRUE(r.feil.empty());
    EXPECT_EQ(sb.forsteRegnskapsaar(), 2022);
    EXPECT_EQ(lagretIb(1910, 2023), 300);
    EXPECT_EQ(lagretIb(1920, 2024), 2500);
    EXPECT_EQ(lagretIb(2050, 2024), -2000);
    EXPECT_EQ(lagretIb(1920, 2025), std::nullopt);  // no roll-forward past the last imported year

    // An earlier stored start is kept.
    EXPECT_EQ(sb.settInngaaendeFraImport({2023}).regnskapsaarSatt, std::nullopt);
    EXPECT_EQ(sb.forsteRegnskapsaar(), 2022);
    EXPECT_EQ(sb.settInngaaendeFraImport({}).regnskapsaarSatt, std::nullopt);
}

// The years handed in are 2022 and 2024, yet 2023 has to be opened as well, or the chain from 2022
// would break. The sale in 2024 itself is no part of that year's opening 1250.
TEST_F(SaldoTest, AYearWithoutImportedVouchersBetweenImportedYearsIsRolledToo) {
    firma("2026-01-01");
    konto(1910, "Kasse", "300");
    salg(2022, "2022-03-01");
    salg(2024, "2024-03-01");
    const auto r = sb.settInngaaendeFraImport({2022, 2024});
    EXPECT_TRUE(r.feil.empty());
    EXPECT_EQ(lagretIb(1920, 2023), 1250);
    EXPECT_EQ(lagretIb(1920, 2024), 1250);  // 2024 opens from 2023, not at 0
    EXPECT_EQ(lagretIb(1910, 2024), 300);
    EXPECT_EQ(lagretIb(2050, 2024), -1000);
}

TEST_F(SaldoTest, ImportCollectsRollForwardFailuresPerYear) {
    // A stored start that can't be read as a date does not block the import; the earliest imported
    // year takes its place.
    firma("ikke en dato");
    tdb.db().kjor("DELETE FROM konto WHERE nummer = 2050");
    // The profit of 1000 is what makes the missing account matter, since a year without a result
    // would roll forward without it.
    salg(2022, "2022-03-01");
    // The failures are returned as texts and not thrown, so the start year is still set. 2022
    // gives no message, as the first year is not opened from an earlier one.
    const auto r = sb.settInngaaendeFraImport({2022, 2023, 2024});
    EXPECT_EQ(r.regnskapsaarSatt, 2022);
    // 2023 fails; 2024 waits for it, as the years close in order, and is said too.
    ASSERT_EQ(r.feil.size(), 2u);
    EXPECT_EQ(r.feil[0],
              "Kunne ikke sette inngående balanse for 2023: Konto 2050 (Annen egenkapital) mangler. "
              "Aktiver den i Kontoplan før du kjører årsskifte.");
    EXPECT_EQ(r.feil[1],
              "Kunne ikke sette inngående balanse for 2024: Årsskiftet for 2023 er ikke kjørt. Kjør årsskiftene i "
              "rekkefølge: først 2023, så 2024.");
}

// The first voucher stored is dated after the second, so the expected order is 2, 1, 3: date
// first, and sequence between the two vouchers of 1 February.
TEST_F(SaldoTest, GeneralLedgerLinesByDateThenSequence) {
    firma("2026-01-01");
    bilag(2026, "2026-02-01", {{id[1920], "10", "0", "andre"}, {id[1500], "0", "10"}}, Tilstand::Postert, "B");
    bilag(2026, "2026-01-15", {{id[1920], "0", "2.5", "første"}, {id[1500], "2.5", "0"}}, Tilstand::Postert, "A");
    bilag(2026, "2026-02-01", {{id[1920], "3", "0", "tredje"}, {id[1500], "0", "3"}}, Tilstand::Postert, "C");
    // Has the earliest date of all, so it would be the first line of the ledger if deleted
    // vouchers were not kept out.
    bilag(2026, "2026-01-01", {{id[1920], "1", "0"}, {id[1500], "0", "1"}}, Tilstand::Slettet);
    const auto linjer = sb.hentHovedbokLinjer(id[1920], 2026);
    ASSERT_EQ(linjer.size(), 3u);
    EXPECT_EQ(linjer[0].bilagNr, "2-2026");
    EXPECT_EQ(linjer[0].spesifikasjon, "første");
    EXPECT_EQ(linjer[0].beskrivelse, "A");
    EXPECT_EQ(linjer[0].kredit, d("2.5"));
    EXPECT_EQ(linjer[1].bilagNr, "1-2026");
    EXPECT_EQ(linjer[2].bilagNr, "3-2026");
    EXPECT_TRUE(sb.hentHovedbokLinjer(id[1920], 2025).empty());
}

TEST(Tekstsum, AddsStoredTextsExactly) {
    struct Tilfelle {
        std::vector<const char*> tekster;
        const char* sum;
    };
    // The sums are compared as texts, so the writing is tested along with the value: 1250.50 − 0.5
    // must come out as "1250" without zeros. An empty text adds 0, and 1e3 + 2 + .5 + 5 makes
    // 1007.5.
    const Tilfelle tilfeller[] = {
        {{"0.1", "0.2"}, "0.3"},
        {{"1250.50", "-0.5", ""}, "1250"},
        {{"0.0000000001", "0.00000000001"}, "1.1e-10"},  // the second has more decimals than the fast path
        {{"1e3", "+2", ".5", "5."}, "1007.5"},
        {{"999999999999999999", "1"}, "1000000000000000000"},
        {{"9999999999999999999", "1"}, "10000000000000000000"},  // 19 digits: through Desimal
        {{"-3", "-0", "3"}, "0"},
    };
    for (const auto& t : tilfeller) {
        brakvo::saldo::Tekstsum s;
        for (const char* tekst : t.tekster) s.leggTil(tekst);
        EXPECT_EQ(s.sum().tekst(), t.sum) << t.tekster.size() << " " << t.tekster[0];
    }
    // Text that is no number has to throw rather than count as 0, which would silently change a
    // balance. A decimal comma is such a text, and so is a sign without digits.
    brakvo::saldo::Tekstsum feil;
    EXPECT_THROW(feil.leggTil("12,5"), brakvo::grunn::DesimalFeil);
    EXPECT_THROW(feil.leggTil("-"), brakvo::grunn::DesimalFeil);
}

TEST(Tekstsum, TheScaledReadingAgreesWithDesimalOrLeavesTheTextToIt) {
    // Texts the scaled reading takes must give Desimal's value; the rest it must leave alone.
    const char* tatt[] = {"0",
                          "-0",
                          "12.5",
                          "-1250.50",
                          "00012.340",
                          "0.0000000001",
                          "-0.0000000001",
                          "999999999999999999.9999999999",
                          "-999999999999999999",
                          "123456789012345678.1",
                          "7.0000000000"};
    // Covers the limits of the scaled reading: 18 digits before the point and 10 after it, with
    // either sign.
    for (const char* t : tatt) {
        const auto s = brakvo::saldo::skalertAv(t);
        ASSERT_TRUE(s) << t;
        EXPECT_EQ(brakvo::saldo::desimalAv(*s), d(t)) << t;
    }
    // Left alone does not mean invalid. "1e3" and ".5" are numbers that Desimal reads, while
    // "12,50" makes it throw. The limit counts digits and not size, so a long row of zeros before
    // a 1 is left too.
    const char* overlatt[] = {"1e3",
                              "+2",
                              ".5",
                              "5.",
                              "12,50",
                              " 1",
                              "1 ",
                              "--1",
                              "-",
                              "1.2.3",
                              "0.00000000001",
                              "1234567890123456789",
                              "0000000000000000001",
                              "١٢"};
    for (const char* t : overlatt) EXPECT_FALSE(brakvo::saldo::skalertAv(t)) << t;
    EXPECT_EQ(brakvo::saldo::skalertAv(""), brakvo::saldo::Skalert{0});  // NULL read as text
}

// The connector program writes lines too, with ids no account of the chart has: such a line
// counts on no account and sizes nothing (one of 2^62 once asked for an array that large).
TEST_F(SaldoTest, ALineOnAnAccountIdOutsideTheChartCountsNowhere) {
    // With no company stored the clock makes 2026 the first year. The sale gives the three
    // accounts that should be listed.
    salg(2026, "2026-02-01");
    // The ids below break the foreign key on purpose, so the check has to be off while these lines
    // are stored.
    tdb.db().kjorSkript("PRAGMA foreign_keys = OFF");
    // One id far too large, one negative and one just past the chart. Each round puts 100 on the
    // bank and loses its credit side, so the bank ends at 1250 + 3 × 100 = 1550 and no fourth
    // account appears.
    for (const std::int64_t utenfor : {std::int64_t{4611686018427387904}, std::int64_t{-3}, id[6300] + 1000})
        bilag(2026, "2026-02-02", {{id[1920], "100", "0"}, {utenfor, "0", "100"}});
    tdb.db().kjorSkript("PRAGMA foreign_keys = ON");
    const auto s = saldoer(2026);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.at(1920).sumDebet, d("1550"));
    EXPECT_EQ(s.at(3000).sumKredit, d("1000"));
}

// Nor does a line whose account is no whole number, as another program may store it; the
// accounts ordered after such a value (a fraction of an id lies between two) still count whole.
TEST_F(SaldoTest, ALineWhoseAccountIsNoWholeNumberCountsNowhere) {
    salg(2026, "2026-02-01");
    // The odd lines are hung on the sale's own voucher, which is posted and in the right year, so
    // nothing but their account value can keep them out.
    const std::int64_t bilagId = tdb.db().hentEn("SELECT max(id) AS id FROM bilag")->heltall("id");
    tdb.db().kjorSkript("PRAGMA foreign_keys = OFF");
    // SQLite sorts NULL first, then numbers, text and blobs, so these values land before, between
    // and after the real ids. The fraction falls just after the bank's id, where a reader that
    // cuts it to a whole number would credit the bank with 7.
    const brakvo::db::Verdi kontoer[] = {brakvo::db::nullverdi(), static_cast<double>(id[1920]) + 0.5,
                                         std::string("konto"), brakvo::db::Blob{1}};
    for (const auto& konto : kontoer)
        tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, '0', '7')",
                      {bilagId, konto});
    tdb.db().kjorSkript("PRAGMA foreign_keys = ON");
    const auto s = saldoer(2026);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.at(1920).sumDebet, d("1250"));
    EXPECT_EQ(s.at(2700).sumKredit, d("250"));
    EXPECT_EQ(s.at(3000).sumKredit, d("1000"));
}

// A plain stored amount in øre rounds as its decimal does: halves away from zero, either sign.
TEST(Tekstsum, TheOereOfAScaledAmountAreItsDecimalRoundedToTwoPlaces) {
    for (const char* t : {"0", "0.004", "0.005", "-0.005", "-0.0049999999", "1234.565", "-1234.565", "0.1", "12",
                          "-0.01", "-100.10", "999999999999.995", "92233720368547758.07", "-92233720368547758.07"}) {
        // Half an øre moves away from zero: 0.005 gives 1, −0.005 gives −1 and −0.0049999999 gives
        // 0. The amount 92233720368547758.07 is the largest number of øre that 64 bits can hold.
        const auto ore = brakvo::saldo::oreAv(*brakvo::saldo::skalertAv(t));
        ASSERT_TRUE(ore) << t;
        EXPECT_EQ(Desimal(*ore) / 100, d(t).avrund(2)) << t;
        // The text the screens get is the decimal's own ("-0" never, no trailing zeros).
        const brakvo::saldo::Beloep b{brakvo::saldo::skalertAv(t), {}};
        EXPECT_EQ(brakvo::saldo::oreTekst(b), d(t).avrund(2).tekst()) << t;
    }
    // The smallest 64-bit number has no positive counterpart, so writing it by first changing the
    // sign would overflow.
    EXPECT_EQ(brakvo::saldo::oreTekst(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08");
    EXPECT_FALSE(brakvo::saldo::oreAv(*brakvo::saldo::skalertAv("92233720368547758.08")));  // beyond 64 bits
    // Has 18 digits and so can be read scaled, but a hundred times as many øre exceed 64 bits. The
    // result is then empty instead of a wrapped number.
    EXPECT_FALSE(brakvo::saldo::oreAv(*brakvo::saldo::skalertAv("-123456789012345678")));
}

// A running balance stays scaled over plain amounts and turns decimal, to the same value, once an
// amount is not plain; an amount beyond øre in 64 bits is still written rounded.
TEST(Tekstsum, SumsOfAmountsStayExactWhetherScaledOrNot) {
    using brakvo::saldo::Beloep;
    const auto skalert = [](const char* t) { return Beloep{brakvo::saldo::skalertAv(t), {}}; };
    // 10.005 + 0.1 − 20 = −9.895, which is kept in full. Rounding happens when the text is made,
    // where the half øre goes away from zero to −9.90 and is written "-9.9".
    const Beloep sum = skalert("10.005") + skalert("0.1") - skalert("20");
    ASSERT_TRUE(sum.skalert);
    EXPECT_EQ(brakvo::saldo::desimalAv(sum), d("-9.895"));
    EXPECT_EQ(brakvo::saldo::oreTekst(sum), "-9.9");

    // One decimal operand turns the whole sum decimal, and it stays so although the two small
    // amounts cancel and −9.895 would fit the scaled form again.
    const Beloep blandet = sum + Beloep{std::nullopt, d("1e-7")} - skalert("0.0000001");
    EXPECT_FALSE(blandet.skalert);
    EXPECT_EQ(brakvo::saldo::desimalAv(blandet), d("-9.895"));
    EXPECT_EQ(brakvo::saldo::oreTekst(Beloep{std::nullopt, d("1e-7")}), "0");

    // The exact sum is 246913578024691356.995. In øre it is too large for 64 bits, so the text has
    // to be rounded by way of the decimal, which gives a whole number of kroner.
    const Beloep stort = skalert("123456789012345678") + skalert("123456789012345678.995");
    EXPECT_EQ(brakvo::saldo::oreTekst(stort), "246913578024691357");
    // The form depends on how the decimal is written: 1e-7 stays decimal although the text
    // 0.0000001 could be read scaled. The value must survive in both forms.
    for (const char* t : {"0", "-0.5", "1234.5678", "1e-7", "1e25"}) {
        const Beloep b = brakvo::saldo::beloepAv(d(t));
        EXPECT_EQ(brakvo::saldo::desimalAv(b), d(t)) << t;
        EXPECT_EQ(b.skalert.has_value(), std::string_view(t).find('e') == std::string_view::npos) << t;
    }
}
