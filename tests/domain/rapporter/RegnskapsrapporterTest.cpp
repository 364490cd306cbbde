// The year's statements on a small real book: the trial balance, the income statement's blocks,
// the balance sheet's check, and the general ledger paged with its running balance carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KontoDb.h"
#include "domain/rapporter/Regnskapsrapporter.h"
#include "domain/saldo/Hovedbok.h"
#include "grunn/Klokke.h"
#include "support/Rapportbok.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;

namespace {

// Amounts are given as text, so a figure such as 12543.205 never passes through a double on its
// way into the comparison.
Desimal d(const char* s) { return Desimal::fraTekst(s); }

// Each test gets a fresh fixture with its own database and book, so lines inserted or balances
// changed in one test never reach another.
class RapportTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of the two below use its connection and clock,
    // and members are initialised in the order they are declared.
    test::TempDb tdb;
    test::Rapportbok bok = test::fyllRapportbok(tdb.db());
    saldo::Saldoberegner sb{tdb.db(), tdb.klokke()};

    // Runs after the members are built, so the book is filled before the clock is fixed. The fixed
    // time lies in January 2026, just after the year that the tests report on.
    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-01-15T10:00:00.000Z")); }
};

// A closing balance is opening plus debit minus credit, with credit balances negative: account
// 1920 gives 10000 + 8100 - 12543.205 = 5556.795.
TEST_F(RapportTest, TrialBalanceCountsPostedVouchersOfTheYearOnly) {
    const auto s = rapporter::lagSaldobalanse(sb.beregnSaldoer(2025));
    struct Rad {
        int nr;
        const char *ib, *debet, *kredit, *ub;
    };
    // 7140 has only a zero line and no opening balance: not listed. The draft, the trashed voucher
    // and the voucher of 2024 dated in 2025 move nothing.
    const Rad forventet[] = {
        {1500, "0", "1250", "250", "1000"},       {1920, "10000", "8100", "12543.205", "5556.795"},
        {2050, "-10000", "0", "0", "-10000"},     {2700, "0", "50", "250", "-200"},
        {2710, "0", "308.64", "0", "308.64"},     {3000, "0", "200", "1000", "-800"},
        {4300, "0", "1234.565", "0", "1234.565"}, {5000, "0", "3000", "0", "3000"},
        {6300, "0", "8000", "8000", "0"},         {8040, "0", "0", "100", "-100"},
    };
    // Stops the test on a missing or extra account, since the loop indexes the expected rows by
    // position.
    ASSERT_EQ(s.saldoer.size(), std::size(forventet));
    for (std::size_t i = 0; i < s.saldoer.size(); ++i) {
        const auto& r = s.saldoer[i];
        SCOPED_TRACE(r.konto.nummer);
        EXPECT_EQ(r.konto.nummer, forventet[i].nr);
        EXPECT_EQ(r.inngaaendeBalanse, d(forventet[i].ib));
        EXPECT_EQ(r.sumDebet, d(forventet[i].debet));
        EXPECT_EQ(r.sumKredit, d(forventet[i].kredit));
        EXPECT_EQ(r.utgaaendeBalanse, d(forventet[i].ub));
    }
    // These totals are of the year's movements alone. The opening balances are summed apart, where
    // 10000 on 1920 and -10000 on 2050 cancel out.
    EXPECT_EQ(s.debet, d("22143.205"));
    EXPECT_EQ(s.kredit, d("22143.205"));
    EXPECT_TRUE(s.debetLikKredit);
    EXPECT_EQ(s.inngaaende, Desimal(0));
}

TEST_F(RapportTest, IncomeStatementGroupsByClassAndBalanceSheetAddsTheResult) {
    const auto saldoer = sb.beregnSaldoer(2025);
    const auto r = rapporter::lagResultatregnskap(saldoer);
    ASSERT_EQ(r.driftsblokker.size(), 4u);
    EXPECT_EQ(r.driftsblokker[0].tittel, "Driftsinntekter");
    EXPECT_EQ(r.driftsblokker[0].sum, d("800"));  // revenue with its sign turned
    EXPECT_EQ(r.driftsblokker[1].tittel, "Varekostnad");
    EXPECT_EQ(r.driftsblokker[2].tittel, "Lønnskostnad");  // the inactive account counts
    // Account 6300 was debited and credited 8000, so it nets to zero, yet its movements still give
    // the block a place.
    EXPECT_EQ(r.driftsblokker[3].tittel, "Annen driftskostnad");
    // Revenue less the cost blocks: 800 - 1234.565 - 3000 - 0.
    EXPECT_EQ(r.driftsresultat, d("-3434.565"));
    ASSERT_TRUE(r.finans);
    EXPECT_EQ(r.finans->sum, d("100"));
    EXPECT_EQ(r.aarsresultat, d("-3334.565"));
    // The calculator works out the same result by its own call, and the two must agree because
    // either can be handed to the balance sheet, as the next test does.
    EXPECT_EQ(r.aarsresultat, sb.beregnAarsresultat(2025, saldoer));

    // The year's result is not yet booked on an equity account, so it is passed in and added to
    // the equity and debt side.
    const auto b = rapporter::lagBalanse(saldoer, r.aarsresultat);
    EXPECT_EQ(b.eiendeler.sum, d("6556.795"));
    // The accounts alone, with the sign turned: 10000 + 200 - 308.64. Adding the result of
    // -3334.565 brings the side to 6556.795, equal to the assets.
    EXPECT_EQ(b.egenkapitalOgGjeld.sum, d("9891.36"));
    EXPECT_EQ(b.sumEgenkapitalOgGjeld, d("6556.795"));
    EXPECT_TRUE(b.stemmer);
}

TEST_F(RapportTest, UnevenOpeningBalancesShowInTheBalanceSheetNotTheTrialBalance) {
    // Takes 1000 off one opening balance with no counterpart, leaving every voucher as it was.
    tdb.db().kjor("UPDATE konto SET inngaaende_saldo = '9000' WHERE nummer = 1920");
    const auto saldoer = sb.beregnSaldoer(2025);
    const auto b = rapporter::lagBalanse(saldoer, sb.beregnAarsresultat(2025, saldoer));
    EXPECT_FALSE(b.stemmer);
    EXPECT_EQ(b.differanse, d("-1000"));
    // This check compares the debit and credit movements of the year, which an opening balance
    // does not touch.
    EXPECT_TRUE(rapporter::lagSaldobalanse(saldoer).debetLikKredit);
}

TEST_F(RapportTest, AnEmptyYearHasAnEmptyRevenueBlockAndNoCostBlocks) {
    const auto r = rapporter::lagResultatregnskap(sb.beregnSaldoer(2031));
    ASSERT_EQ(r.driftsblokker.size(), 1u);
    EXPECT_TRUE(r.driftsblokker[0].linjer.empty());
    // With no financial items the block is absent, not present with a zero sum, so callers must
    // test it before reading it.
    EXPECT_FALSE(r.finans);
    EXPECT_EQ(r.aarsresultat, Desimal(0));
}

TEST_F(RapportTest, LedgerPagesCarryTheRunningBalanceFromTheLinesBefore) {
    const data::Konto bank = data::KontoDb(tdb.db()).hent(bok.konto.at(1920));
    saldo::Hovedbok hovedbok(tdb.db(), 2025);
    // The caller supplies the opening balance, and the page's running balance starts from it. The
    // limit of 100 is above the line count, so this one page holds the whole ledger.
    const auto hel = hovedbok.side(bank, d("10000"), 0, 100);
    ASSERT_EQ(hel.antallLinjer, 5);
    std::vector<std::string> nummer, saldoer;
    for (const auto& p : hel.poster) {
        nummer.push_back(p.bilagNr);
        saldoer.push_back(saldo::desimalAv(p.saldo).tekst());
    }
    EXPECT_EQ(nummer, (std::vector<std::string>{"2-2025", "4-2025", "5-2025", "6-2025", "9-2025"}));
    // From 10000 the lines move the balance by -8000, +8000, -1543.205, +100 and -3000.
    EXPECT_EQ(saldoer, (std::vector<std::string>{"2000", "10000", "8456.795", "8556.795", "5556.795"}));
    EXPECT_EQ(hel.saldo.utgaaendeBalanse, d("5556.795"));

    // The same lines in the ledger order of the plain listing.
    const auto liste = sb.hentHovedbokLinjer(bank.id, 2025);
    ASSERT_EQ(liste.size(), 5u);
    for (std::size_t i = 0; i < liste.size(); ++i) EXPECT_EQ(liste[i].bilagNr, nummer[i]);

    // The offset counts lines from zero, so this page holds the third and fourth lines. Its first
    // balance already includes the two lines skipped.
    const auto midten = hovedbok.side(bank, d("10000"), 2, 2);
    EXPECT_EQ(midten.fra, 2);
    ASSERT_EQ(midten.poster.size(), 2u);
    EXPECT_EQ(midten.poster[0].bilagNr, "5-2025");
    EXPECT_EQ(saldo::desimalAv(midten.poster[0].saldo), d("8456.795"));
    EXPECT_EQ(saldo::desimalAv(midten.poster[1].saldo), d("8556.795"));
    EXPECT_EQ(midten.saldo.sumKredit, d("12543.205"));  // the whole account's sums on every page

    // An offset equal to the line count is just past the last line and gives an empty page.
    EXPECT_TRUE(hovedbok.side(bank, d("10000"), 5, 10).poster.empty());
}

TEST_F(RapportTest, AmountsStoredAsNumbersOrInExponentFormStillCount) {
    const auto id = tdb.db().hentEn("SELECT id FROM bilag WHERE nummer = '6-2025'")->heltall("id");
    // The debit is written as an SQL number and the credit as text with an exponent, where '1e2'
    // is 100.
    tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, 500, '1e2')",
                  {id, bok.konto.at(7140)});
    const data::Konto reise = data::KontoDb(tdb.db()).hent(bok.konto.at(7140));
    const auto s = sb.beregnKontoSaldo(reise, 2025);
    EXPECT_EQ(s.sumDebet, d("500"));
    EXPECT_EQ(s.sumKredit, d("100"));
    const auto side = saldo::Hovedbok(tdb.db(), 2025).side(reise, Desimal(0), 0, 10);
    // The account already had its zero line, so the new one comes second and the balance is 0 +
    // 500 - 100 = 400.
    ASSERT_EQ(side.poster.size(), 2u);
    EXPECT_EQ(saldo::desimalAv(side.poster[1].saldo), d("400"));
}

TEST_F(RapportTest, EveryPageSplitGivesTheWholeLedgerWithItsRunningBalance) {
    // Many bank lines on a few dates, two on each voucher, entered out of date order, one in
    // exponent form: the pages are cut inside and across the dates.
    const std::int64_t bankId = bok.konto.at(1920);
    int nr = 100;
    for (const char* dato : {"2025-06-02", "2025-05-20", "2025-06-02", "2025-05-20", "2025-06-01", "2025-06-02"}) {
        const auto bilagId = tdb.db()
                                 .kjor(
                                     "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse,"
                                     " postert, opprettet) VALUES ($1, $2, 2025, $3, 'Flere', 1, '2025-01-01')",
                                     {std::to_string(nr) + "-2025", std::int64_t{nr}, std::string(dato)})
                                 .lastInsertId;
        for (const char* beloep : {"10.01", "0.005"})
            tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, $3, '0')",
                          {bilagId, bankId, std::string(beloep)});
        ++nr;
    }
    // Two lines per voucher put this id at the first line of the second last voucher, dated
    // 2025-06-01. It keeps its debit of 10.01 and gains a credit of 25, a net move of -14.99.
    tdb.db().kjor("UPDATE bilagslinje SET kredit = '2.5e1' WHERE id = (SELECT max(id) - 3 FROM bilagslinje)");

    const data::Konto bank = data::KontoDb(tdb.db()).hent(bankId);
    const Desimal inngaaende = d("10000");
    const auto liste = sb.hentHovedbokLinjer(bankId, 2025);
    std::vector<std::string> forventet;
    // After the loop this holds the closing balance, which every page read below must also report.
    Desimal saldo = inngaaende;
    for (const auto& l : liste) {
        saldo = saldo + l.debet - l.kredit;
        forventet.push_back(l.bilagNr + " " + l.debet.tekst() + " " + l.kredit.tekst() + " " + saldo.tekst());
    }
    // The five bank lines of the book plus two on each of the six new vouchers.
    ASSERT_EQ(forventet.size(), 17u);

    saldo::Hovedbok hovedbok(tdb.db(), 2025);
    // Must build the same text as the expected lines above, field for field, as the comparison is
    // between strings.
    const auto post = [](const saldo::HovedbokPost& p) {
        return p.bilagNr + " " + saldo::desimalAv(p.debet).tekst() + " " + saldo::desimalAv(p.kredit).tekst() + " " +
               saldo::desimalAv(p.saldo).tekst();
    };
    // Sizes run from one line a page to 18, one more than the ledger holds.
    for (std::int64_t storrelse = 1; storrelse <= 18; ++storrelse) {
        std::vector<std::string> sett;
        // Pages laid end to end: a line lost or repeated at a cut makes the joined list differ
        // from the expected one.
        for (std::int64_t fra = 0; fra < 17; fra += storrelse) {
            const auto side = hovedbok.side(bank, inngaaende, fra, storrelse);
            EXPECT_EQ(side.antallLinjer, 17);
            EXPECT_EQ(side.saldo.utgaaendeBalanse, saldo);
            for (const auto& p : side.poster) sett.push_back(post(p));
        }
        EXPECT_EQ(sett, forventet) << "pages of " << storrelse;
        // Starts at every line too, not just at multiples of the page size, so a page need not
        // follow one that was read before it.
        for (std::int64_t fra = 0; fra < 17; ++fra) {
            const auto side = hovedbok.side(bank, inngaaende, fra, storrelse);
            const auto til = std::min<std::size_t>(forventet.size(), static_cast<std::size_t>(fra + storrelse));
            ASSERT_EQ(side.poster.size(), til - static_cast<std::size_t>(fra)) << fra << " " << storrelse;
            for (std::size_t i = 0; i < side.poster.size(); ++i)
                EXPECT_EQ(post(side.poster[i]), forventet[static_cast<std::size_t>(fra) + i])
                    << fra << " " << storrelse;
        }
    }
}

}  // namespace
