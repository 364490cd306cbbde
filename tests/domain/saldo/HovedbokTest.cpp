// A ledger page read while another connection keeps changing the books (the assistant's
// connector trashing vouchers) is still a whole page of one state of the books, never empty.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "data/KontoDb.h"
#include "domain/saldo/Hovedbok.h"
#include "support/TempDb.h"

using namespace brakvo;
using grunn::Desimal;

namespace {

struct Forstyrrer {
    db::Tilkobling* connector = nullptr;
    int ganger = 0;
};

// Each time this connection starts reading a page's lines, the connector trashes the latest of
// the bank's vouchers still counted, before the read has its snapshot.
int trashVedSidelesing(unsigned, void* kontekst, void* setning, void*) {
    auto* f = static_cast<Forstyrrer*>(kontekst);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(setning));
    if (sql && std::string(sql).find("CROSS JOIN bilagslinje") != std::string::npos) {
        ++f->ganger;
        f->connector->kjor(
            "UPDATE bilag SET slettet_tidspunkt = '2026-06-01T00:00:00Z' WHERE id ="
            " (SELECT MAX(id) FROM bilag WHERE slettet_tidspunkt IS NULL)");
    }
    return 0;
}

}  // namespace

TEST(Hovedbok, APageReadWhileAnotherConnectionKeepsWritingIsWholeAndNeverEmpty) {
    test::TempDb tdb;
    tdb.db().kjorSkript(R"(
        INSERT INTO konto (nummer, navn, klasse) VALUES (1920, 'Bank', 1);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
        SELECT i || '-2026', i, 2026, date('2026-01-01', '+' || i || ' days'), 'Bilag ' || i, 1, 'x' FROM n;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
          SELECT id, (SELECT id FROM konto WHERE nummer = 1920), '10', '0', 'Bank' FROM bilag;
    )");
    const data::Konto bank = *data::KontoDb(tdb.db()).finn(1920);
    auto connector = db::Tilkobling::aapne(tdb.fil());
    Forstyrrer f{connector.get()};
    sqlite3_trace_v2(tdb.db().raa(), SQLITE_TRACE_STMT, trashVedSidelesing, &f);

    const auto side = saldo::Hovedbok(tdb.db(), 2026).side(bank, Desimal(0), 0, 50);
    sqlite3_trace_v2(tdb.db().raa(), 0, nullptr, nullptr);

    ASSERT_GE(f.ganger, 2);  // the retries were reached
    ASSERT_GT(side.antallLinjer, 0);
    ASSERT_EQ(static_cast<std::int64_t>(side.poster.size()), side.antallLinjer);
    // The page and its sums are of the same state: the running balance ends at the closing one.
    EXPECT_EQ(saldo::desimalAv(side.poster.back().saldo), side.saldo.utgaaendeBalanse);
    EXPECT_EQ(side.saldo.sumDebet, Desimal(10 * side.antallLinjer));
}
