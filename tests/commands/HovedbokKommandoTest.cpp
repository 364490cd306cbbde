// The ledger pages the reports screen scrolls through: each page after the first is read while the
// one before it goes to the screen, and what the screen gets is the page as the books are when it
// asks, whichever way it was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Bankbilag.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

class HovedbokKommando : public KommandoTest {
protected:
    std::int64_t bank = 0;

    void SetUp() override {
        // 700 vouchers on the bank, entered out of date order, in cents that add up unevenly.
        db()->kjorSkript(R"(
            INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Test', '2026-01-01');
            INSERT INTO konto (nummer, navn, klasse) VALUES (1920, 'Bank', 1), (3000, 'Salg', 3);
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700)
            INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
            SELECT i || '-2026', i, 2026, date('2026-01-01', '+' || ((i * 37) % 300) || ' days'), 'Salg ' || i, 1, 'x'
            FROM n;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
              SELECT id, (SELECT id FROM konto WHERE nummer = 1920), (id * 13 % 997) || '.' || (id % 100), '0', 'Inn'
              FROM bilag;
        )");
        bank = db()->hentEn("SELECT id FROM konto WHERE nummer = 1920")->heltall("id");
    }

    Json side(std::int64_t fra) {
        return ok("rapporter.hovedbok", {{"kontoId", bank}, {"aar", 2026}, {"fra", fra}, {"antall", 100}});
    }
};

TEST_F(HovedbokKommando, PagesScrolledOnEqualThePagesReadAfresh) {
    std::vector<Json> rullet;
    for (std::int64_t fra = 0; fra < 700; fra += 100) rullet.push_back(side(fra));
    // Asked again from the last back, none of them is the page read ahead.
    for (std::int64_t fra = 600; fra >= 0; fra -= 100)
        EXPECT_EQ(side(fra), rullet[static_cast<std::size_t>(fra / 100)]) << "fra " << fra;
    EXPECT_EQ(rullet.back()["linjer"].size(), 100u);
    EXPECT_EQ(rullet.back()["linjer"].back()["saldo"], rullet.back()["saldo"]["utgaaendeBalanse"]);
}

TEST_F(HovedbokKommando, ACommitBetweenTwoPagesIsInTheSecond) {
    const Json forste = side(0);
    bankbilagUtenfra(kontekst.dataMappe().databaseSti(), 900, "2026-01-01", "0.01");
    const Json andre = side(100);
    EXPECT_EQ(andre["antallLinjer"], forste["antallLinjer"].get<std::int64_t>() + 1);
    EXPECT_EQ(andre, side(100));
}

// A date's place is where its first line stands in the pages: every line before it is dated
// earlier, the line at it on or after the date. A draft or a trashed voucher on the date moves
// nothing.
TEST_F(HovedbokKommando, ADatesPlaceIsItsFirstLineInThePages) {
    db()->kjorSkript(R"(
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, slettet_tidspunkt, opprettet)
        VALUES ('u-1', 901, 2026, '2026-01-01', 'Utkast', 0, NULL, 'x'),
               ('s-1', 902, 2026, '2026-01-01', 'Slettet', 1, '2026-02-01T00:00:00.000Z', 'x');
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
          SELECT id, (SELECT id FROM konto WHERE nummer = 1920), '5', '0', 'Ikke talt'
          FROM bilag WHERE nummer IN ('u-1', 's-1');
    )");
    std::vector<std::string> datoer;
    for (std::int64_t fra = 0; fra < 700; fra += 100) {
        const Json s = side(fra);
        for (const auto& l : s["linjer"]) datoer.push_back(l["dato"].get<std::string>());
    }
    ASSERT_EQ(datoer.size(), 700u);
    // Before the first line, its first day, a day with lines, one without, the last day, after it.
    for (const std::string dato :
         {"2025-06-01", "2026-01-01", "2026-01-02", "2026-03-15", "2026-10-27", "2026-10-28", "2026-12-31"}) {
        const Json plass = ok("rapporter.hovedbokDatoplass", {{"kontoId", bank}, {"aar", 2026}, {"dato", dato}});
        const auto forste = std::lower_bound(datoer.begin(), datoer.end(), dato);
        EXPECT_EQ(plass.get<std::int64_t>(), forste - datoer.begin()) << dato;
    }
    EXPECT_EQ(feil("rapporter.hovedbokDatoplass", {{"kontoId", bank}, {"aar", 2026}, {"dato", "2026-02-30"}})["feil"],
              "Ugyldig dato: \"2026-02-30\".");
}

}  // namespace
}  // namespace brakvo::test
