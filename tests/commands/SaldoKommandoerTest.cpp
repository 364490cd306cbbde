// The balance commands over the program's own database handle.
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "support/KommandoTest.h"
#include "support/TempDb.h"

using brakvo::commands::Json;
using brakvo::test::kjor;
using brakvo::test::TempDb;

// Posts one balanced sale in 2025, then walks it through the commands in the order the program
// would. TempDb makes the data folder and the context is opened on that same folder, so rows
// inserted through tdb.db() are what the commands read. The order counts: the 2025 result is read
// first, the year-end then writes the opening balances for 2026, and the checks for 2026 hold only
// after that. The ledger, an unknown account and the import call come last.
TEST(SaldoKommandoer, BalancesResultRollForwardAndLedger) {
    TempDb tdb(TempDb::SomDataMappe);
    brakvo::app::Kontekst kontekst(brakvo::test::testOppsett(tdb.mappe()));
    auto& db = tdb.db();
    db.kjor("INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Test', '2025-01-01')");
    // The class is the first digit of the number by integer division: 1920 / 1000 = 1 and 3000 /
    // 1000 = 3. The bank account goes in first because the calls further down address it as
    // kontoId 1.
    for (auto [nr, navn] : {std::pair{1920, "Bankinnskudd"}, {2050, "Annen egenkapital"}, {3000, "Salgsinntekt"}})
        db.kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, $2, $3)",
                {std::int64_t{nr}, std::string(navn), std::int64_t{nr / 1000}});
    db.kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)"
        " VALUES ('1-2025', 1, 2025, '2025-04-01', 'Salg', 1, '2025-04-01T00:00:00.000Z')");
    db.kjor(
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse) VALUES"
        " (1, (SELECT id FROM konto WHERE nummer = 1920), '1000.5', '0', 'inn'),"
        " (1, (SELECT id FROM konto WHERE nummer = 3000), '0', '1000.5', '')");

    const auto saldoer = kjor(kontekst, "saldoberegner.saldoerOgResultat", {{"aar", 2025}});
    ASSERT_TRUE(saldoer.ok) << saldoer.verdi.dump();
    EXPECT_EQ(saldoer.verdi["aarsresultat"], "1000.5");
    // Three accounts exist but two come back: 2050 has no postings in 2025.
    ASSERT_EQ(saldoer.verdi["saldoer"].size(), 2u);
    EXPECT_EQ(saldoer.verdi["saldoer"][0]["konto"]["nummer"], 1920);
    EXPECT_EQ(saldoer.verdi["saldoer"][0]["utgaaendeBalanse"], "1000.5");

    // The confirmation text is case-sensitive. This refusal must leave 2026 untouched, or the next
    // call would be turned away as already run.
    EXPECT_FALSE(kjor(kontekst, "saldoberegner.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "sett ib"}}).ok);
    const auto skifte = kjor(kontekst, "saldoberegner.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "SETT IB"}});
    ASSERT_TRUE(skifte.ok) << skifte.verdi.dump();
    const auto igjen = kjor(kontekst, "saldoberegner.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "SETT IB"}});
    EXPECT_EQ(igjen.verdi["feil"], "Årsskiftet for 2026 er allerede kjørt.") << "a finished year-end is not redone";
    EXPECT_EQ(skifte.verdi, (Json{{"aar", 2026}, {"antall", 2}, {"resultatFort", "1000.5"}}));
    EXPECT_EQ(kjor(kontekst, "saldoberegner.harInngaaendeBalanse", {{"aar", 2026}}).verdi, true);

    const auto konto = kjor(kontekst, "saldoberegner.kontoSaldo", {{"kontoId", 1}, {"aar", 2026}});
    EXPECT_EQ(konto.verdi["inngaaendeBalanse"], "1000.5");
    const auto hovedbok = kjor(kontekst, "saldoberegner.hovedbok", {{"kontoId", 1}, {"aar", 2025}});
    ASSERT_EQ(hovedbok.verdi.size(), 1u);
    EXPECT_EQ(hovedbok.verdi[0], (Json{{"bilagNr", "1-2025"},
                                       {"dato", "2025-04-01"},
                                       {"beskrivelse", "Salg"},
                                       {"spesifikasjon", "inn"},
                                       {"debet", "1000.5"},
                                       {"kredit", "0"}}));

    // An unknown account id is an error with a code, not a balance of zero.
    const auto ukjent = kjor(kontekst, "saldoberegner.kontoSaldo", {{"kontoId", 999}, {"aar", 2026}});
    EXPECT_FALSE(ukjent.ok);
    EXPECT_EQ(ukjent.verdi["kode"], "ikke_funnet");
    // Of the two years sent, the reply names the earlier one, 2024, as the year that was set.
    const auto import = kjor(kontekst, "saldoberegner.settInngaaendeFraImport", {{"aar", {2024, 2025}}});
    EXPECT_EQ(import.verdi, (Json{{"regnskapsaarSatt", 2024}, {"feil", Json::array()}}));
}
