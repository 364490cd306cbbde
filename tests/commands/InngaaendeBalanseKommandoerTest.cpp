// Every year opens where the year before closed, whatever order things happened in: late postings
// into a closed year (the program's catch-up postings, a voucher by hand, or another process
// writing the file), skipped and empty years, a typed opening balance and a ledger import. For
// every year the trial balance, the dashboard's bank, the næringsspesifikasjon's balance and the
// tax-return guide's balance equal a carry-forward worked out here from the lines alone.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "grunn/Desimal.h"
#include "support/KommandoTest.h"

using brakvo::grunn::Desimal;

namespace {

// One line of a voucher as a scenario writes it. The amounts stay text from here to the database,
// so no binary floating point touches them. Each line fills one side and puts "0" on the other.
struct Linje {
    int konto;
    const char* debet;
    const char* kredit;
};

// Account number → balance.
using Saldoer = std::map<int, Desimal>;
// A year's expected balances, debit minus credit, so an asset is positive and income is negative.
// The closing side still holds the result accounts. The opening side of the next year has them
// emptied into 2050.
struct Aaret {
    Saldoer inngaaende, utgaaende;
};

// Books that a scenario fills and that are then checked year by year against a carry-forward of
// the test's own. The inherited helpers are made public because the scenarios in kTilfeller are
// lambdas outside the class and call them on a Boeker reference.
class Boeker : public brakvo::test::KommandoTest {
public:
    using KommandoTest::feil;
    using KommandoTest::mappe;
    using KommandoTest::ok;

    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
    }

    // The UPDATE adds no row, so it needs the firm that the seed in SetUp has put there. The year
    // given here is the first one the books are kept for, unless an import brings in earlier ones.
    void start(int aar) {
        db()->kjor("UPDATE firma SET navn = 'Snekker Hansen', regnskapsaar_start = $1",
                   {std::to_string(aar) + "-01-01"});
    }
    void iDag(const std::string& dato) {
        // Noon UTC falls on the same calendar day in Norwegian time, summer and winter, so the
        // date asked for is the date the program sees. The time is glued onto dato, which must
        // therefore be a plain yyyy-mm-dd.
        kontekst.klokke().settFast(*brakvo::grunn::klokke::lesIso(dato + "T12:00:00.000Z"));
    }
    std::int64_t kontoId(int nummer) {
        return db()->hentEn("SELECT id FROM konto WHERE nummer = $1", {std::int64_t{nummer}})->heltall("id");
    }

    // A posted voucher through the voucher command, as the entry dialog saves it.
    void bilag(const std::string& dato, const std::vector<Linje>& linjer) {
        // Accounts are looked up by number for each line, because the command takes row ids and
        // the scenarios speak in account numbers.
        Json l = Json::array();
        for (const Linje& x : linjer)
            l.push_back({{"kontoId", kontoId(x.konto)}, {"debet", x.debet}, {"kredit", x.kredit}});
        const int aar = std::stoi(dato.substr(0, 4));
        // Every voucher is sent with number 1 and sequence 1 of its year, even when a scenario
        // saves several in one year. Nothing in these tests reads the number back. The accounting
        // year follows from the date, so a late voucher lands in the year it is dated and not in
        // the year the clock shows.
        ok("bilagDb.opprett", {{"bilag",
                                {{"nummer", "1-" + std::to_string(aar)},
                                 {"sekvensnummer", 1},
                                 {"regnskapsaar", aar},
                                 {"dato", dato},
                                 {"beskrivelse", "Bilag"},
                                 {"postert", true},
                                 {"linjer", l}}}});
    }
    // The same voucher committed by a connection of its own, as the connector writes the file.
    void bilagUtenfra(const std::string& dato, const std::vector<Linje>& linjer) {
        // A second connection to the same file stands in for the other process. No voucher command
        // runs for what it writes, so the program can only learn of the voucher from the database
        // itself.
        auto connector = brakvo::db::Tilkobling::aapne(db()->fil());
        // Voucher and lines go in under one transaction, so a reader sees either none of it or a
        // voucher that balances. The number is built from the date and the sequence is fixed at
        // 900, so the scenarios use this at most once per year.
        brakvo::db::Transaksjon t(*connector);
        const auto id =
            connector
                ->kjor(
                    "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)"
                    " VALUES ('U-' || $1, 900, $2, $1, 'Utenfra', 1, '2026-01-02T08:00:00.000Z')",
                    {dato, std::int64_t{std::stoi(dato.substr(0, 4))}})
                .lastInsertId;
        for (const Linje& x : linjer)
            connector->kjor(
                "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES"
                " ($1, (SELECT id FROM konto WHERE nummer = $2), $3, $4)",
                {id, std::int64_t{x.konto}, std::string(x.debet), std::string(x.kredit)});
        t.commit();
    }
    // The year given is the one being opened, not the one being closed: aarsskifte(2024) carries
    // 2023 into 2024. The confirmation word must be exactly this.
    Json aarsskifte(int aar) { return ok("innstillinger.kjorAarsskifte", {{"aar", aar}, {"bekreftelse", "SETT IB"}}); }

    // Each year's balances carried forward here from the counted lines and the first year's
    // legacy opening balances; 2050 takes each year's result.
    std::map<int, Aaret> fasit(int forste, int siste) {
        // Only posted vouchers outside the trash count, and they are grouped by the accounting
        // year stored on the voucher. Opening balances typed for a single year are not read here,
        // so a wrong one cannot leak into the expected figures.
        std::map<int, Saldoer> bevegelse;  // year → account → debit − credit
        Saldoer saldo;
        {
            auto l = db();
            for (const auto& r : l->hent(
                     "SELECT k.nummer, b.regnskapsaar, bl.debet, bl.kredit FROM bilagslinje bl JOIN bilag b ON b.id ="
                     " bl.bilag_id JOIN konto k ON k.id = bl.konto_id WHERE b.postert = 1 AND b.slettet_tidspunkt"
                     " IS NULL"))
                bevegelse[static_cast<int>(r.heltall("regnskapsaar"))][static_cast<int>(r.heltall("nummer"))] +=
                    Desimal::fraTekst(r.tekst("debet")) - Desimal::fraTekst(r.tekst("kredit"));
            // These balances open the year forste. That year must be the earliest one with lines,
            // since movements from years before it would never be added.
            for (const auto& r : l->hent("SELECT nummer, inngaaende_saldo FROM konto"))
                saldo[static_cast<int>(r.heltall("nummer"))] = Desimal::fraTekst(r.tekst("inngaaende_saldo"));
        }
        std::map<int, Aaret> ut;
        for (int aar = forste; aar <= siste; ++aar) {
            // Opening is copied before the year's movements and closing after them, but before the
            // result is moved. An empty year has no movements, so it closes exactly as it opened.
            Aaret& a = ut[aar];
            a.inngaaende = saldo;
            for (const auto& [nr, b] : bevegelse[aar]) saldo[nr] += b;
            a.utgaaende = saldo;
            // The result accounts start every year at zero and their sum goes to 2050. In the
            // scenario where no year-end is run, 2024 closes with 1920 at 15000, 2050 at -10000
            // and 3000 at -5000. 2025 then opens with 1920 at 15000, 2050 at -15000 and 3000 at 0.
            Desimal resultatkontoene;
            for (auto& [nr, v] : saldo)
                if (nr >= 3000) {
                    resultatkontoene += v;
                    v = Desimal(0);
                }
            saldo[2050] += resultatkontoene;
        }
        return ut;
    }

    // Compares one year in four reports with the same expected figures. The trace puts the year
    // into each failure message, since one test walks through several years.
    void sjekkAar(int aar, const Aaret& ventet) {
        SCOPED_TRACE("år " + std::to_string(aar));
        const auto tekst = [](const Desimal& d) { return d.avrund(2).tekst(); };
        // The expected map has an entry for every account in the chart, also those never used.
        // Zeros are dropped on both sides so that only accounts with a balance are compared.
        const auto utenNuller = [&](const Saldoer& s) {
            std::map<int, std::string> m;
            for (const auto& [nr, v] : s)
                if (!v.erNull()) m[nr] = tekst(v);
            return m;
        };

        // The trial balance: every account's opening and closing balance.
        std::map<int, std::string> ib, ub;
        // Kept in a variable while the loop runs. Looping straight over a field of the returned
        // value would leave a reference into a temporary that is already gone.
        const Json saldobalanse = ok("rapporter.saldobalanse", {{"aar", aar}});
        for (const Json& s : saldobalanse["saldoer"]) {
            if (s["inngaaendeBalanse"] != "0") ib[s["nummer"]] = s["inngaaendeBalanse"];
            if (s["utgaaendeBalanse"] != "0") ub[s["nummer"]] = s["utgaaendeBalanse"];
        }
        EXPECT_EQ(ib, utenNuller(ventet.inngaaende));
        EXPECT_EQ(ub, utenNuller(ventet.utgaaende));

        // The balance: assets against equity and debt with the year's result in it.
        Desimal eiendeler, egenkapitalOgGjeld, bank;
        // Everything from 2000 up is turned around in sign, result accounts included, so both
        // sides come out equal before any year-end. In the last scenario the assets are 3153 in
        // 1920 and 1000 in 1500, in all 4153, and the other side is 21000 of sales less 16847 of
        // rent. Only 1900 to 1929 counts as bank, which gives 3153.
        for (const auto& [nr, v] : ventet.utgaaende) {
            if (nr < 2000) eiendeler += v;
            if (nr >= 2000) egenkapitalOgGjeld -= v;
            if (nr >= 1900 && nr <= 1929) bank += v;
        }
        std::map<std::string, std::string> guide;
        const Json poster = ok("skattemelding.poster", {{"aar", aar}});
        for (const Json& p : poster["poster"]) guide[p["nummer"]] = p["beloep"];
        // If the guide leaves out one of these posts, the lookup gives an empty text and the
        // comparison fails, so a missing post cannot pass unnoticed.
        EXPECT_EQ(guide["1000"], tekst(eiendeler));
        EXPECT_EQ(guide["2000"], tekst(egenkapitalOgGjeld));

        const Json ns = ok("skattemelding.forhaandsvis", {{"aar", aar}, {"foedselsnummer", "01010012356"}});
        EXPECT_EQ(ns["sumBalanseverdiForEiendel"], tekst(eiendeler));
        EXPECT_EQ(ns["sumGjeldOgEgenkapital"], tekst(egenkapitalOgGjeld));

        // The dashboard takes no year, it follows the clock. The clock is therefore moved to the
        // year's last day before asking, and it stays there when the check is done.
        iDag(std::to_string(aar) + "-12-31");
        EXPECT_EQ(ok("dashboard.oversikt")["bankSaldo"], tekst(bank));
    }

    // The expected years are worked out once, after the scenario has written everything, and then
    // checked in rising order. Late postings are thus part of the figures for every year after
    // them.
    void sjekkAlleAar(int forste, int siste) {
        for (const auto& [aar, ventet] : fasit(forste, siste)) sjekkAar(aar, ventet);
    }

    // The catch-up of an accrual (six months of 2023 left) and a monthly fixed cost (three
    // periods of 2023 left) when the owner opens the program in January 2024.
    void periodiskeKostnader() {
        // 12000 over twelve months is 1000 a month from July 2023, so 6000 belongs to 2023 and
        // 6000 to 2024. This only registers the accrual; the scenario runs the posting itself,
        // after the year-end.
        ok("periodisering.lagre", {{"periodisering",
                                    {{"navn", "Forsikring"},
                                     {"totalBeloep", "12000"},
                                     {"startDato", "2023-07-01"},
                                     {"antallMaaneder", 12},
                                     {"kontoKostnad", 6300},
                                     {"kontoForskudd", 1740}}}});
        // Due on the 10th of October, November and December, which makes 3000 for 2023.
        ok("fasteKostnader.lagre", {{"kostnad",
                                     {{"navn", "Leie"},
                                      {"beloep", "1000"},
                                      {"mvaSats", "0"},
                                      {"kontoNr", 6300},
                                      {"motkontoNr", 1920},
                                      {"frekvens", "manedlig"},
                                      {"nesteForfall", "2023-10-10"}}}});
    }
};

// A scenario only writes books. The years it names are the range that is carried forward and
// checked afterwards, so they must cover every year it posts in.
struct Tilfelle {
    const char* navn;
    int forste, siste;
    std::function<void(Boeker&)> skriv;
};

// The order inside each scenario is the point: what comes after aarsskifte lands in a year already
// closed. In the second one, 2023 closes with 1920 at 110000 when the year-end runs, and the late
// 6000 brings it down to 104000. 2024 must then open with 104000 in the bank and -104000 on 2050.
const Tilfelle kTilfeller[] = {
    {"catch-up postings into a year already closed", 2023, 2024,
     [](Boeker& b) {
         b.start(2023);
         b.iDag("2023-06-01");
         b.bilag("2023-06-01", {{1920, "50000", "0"}, {2050, "0", "50000"}});
         b.bilag("2023-06-15", {{1740, "12000", "0"}, {1920, "0", "12000"}});
         b.bilag("2023-08-01", {{1920, "60000", "0"}, {3000, "0", "60000"}});
         b.periodiskeKostnader();
         b.iDag("2024-01-15");
         b.aarsskifte(2024);
         b.ok("periodisering.bokfor");
         b.ok("fasteKostnader.bokfor");
     }},
    {"another process posts into a year already closed", 2023, 2024,
     [](Boeker& b) {
         b.start(2023);
         b.bilag("2023-06-01", {{1920, "50000", "0"}, {2050, "0", "50000"}});
         b.bilag("2023-08-01", {{1920, "60000", "0"}, {3000, "0", "60000"}});
         b.iDag("2024-01-15");
         b.aarsskifte(2024);
         b.bilagUtenfra("2023-12-20", {{6300, "6000", "0"}, {1920, "0", "6000"}});
         b.bilagUtenfra("2024-01-10", {{6300, "1000", "0"}, {1920, "0", "1000"}});
     }},
    {"a voucher into a closed year", 2025, 2026,
     [](Boeker& b) {
         b.start(2025);
         b.bilag("2025-03-01", {{1920, "145000", "0"}, {3000, "0", "145000"}});
         b.iDag("2026-01-10");
         b.aarsskifte(2026);
         b.bilag("2025-12-31", {{6300, "40000", "0"}, {1920, "0", "40000"}});
         b.bilag("2026-02-01", {{1920, "5000", "0"}, {3000, "0", "5000"}});
     }},
    {"another process's voucher into a closed year", 2025, 2026,
     [](Boeker& b) {
         b.start(2025);
         b.bilag("2025-03-01", {{1920, "145000", "0"}, {3000, "0", "145000"}});
         b.iDag("2026-01-10");
         b.aarsskifte(2026);
         b.bilagUtenfra("2025-12-31", {{6300, "40000", "0"}, {1920, "0", "40000"}});
     }},
    {"two year-ends never run", 2024, 2026,
     [](Boeker& b) {
         b.start(2024);
         b.bilag("2024-01-05", {{1920, "10000", "0"}, {2050, "0", "10000"}});
         b.bilag("2024-05-05", {{1920, "5000", "0"}, {3000, "0", "5000"}});
         b.bilag("2025-05-05", {{1920, "3000", "0"}, {3000, "0", "3000"}});
         b.bilag("2026-05-05", {{1920, "1000", "0"}, {3000, "0", "1000"}});
     }},
    {"an empty year and an opening balance typed by hand", 2024, 2026,
     [](Boeker& b) {
         b.start(2024);
         b.bilag("2024-04-01", {{1920, "80000", "0"}, {3000, "0", "80000"}});
         b.bilag("2026-04-01", {{1920, "10000", "0"}, {3000, "0", "10000"}});
         b.ok("ibPerAarDb.sett", {{"kontoId", b.kontoId(1920)}, {"aar", 2026}, {"beloep", "5000"}});
     }},
    {"a ledger import of two earlier years", 2023, 2025,
     [](Boeker& b) {
         b.start(2025);
         const auto fil = b.mappe.sti() / "hovedbok.csv";
         // The stream is a temporary, so the file is flushed and closed at the end of this
         // statement, before the import below opens it. The two rows of each voucher add up to
         // zero.
         std::ofstream(fil) << "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
                               "6300;1;2023-05-01;Leie;100\n1920;1;2023-05-01;Leie;-100\n"
                               "1920;2;2024-02-01;Salg;500\n3000;2;2024-02-01;Salg;-500\n";
         b.ok("dataImport.importerHovedbokCsv", {{"sti", fil.string()}});
         // The firm is set to start in 2025, but the imported lines reach back to 2023, and the
         // first year has to follow them.
         EXPECT_EQ(b.ok("saldoberegner.forsteRegnskapsaar"), 2023);
     }},
    {"a result before the year-end", 2025, 2026,
     [](Boeker& b) {
         b.start(2025);
         b.bilag("2025-02-01", {{1920, "20000", "0"}, {3000, "0", "20000"}});
         b.bilag("2025-03-01", {{6300, "16847", "0"}, {1920, "0", "16847"}});
         b.bilag("2025-04-01", {{1500, "1000", "0"}, {3000, "0", "1000"}});
     }},
};

class InngaaendeBalanse : public Boeker, public ::testing::WithParamInterface<Tilfelle> {};

TEST_P(InngaaendeBalanse, EveryYearOpensWhereTheYearBeforeClosed) {
    GetParam().skriv(*this);
    sjekkAlleAar(GetParam().forste, GetParam().siste);
}

// Test names may hold only letters, digits and underscores, so the position in the table is used
// instead of the descriptive text. Moving a scenario in the table renames its test.
INSTANTIATE_TEST_SUITE_P(Tilfeller, InngaaendeBalanse, ::testing::ValuesIn(kTilfeller),
                         [](const auto& info) { return "Tilfelle" + std::to_string(info.index); });

class Aarsskifte : public Boeker {};

TEST_F(Aarsskifte, RunsOnlyInOrderAfterTheFirstYear) {
    start(2024);
    bilag("2024-05-05", {{1920, "5000", "0"}, {3000, "0", "5000"}});
    // 2024 is the first year and has nothing to be carried from, so the first year-end is the one
    // into 2025. Asking for 2026 before it is refused and names the one to run first.
    const Json svar = feil("innstillinger.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "SETT IB"}});
    EXPECT_EQ(svar["feil"], "Årsskiftet for 2025 er ikke kjørt. Kjør årsskiftene i rekkefølge: først 2025, så 2026.");
    EXPECT_EQ(svar["kode"], "aarsskifte_rekkefolge");
    EXPECT_EQ(ok("saldoberegner.harInngaaendeBalanse", {{"aar", 2026}}), false);  // nothing written
    // The result is reported as a profit with a positive sign, although account 3000 stands at
    // -5000 in debit minus credit. The two accounts counted below fit 1920 at 5000 and 2050 at
    // -5000.
    EXPECT_EQ(aarsskifte(2025)["resultatFort"], "5000");
    EXPECT_EQ(aarsskifte(2026)["antall"], 2);
    // A year with nothing to carry still counts as closed, so the next one may follow.
    EXPECT_EQ(aarsskifte(2027)["antall"], 2);
}

TEST_F(Aarsskifte, ATypedOpeningBalanceIsShownBesideTheCarriedOne) {
    start(2025);
    bilag("2025-04-01", {{1920, "80000", "0"}, {3000, "0", "80000"}});
    // The bank is typed as 5000 while 2025 closed at 80000. The typed figure for 2050 is exactly
    // what is carried, so only the bank is listed as a deviation.
    ok("ibPerAarDb.sett", {{"kontoId", kontoId(1920)}, {"aar", 2026}, {"beloep", "5000"}});
    ok("ibPerAarDb.sett", {{"kontoId", kontoId(2050)}, {"aar", 2026}, {"beloep", "-80000"}});  // as carried
    const Json avvik = ok("saldoberegner.ibAvvik", {{"aar", 2026}});
    ASSERT_EQ(avvik.size(), 1u);
    EXPECT_EQ(avvik[0]["kontonummer"], 1920);
    EXPECT_EQ(avvik[0]["lagret"], "5000");
    EXPECT_EQ(avvik[0]["fort"], "80000");
    const std::string melding =
        "Inngående saldo 2026 for konto 1920 Bankinnskudd, driftskonto er lagt inn som 5000, men 2025 sluttet på "
        "80000: tallene bygger på 80000.";
    EXPECT_EQ(avvik[0]["melding"], melding);
    // Other findings may stand in the same list, so the warning is searched for by its text and
    // severity and not expected at a fixed place.
    bool iFilen = false;
    const Json ns = ok("skattemelding.forhaandsvis", {{"aar", 2026}, {"foedselsnummer", "01010012356"}});
    for (const Json& f : ns["valideringFeil"])
        iFilen = iFilen || (f["melding"] == melding && f["alvorlighet"] == "advarsel");
    EXPECT_TRUE(iFilen);
    // Typed, not closed: the year-end into 2026 may still run, and then agrees with the books.
    aarsskifte(2026);
    EXPECT_EQ(ok("saldoberegner.ibAvvik", {{"aar", 2026}}), Json::array());
    EXPECT_EQ(ok("saldoberegner.ibAvvik", {{"aar", 2025}}), Json::array());  // the first year is typed, never carried
}

}  // namespace
