// A decimal another program wrote in a form we cannot read ("12,50") is named by its table,
// column and row wherever it is read, so the owner can find and mend it.
#include <gtest/gtest.h>

#include <functional>

#include "data/BilagDb.h"
#include "data/KontoDb.h"
#include "data/poster/Radverdier.h"
#include "domain/mva/MvaRapport.h"
#include "domain/saldo/Hovedbok.h"
#include "domain/saldo/Saldoberegner.h"
#include "support/TempDb.h"

namespace brakvo::test {
namespace {

// Fixture for decimals stored in a form that cannot be parsed. The helpers insert accounts and
// voucher lines with plain SQL, so text that no decimal would write reaches the columns, and
// melding turns the outcome of a read into a string the cases can compare.
class LagredeTall : public ::testing::Test {
protected:
    TempDb tdb;
    db::Tilkobling& db() { return tdb.db(); }

    // The class is the thousands digit by integer division: 1920 gives 1 and 3000 gives 3. Returns
    // the new row's id, which the lines refer to and the messages quote.
    std::int64_t konto(int nummer) {
        return db()
            .kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, 'K', $2)",
                  {std::int64_t{nummer}, std::int64_t{nummer / 1000}})
            .lastInsertId;
    }
    // The amounts are bound as text and not as decimals, so "1 000" is stored with its space.
    std::int64_t linje(std::int64_t bilagId, std::int64_t kontoId, const char* debet, const char* kredit) {
        return db()
            .kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, $3, $4)",
                  {bilagId, kontoId, std::string(debet), std::string(kredit)})
            .lastInsertId;
    }
    // A DesimalFeil must carry the code "ugyldig_tall" and another BrakvoFeil the code "skadet". A
    // read that throws neither gives "(ingen feil)", which matches no expected message, so a
    // silent success fails its case.
    static std::string melding(const std::function<void()>& f) {
        try {
            f();
        } catch (const grunn::DesimalFeil& e) {
            EXPECT_EQ(e.kode(), "ugyldig_tall");
            return e.what();
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(e.kode(), "skadet");
            return e.what();
        }
        return "(ingen feil)";
    }
};

TEST_F(LagredeTall, AnUnreadableDecimalIsNamedByTableColumnAndRow) {
    const auto bank = konto(1920);
    const auto salg = konto(3000);
    const auto feilKonto = konto(1910);
    // The bad opening balance sits on an account of its own, which no voucher line uses, so the
    // cases about lines meet only the bad line amounts.
    db().kjor("UPDATE konto SET inngaaende_saldo = '12,50' WHERE id = $1", {feilKonto});
    const auto bilagId =
        db().kjor(
                "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)"
                " VALUES ('1-2026', 1, 2026, '2026-02-10', 'Salg', 1, '2026-02-10T00:00:00.000Z')")
            .lastInsertId;
    // Each line has one unreadable side and a plain "0" on the other, so exactly one column per
    // line can be named.
    const auto bankLinje = linje(bilagId, bank, "1 000", "0");
    const auto salgLinje = linje(bilagId, salg, "0", "1000,00");

    const std::string iKonto =
        "Ugyldig tall: \"12,50\" i konto.inngaaende_saldo (id " + std::to_string(feilKonto) + ").";
    const std::string iDebet = "Ugyldig tall: \"1 000\" i bilagslinje.debet (id " + std::to_string(bankLinje) + ").";
    const std::string iKredit =
        "Ugyldig tall: \"1000,00\" i bilagslinje.kredit (id " + std::to_string(salgLinje) + ").";
    struct Tilfelle {
        const char* navn;
        std::function<void()> les;
        std::string melding;
    };
    // The cases share one database and run in this order. The chart of accounts must come first,
    // since the balance case overwrites the '12,50' it expects to meet.
    const Tilfelle tilfeller[] = {
        {"the chart of accounts", [&] { data::KontoDb(db()).alle(); }, iKonto},
        // A voucher's lines carry what cannot be read, so the journal lists them; acting on them refuses.
        {"reversing the voucher", [&] { data::BilagDb(db(), tdb.klokke()).reverser(bilagId); },
         "Kan ikke reversere: " + iDebet + " Rett verdien eller forkast utkastet."},
        {"the year's balances, summed from the row buffer",
         [&] {
             // Clears the bad opening balance so that the voucher line is what stops the sum.
             db().kjor("UPDATE konto SET inngaaende_saldo = '0' WHERE id = $1", {feilKonto});
             saldo::Saldoberegner(db(), tdb.klokke()).beregnSaldoer(2026);
         },
         iDebet},
        {"a page of an account's ledger",
         [&] { saldo::Hovedbok(db(), 2026).side(data::KontoDb(db()).hent(bank), grunn::Desimal(0), 0, 10); }, iDebet},
        {"the VAT report", [&] { mva::lagMvaRapport(db(), 2026, 1); }, iKredit},
        {"a computed column", [&] { data::lesDesimal(*db().hentEn("SELECT '2,5' AS sats"), "sats"); },
         "Ugyldig tall: \"2,5\" i kolonnen sats."},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(melding(t.les), t.melding) << t.navn;
    // Listing does not throw: each line carries the message in skade. The bank line was inserted
    // first and is expected first.
    const auto linjer = data::BilagDb(db(), tdb.klokke()).linjer(bilagId);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].skade, iDebet);
    EXPECT_EQ(linjer[1].skade, iKredit);
    EXPECT_EQ(data::BilagDb(db(), tdb.klokke()).linjerPerBilag(2026).at(bilagId).at(0).skade, iDebet);
}

}  // namespace
}  // namespace brakvo::test
