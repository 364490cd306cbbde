// The sums per account and year the schema keeps in step with every write: after each write of a
// table (by the program or by another connection to the file, as the connector writes), they equal
// the exact sums of the counted lines, summed here from the lines alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "domain/saldo/Kontosummer.h"
#include "grunn/Desimal.h"
#include "support/Kontosumrader.h"
#include "support/TempDb.h"

using brakvo::grunn::Desimal;
using brakvo::test::TempDb;

namespace {

using Noekkel = std::pair<std::int64_t, std::int64_t>;  // account id, year
using Fasit = std::map<Noekkel, std::pair<Desimal, Desimal>>;

// Debit and credit per account and year of the posted lines outside the trash, summed here.
Fasit fraLinjene(brakvo::db::Tilkobling& db) {
    Fasit f;
    for (const auto& r :
         db.hent("SELECT bl.konto_id, b.regnskapsaar, bl.debet, bl.kredit FROM bilagslinje bl JOIN bilag b ON b.id ="
                 " bl.bilag_id WHERE b.postert = 1 AND b.slettet_tidspunkt IS NULL AND bl.konto_id IS NOT NULL")) {
        auto& [debet, kredit] = f[{r.heltall("konto_id"), r.heltall("regnskapsaar")}];
        debet += Desimal::fraTekst(r.tekst("debet"));
        kredit += Desimal::fraTekst(r.tekst("kredit"));
    }
    return f;
}

Fasit holdt(brakvo::db::Tilkobling& db) {
    Fasit f;
    for (const auto& [aar, kontoer] : *brakvo::saldo::kontosummer(db, 2000, 2100))
        for (const auto& [kontoId, sum] : kontoer)
            if (!sum.debet.erNull() || !sum.kredit.erNull()) f[{kontoId, aar}] = {sum.debet, sum.kredit};
    return f;
}

Fasit utenNuller(Fasit f) {
    std::erase_if(f, [](const auto& p) { return p.second.first.erNull() && p.second.second.erNull(); });
    return f;
}

struct Skriving {
    const char* hva;
    const char* sql;
    bool utenfra;  // through a connection of its own, committed beside the program's
};

// Vouchers 1 (posted, 2025) and 2 (a draft, 2025), accounts 1 to 3.
const Skriving kSkrivinger[] = {
    {"a line", "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 1, '100.50', '0')", false},
    {"its counter line", "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 2, '0', '100.5')",
     false},
    {"ten decimals and a negative",
     "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 1, '-0.0000000001', '0.0000000001')",
     false},
    {"eleven decimals, summed from the lines",
     "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 3, '0.00000000001', '0')", false},
    {"a number written as one", "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 3, 12, 0.25)",
     false},
    {"eighteen whole digits",
     "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 2, '999999999999999999.99', '0')", false},
    {"a line of the draft", "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (2, 1, '7', '0')",
     false},
    {"a line without account", "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, NULL, '5', '0')",
     false},
    {"an amount changed", "UPDATE bilagslinje SET debet = '250.25' WHERE id = 1", false},
    {"a line moved to another account", "UPDATE bilagslinje SET konto_id = 3 WHERE id = 2", false},
    {"a line moved to the draft", "UPDATE bilagslinje SET bilag_id = 2 WHERE id = 3", false},
    {"the draft posted", "UPDATE bilag SET postert = 1 WHERE id = 2", false},
    {"a voucher into the trash", "UPDATE bilag SET slettet_tidspunkt = '2026-01-01T00:00:00.000Z' WHERE id = 1", false},
    {"restored from the trash", "UPDATE bilag SET slettet_tidspunkt = NULL WHERE id = 1", false},
    {"moved to another year", "UPDATE bilag SET regnskapsaar = 2026 WHERE id = 2", false},
    {"a line deleted", "DELETE FROM bilagslinje WHERE id = 4", false},
    {"another process's line",
     "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (2, 2, '33.33', '0.01')", true},
    {"another process's status change", "UPDATE bilag SET postert = 0 WHERE id = 1", true},
    {"another process posts it again", "UPDATE bilag SET postert = 1 WHERE id = 1", true},
    {"an account deleted", "DELETE FROM konto WHERE id = 3", false},
    {"a voucher deleted with its lines", "DELETE FROM bilag WHERE id = 2", false},
    {"another process deletes a voucher", "DELETE FROM bilag WHERE id = 1", true},
};

class KontosummerTest : public ::testing::Test {
protected:
    TempDb tdb;
    void SetUp() override {
        tdb.db().kjorSkript(
            "INSERT INTO konto (id, nummer, navn, klasse) VALUES (1, 1920, 'Bank', 1), (2, 3000, 'Salg', 3),"
            " (3, 6300, 'Leie', 6);"
            "INSERT INTO bilag (id, nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) VALUES"
            " (1, '1-2025', 1, 2025, '2025-03-01', 'Salg', 1, 'x'), (2, '2-2025', 2, 2025, '2025-04-01', 'Kladd', 0,"
            " 'x');");
    }
};

TEST_F(KontosummerTest, TheKeptSumsEqualTheLinesAfterEveryKindOfWrite) {
    for (const Skriving& s : kSkrivinger) {
        if (s.utenfra)
            brakvo::db::Tilkobling::aapne(tdb.fil())->kjor(s.sql);
        else
            tdb.db().kjor(s.sql);
        EXPECT_EQ(holdt(tdb.db()), utenNuller(fraLinjene(tdb.db()))) << "after " << s.hva;
    }
}

TEST_F(KontosummerTest, ARebuildFromTheLinesGivesTheSameSums) {
    for (const Skriving& s : kSkrivinger) {
        if (std::string(s.hva) == "an account deleted") break;
        tdb.db().kjor(s.sql);
    }
    const Fasit foer = holdt(tdb.db());
    ASSERT_FALSE(foer.empty());
    tdb.db().kjor("UPDATE kontosum_per_aar SET debet_kr = debet_kr + 1");  // sums out of step
    EXPECT_NE(holdt(tdb.db()), foer);
    brakvo::saldo::byggKontosummerPaaNytt(tdb.db());
    EXPECT_EQ(holdt(tdb.db()), foer);
}

// A write of many new lines sets the insert trigger aside and adds the lines' sums at its end: a
// stored amount of every form counts as the trigger would have counted it, lines the trigger
// leaves out (a draft's, one without account) stay out, the trigger is back as it was, and a
// write after it (the connector's too) is kept as before.
TEST_F(KontosummerTest, SumsAddedAtTheEndOfALargeWriteEqualWhatTheTriggerWouldHaveKept) {
    const char* kBeloep[] = {"'100.50'",
                             "'-0.0000000001'",
                             "'0.00000000001'",
                             "12",
                             "0.25",
                             "'999999999999999999.99'",
                             "''",
                             "'abc'",
                             "'-5'",
                             "'1e3'",
                             "'.5'",
                             "'-'",
                             "x'00'"};
    auto& db = tdb.db();
    db.kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 1, '7.5', '0')");
    const auto trigger = [&] {
        return db.hentEn("SELECT sql FROM sqlite_master WHERE name = 'kontosum_linje_inn'")->tekst("sql");
    };
    const std::string foer = trigger();
    EXPECT_THROW(brakvo::saldo::UtsatteKontosummer{db}, std::logic_error) << "only inside a write transaction";
    {
        brakvo::db::Transaksjon tx(db);
        brakvo::saldo::UtsatteKontosummer utsatt(db);
        db.kjor(
            "INSERT INTO bilag (id, nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)"
            " VALUES (3, '1-2026', 1, 2026, '2026-01-05', 'Salg', 1, 'x')");
        int konto = 0;
        for (const char* beloep : kBeloep) {
            const std::string linje =
                std::string("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ");
            db.kjor(linje + "(1, " + std::to_string(1 + konto++ % 3) + ", " + beloep + ", '1.25')");
            db.kjor(linje + "(3, 2, '3', " + beloep + ")");
            db.kjor(linje + "(2, 1, " + beloep + ", '0')");  // the draft's: not counted
        }
        db.kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, NULL, '5', '0')");
        EXPECT_FALSE(db.hentEn("SELECT 1 AS ja FROM sqlite_master WHERE name = 'kontosum_linje_inn'"));
        utsatt.fullfor();
        tx.commit();
    }
    EXPECT_EQ(trigger(), foer);
    EXPECT_EQ(brakvo::test::holdteKontosummer(db), brakvo::test::kontosummerFraLinjene(db));
    brakvo::db::Tilkobling::aapne(tdb.fil())->kjor(
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, 3, '41.5', '0')");
    EXPECT_EQ(brakvo::test::holdteKontosummer(db), brakvo::test::kontosummerFraLinjene(db));
}

}  // namespace
