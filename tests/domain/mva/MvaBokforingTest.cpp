// The VAT report's figures and the VAT-return export against a real, migrated database with
// vouchers posted through the voucher repository.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Skrivetilgang.h"
#include "commands/Kommandoregister.h"
#include "data/BilagDb.h"
#include "domain/mva/MvaEksport.h"
#include "domain/mva/MvaRapport.h"
#include "grunn/Klokke.h"
#include "regler/mva/MvaKoder.h"
#include "support/KommandoTest.h"
#include "support/Filer.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;
using commands::Json;

namespace {

grunn::Desimal d(const char* s) { return grunn::Desimal::fraTekst(s); }

// Vouchers go in through bilagDb and are read back two ways: by the domain functions on tdb, and
// by the commands on kontekst, which is set up over the same data folder. The member order
// matters, since kontekst and bilagDb are both built from tdb and members are initialised in the
// order they are declared.
class MvaBokfoering : public ::testing::Test {
protected:
    test::TempDb tdb{test::TempDb::SomDataMappe};
    app::Kontekst kontekst{test::testOppsett(tdb.mappe())};
    BilagDb bilagDb{tdb.db(), tdb.klokke()};
    // Account number to row id, filled by SetUp; voucher lines refer to accounts by row id.
    std::map<int, std::int64_t> konto;

    // Only the first entry names std::pair; the braced ones after it take their type from it. The
    // class is the account number divided by 1000 in whole numbers, so 3200 goes in class 3. An
    // account used by a test must be in this list, or the lookup in bilag throws. The firm is left
    // out here because one test needs a database without it.
    void SetUp() override {
        for (auto [nr, navn] : {std::pair{1920, "Bankinnskudd"},
                                {2700, "Utgående MVA, høy sats"},
                                {2702, "Utgående MVA, lav sats (12%)"},
                                {2710, "Inngående MVA, høy sats"},
                                {2711, "Inngående MVA, middels sats"},
                                {3000, "Salgsinntekt, høy sats"},
                                {3200, "Salgsinntekt, avgiftsfri"},
                                {4000, "Innkjøp"},
                                {6800, "Kontorrekvisita"}})
            konto[nr] = tdb.db()
                            .kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, $2, $3)",
                                  {std::int64_t{nr}, std::string(navn), std::int64_t{nr / 1000}})
                            .lastInsertId;
    }

    void firma(const std::string& orgnr) {
        tdb.db().kjor(
            "INSERT INTO firma (navn, organisasjonsnummer, regnskapsaar_start) VALUES ('Snekker Hansen', $1, "
            "'2026-01-01')",
            {orgnr});
    }

    // One voucher line in short form. The amounts are text, so 0.05 reaches Desimal without
    // passing through a double, and kode 0 stands for a line without a VAT code.
    struct L {
        int konto;
        const char* debet;
        const char* kredit;
        int kode;
    };
    // Posts one voucher through the repository and returns its result, whose id the callers use to
    // reverse it or put it in the trash. With aar left at 0 the accounting year is read from the
    // first four characters of the date; another value puts the voucher in the books of a year
    // other than its date's.
    OpprettetBilag bilag(const char* dato, std::vector<L> linjer, bool postert = true, std::int64_t aar = 0) {
        NyttBilag b;
        b.dato = dato;
        b.regnskapsaar = aar ? aar : std::stoll(std::string(dato).substr(0, 4));
        b.beskrivelse = "Test";
        b.postert = postert;
        for (const L& l : linjer) {
            Bilagslinje x;
            // at() throws for an account that SetUp did not insert, where operator[] would quietly
            // give id 0.
            x.kontoId = konto.at(l.konto);
            x.debet = d(l.debet);
            x.kredit = d(l.kredit);
            x.mvaKode = l.kode;
            b.linjer.push_back(x);
        }
        return bilagDb.opprett(b);
    }

    // A first term with sales and purchases, a credit note, a reversed purchase and every kind of
    // voucher that must be left out of one or both figures.
    void bokfoerTermin1() {
        // The net of what counts: sales 1000 − 200 on code 3 with VAT 250 − 50 = 200, 500 on code
        // 6, and a purchase of 400 with VAT 100. The return therefore ends at 200 − 100 = 100.
        bilag("2026-01-10", {{1920, "1250", "0", 0}, {3000, "0", "1000", 3}, {2700, "0", "250", 0}});
        bilag("2026-02-05", {{1920, "500", "0", 0}, {3200, "0", "500", 6}});
        bilag("2026-02-10", {{4000, "400", "0", 1}, {2710, "100", "0", 0}, {1920, "0", "500", 0}});
        bilag("2026-02-20", {{3000, "200", "0", 3}, {2700, "50", "0", 0}, {1920, "0", "250", 0}});  // credit note
        // The purchase and its reversal cancel out, but both stay posted in the term. The return
        // counts them as two vouchers and two lines, and shows code 11 with 0.
        const auto kjop = bilag("2026-02-12", {{6800, "100", "0", 11}, {2711, "15", "0", 0}, {1920, "0", "115", 0}});
        bilagDb.reverser(kjop.id);
        // In the trash though posted (older data), unposted, and outside the term.
        const auto slettet =
            bilag("2026-01-20", {{3000, "0", "9000", 3}, {2700, "0", "2250", 0}, {1920, "11250", "0", 0}});
        // Only the trash mark is set, so the voucher is still posted and has to be left out
        // because of the mark alone.
        tdb.db().kjor("UPDATE bilag SET slettet_tidspunkt = '2026-02-01T00:00:00.000Z' WHERE id = $1", {slettet.id});
        bilag("2026-01-21", {{3000, "0", "9000", 3}, {2700, "0", "2250", 0}, {1920, "11250", "0", 0}}, false);
        // This date and the one below are the days right beside the term, so a bound that is one
        // day off would add 2250 of VAT to the figures.
        bilag("2026-03-01", {{3000, "0", "9000", 3}, {2700, "0", "2250", 0}, {1920, "11250", "0", 0}});
        bilag("2025-12-31", {{3000, "0", "9000", 3}, {2700, "0", "2250", 0}, {1920, "11250", "0", 0}});
        // Dated inside the term but in the 2025 books: on screen, not in the file.
        bilag("2026-01-15", {{3000, "0", "40", 3}, {2700, "0", "10", 0}, {1920, "50", "0", 0}}, true, 2025);
    }
};

// The screen goes by voucher date and account. On 2700 that gives 250 − 50 + 10 = 210, where the
// 10 is from the voucher in the 2025 books. Taxable turnover is 1000 − 200 + 40 + 0.1 = 840.1; the
// last 0.1 has code 0 and still counts, because it is on account 3000.
TEST_F(MvaBokfoering, ScreenFiguresSumThePostedVatAndTurnoverOfTheTermExactly) {
    bokfoerTermin1();
    bilag("2026-01-30", {{1920, "0.15", "0", 0}, {2702, "0.05", "0", 0}, {2702, "0", "0.1", 0}, {3000, "0", "0.1", 0}});

    const mva::MvaRapport r = mva::lagMvaRapport(tdb.db(), 2026, 1);
    EXPECT_EQ(r.termin.fra, "2026-01-01");
    EXPECT_EQ(r.termin.til, "2026-02-28");
    ASSERT_EQ(r.oppgjor.utgaende.size(), 2u);
    EXPECT_EQ(r.oppgjor.utgaende[0].kontoNr, 2700);
    EXPECT_EQ(r.oppgjor.utgaende[0].kontoNavn, "Utgående MVA, høy sats");
    EXPECT_EQ(r.oppgjor.utgaende[0].sum, d("210"));
    EXPECT_EQ(r.oppgjor.utgaende[1].sum, d("0.05"));  // 0.1 − 0.05, exact where REAL sums are not
    ASSERT_EQ(r.oppgjor.inngaende.size(), 1u) << "the reversed 2711 nets to 0 and is left out";
    EXPECT_EQ(r.oppgjor.inngaende[0].kontoNr, 2710);
    EXPECT_EQ(r.oppgjor.sumInngaende, d("100"));
    // 210 + 0.05 output less 100 input.
    EXPECT_EQ(r.oppgjor.aaBetale, d("110.05"));
    EXPECT_EQ(r.avgiftspliktigOmsetning, d("840.1"));
    EXPECT_EQ(r.omsetningUtenfor, d("500"));
    EXPECT_EQ(r.totalOmsetning, d("1340.1"));

    // A term without vouchers gives empty lists and zero sums, not an error.
    const mva::MvaRapport tom = mva::lagMvaRapport(tdb.db(), 2026, 4);
    EXPECT_TRUE(tom.oppgjor.utgaende.empty());
    EXPECT_EQ(tom.oppgjor.aaBetale, d("0"));
    EXPECT_EQ(tom.totalOmsetning, d("0"));
}

// Here the accounting year counts as well as the date, so the 10 of VAT in the 2025 books is left
// out and the total is 100 where the screen has 110.
TEST_F(MvaBokfoering, ExportBuildsTheReturnFromTheAccountingYearsVouchersAndWritesItAtomically) {
    firma("123456789");
    bokfoerTermin1();

    const mva::MvaEksport e = mva::forberedMvaEksport(tdb.db(), tdb.klokke(), 2026, 1);
    EXPECT_EQ(e.filnavn, "mva-melding-123456789-2026-T1.xml");
    EXPECT_EQ(e.terminNavn, "1. termin (jan-feb)");
    // Four sales and purchases with the credit note among them, then the 15 % purchase and its
    // reversal. Each has exactly one line with a VAT code, which is why the line count is also 6;
    // the bank and VAT lines have code 0 and are not counted.
    EXPECT_EQ(e.bygg.antallBilag, 6);
    EXPECT_EQ(e.bygg.antallLinjer, 6);
    const auto& linjer = e.bygg.melding.mvaSpesifikasjonslinje;
    ASSERT_EQ(linjer.size(), 4u);
    // Deductions carry no basis in the return.
    const std::tuple<const char*, std::optional<grunn::Desimal>, const char*> ventet[] = {
        {"1", std::nullopt, "-100"}, {"11", std::nullopt, "0"}, {"3", d("800"), "200"}, {"6", d("500"), "0"}};
    for (std::size_t i = 0; i < linjer.size(); ++i) {
        EXPECT_EQ(linjer[i].mvaKode, std::get<0>(ventet[i]));
        EXPECT_EQ(linjer[i].grunnlag, std::get<1>(ventet[i])) << linjer[i].mvaKode;
        EXPECT_EQ(linjer[i].merverdiavgift, d(std::get<2>(ventet[i])));
    }
    EXPECT_EQ(e.bygg.melding.fastsattMerverdiavgift, d("100"));

    // An earlier file of the same name is replaced whole, and nothing else is left in the folder.
    test::TempMappe mappe;
    const auto sti = mappe.sti() / e.filnavn;
    // The stream is a temporary that closes at the end of this statement, so the old content is on
    // disk before the export replaces it.
    std::ofstream(sti) << "gammel";
    const mva::MvaEksport lagret = mva::lagreMvaMelding(tdb.db(), tdb.klokke(), 2026, 1, sti);
    EXPECT_EQ(test::lesFil(sti), lagret.xml);
    EXPECT_TRUE(test::lesFil(sti).starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mvaMeldingDto"));
    // Exactly one entry: a temporary file left behind by the write would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mappe.sti()), {}), 1);

    // A folder that does not exist and a relative path both have to end in an error that names the
    // path. Only the start of the message is compared, since the reason after the colon can differ
    // between systems.
    for (const auto& galSti : {mappe.sti() / "finnes-ikke" / "x.xml", std::filesystem::path("relativ.xml")}) {
        try {
            mva::lagreMvaMelding(tdb.db(), tdb.klokke(), 2026, 1, galSti);
            ADD_FAILURE() << galSti;
        } catch (const grunn::BrakvoFeil& f) {
            EXPECT_TRUE(std::string(f.what()).starts_with("Kunne ikke lagre filen \"" + galSti.string() + "\": "))
                << f.what();
        }
    }
    // The failed attempts left nothing in the folder either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mappe.sti()), {}), 1);
}

// The checks come in a fixed order: the firm, its organisation number, then whether the term has
// any lines to report. The one voucher is there from the start, and each step clears one obstacle
// to reach the next message.
TEST_F(MvaBokfoering, ExportRefusesBeforeAnyFileWithTheScreensMessages) {
    bilag("2026-03-10", {{1920, "125", "0", 0}, {2700, "0", "25", 0}, {3000, "0", "100", 0}});
    // Gives the message of the refusal, or an empty text if the export went through, which then
    // fails the comparison with the expected message.
    const auto feilFor = [&](int termin) -> std::string {
        try {
            mva::forberedMvaEksport(tdb.db(), tdb.klokke(), 2026, termin);
        } catch (const grunn::BrakvoFeil& f) {
            return f.what();
        }
        return "";
    };
    EXPECT_EQ(feilFor(2), "Firma er ikke satt opp. Gå til Innstillinger først.");
    for (const char* orgnr : {"", "123 456 789", "12345678"}) {
        // The old row goes first, so that the table holds only the firm with the number being
        // tried.
        tdb.db().kjor("DELETE FROM firma");
        firma(orgnr);
        EXPECT_EQ(feilFor(2), "Organisasjonsnummer mangler eller er ugyldig.") << orgnr;
    }
    tdb.db().kjor("UPDATE firma SET organisasjonsnummer = '123456789'");
    // VAT posted by hand with code 0 shows on screen but gives the return nothing to report.
    EXPECT_EQ(feilFor(2),
              "Ingen MVA-linjer funnet for 2. termin (mar-apr). Sjekk at bilagene er postert og har riktig MVA-kode.");
    EXPECT_EQ(mva::lagMvaRapport(tdb.db(), 2026, 2).oppgjor.sumUtgaende, d("25"));
}

TEST_F(MvaBokfoering, CommandsReplyWithDecimalTextAndRefuseBadYearsAndTerms) {
    firma("123456789");
    bokfoerTermin1();
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in
    // a lambda that returns one.
    auto ok = [this](const char* navn, const Json& args) {
        const auto svar = test::kjor(kontekst, navn, args);
        EXPECT_TRUE(svar.ok) << navn << " " << svar.verdi.dump();
        return svar.verdi;
    };

    const Json r = ok("mva.rapport", {{"aar", 2026}, {"termin", 1}});
    EXPECT_EQ(r["termin"]["navn"], "1. termin (jan-feb)");
    EXPECT_EQ(r["termin"]["frist"], "10. april");
    EXPECT_EQ(r["utgaende"][0], (Json{{"kontoNr", 2700}, {"kontoNavn", "Utgående MVA, høy sats"}, {"sum", "210"}}));
    EXPECT_EQ(r["sumInngaende"], "100");
    EXPECT_EQ(r["aaBetale"], "110");
    EXPECT_EQ(r["tilGode"], false);
    // The difference is the amount without its sign: 110 to pay here, and 250 further down where
    // aaBetale is -250. The direction is in tilGode.
    EXPECT_EQ(r["differanse"], "110");
    EXPECT_EQ(r["totalOmsetning"], "1340");

    // A purchase alone in term 4 turns the result into money owed to the firm. Term 3 stays empty,
    // which the last refusal in the table below depends on.
    bilag("2026-07-02", {{4000, "1000", "0", 1}, {2710, "250", "0", 0}, {1920, "0", "1250", 0}});
    const Json r2 = ok("mva.rapport", {{"aar", 2026}, {"termin", 4}});
    EXPECT_EQ(r2["tilGode"], true);
    EXPECT_EQ(r2["aaBetale"], "-250");
    EXPECT_EQ(r2["differanse"], "250");

    const Json m = ok("mva.meldingsdata", {{"aar", 2026}, {"termin", 1}});
    EXPECT_EQ(m["filnavn"], "mva-melding-123456789-2026-T1.xml");
    EXPECT_EQ(m["melding"]["skattegrunnlagOgBeregnetSkatt"]["fastsattMerverdiavgift"], "100");
    EXPECT_EQ(m["melding"]["skattepliktig"]["organisasjonsnummer"], "123456789");
    // The reply shows the same elements as the file: grunnlag and sats on output VAT only.
    const Json& spesifikasjon = m["melding"]["skattegrunnlagOgBeregnetSkatt"]["mvaSpesifikasjonslinje"];
    ASSERT_FALSE(spesifikasjon.empty());
    for (const Json& l : spesifikasjon) {
        const bool utgaaende = mva::meldingsform(l["mvaKode"].get<std::string>())->utgaaende;
        EXPECT_EQ(l.contains("grunnlag"), utgaaende) << l;
        EXPECT_EQ(l.contains("sats"), utgaaende) << l;
    }

    test::TempMappe mappe;
    const auto sti = (mappe.sti() / "valgt.xml").string();
    const Json lagret = ok("mva.lagreXml", {{"aar", 2026}, {"termin", 1}, {"sti", sti}});
    EXPECT_EQ(lagret["sti"], sti);
    EXPECT_EQ(lagret["antallBilag"], 6);
    EXPECT_EQ(lagret["ukjenteMvaKoder"], Json::array());
    EXPECT_TRUE(std::filesystem::exists(sti));

    // With the host's scope installed, a path outside it is refused before anything is written.
    kontekst.skrivetilgang().settSjekk([&](const std::filesystem::path& p) { return p == sti; });
    const auto utenfor = (mappe.sti() / "utenfor.xml").string();
    const auto nektet = test::kjor(kontekst, "mva.lagreXml", {{"aar", 2026}, {"termin", 1}, {"sti", utenfor}});
    // The check holds a reference to the local sti, while kontekst belongs to the fixture and
    // outlives this test body, so it is removed here.
    kontekst.skrivetilgang().settSjekk({});
    EXPECT_EQ(nektet.verdi["kode"], "ikke_tillatt");
    EXPECT_EQ(nektet.verdi["feil"], "Programmet har ikke tilgang til stien: " + utenfor);
    EXPECT_FALSE(std::filesystem::exists(utenfor));

    EXPECT_EQ(ok("mva.terminer", {{"aar", 2028}})[0]["til"], "2028-02-29");
    // The third code in the table is the program's own 12, which is 13 in the standard code list.
    EXPECT_EQ(ok("mva.koder", Json::object())[2]["standardTaxCode"], "13");

    // Each row gives a command, its arguments and the error code. A year must have four digits and
    // be a number, not text; a missing argument has its own code; a valid term with nothing to
    // report is refused last.
    const std::tuple<const char*, Json, const char*> avvist[] = {
        {"mva.rapport", {{"aar", 202}, {"termin", 1}}, "ugyldig_aar"},
        {"mva.rapport", {{"aar", 20260}, {"termin", 1}}, "ugyldig_aar"},
        {"mva.rapport", {{"aar", 2026}, {"termin", 7}}, "ugyldig_termin"},
        {"mva.meldingsdata", {{"aar", 2026}}, "ugyldig_argument"},
        {"mva.lagreXml", {{"aar", 2026}, {"termin", 1}}, "ugyldig_argument"},
        {"mva.terminer", {{"aar", "2026"}}, "ugyldig_argument"},
        {"mva.meldingsdata", {{"aar", 2026}, {"termin", 3}}, "ingen_mva_linjer"},
    };
    for (const auto& [navn, args, kode] : avvist) {
        const auto svar = test::kjor(kontekst, navn, args);
        EXPECT_FALSE(svar.ok) << navn << " " << args.dump();
        EXPECT_EQ(svar.verdi["kode"], kode) << navn << " " << args.dump() << " " << svar.verdi.dump();
    }
}

}  // namespace
