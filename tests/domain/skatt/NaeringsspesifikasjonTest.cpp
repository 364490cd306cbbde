// The næringsspesifikasjon of a small year of books: every list and sum, the balance agreeing with
// the books (negative amounts kept), the result carried into equity, the assets, the business
// data, and the file valid against the year's schema with every type code in the year's list.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "domain/skatt/NaeringsspesifikasjonBygger.h"
#include "domain/skatt/NaeringsspesifikasjonValidering.h"
#include "formats/naeringsspesifikasjon/Kodeliste.h"
#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "formats/naeringsspesifikasjon/NaeringsspesifikasjonXml.h"
#include "SkatteboksFixtur.h"

using namespace brakvo;
using brakvo::naeringsspesifikasjon::Post;

namespace {

grunn::Desimal d(const char* s) { return grunn::Desimal::fraTekst(s); }

// One expected entry: the account number as id, the type code of the year's list, and the amount.
// Id and code often differ, as when account 1230 is reported under 1205.
struct Forventet {
    const char* id;
    const char* type;
    const char* beloep;
};

// Compares entry by entry, so the order counts. The ASSERT on the size leaves this helper before
// an index can run past the shorter list, but the calling test goes on.
void sjekk(const std::vector<Post>& poster, const std::vector<Forventet>& forventet, const char* navn) {
    SCOPED_TRACE(navn);
    ASSERT_EQ(poster.size(), forventet.size());
    for (std::size_t i = 0; i < poster.size(); ++i) {
        EXPECT_EQ(poster[i].id, forventet[i].id);
        EXPECT_EQ(poster[i].type, forventet[i].type);
        EXPECT_EQ(poster[i].beloep, d(forventet[i].beloep)) << poster[i].id;
    }
}

class Naeringsspesifikasjon : public test::Skattebok {
protected:
    // Opening balances of the first year, a sale with its payment, a credit note, a cost with
    // input VAT, a private withdrawal, an asset bought and depreciated, an overdrawn savings
    // account, all in `aar`.
    void smaaBok(int aar) {
        // Starting the books on 1 January of `aar` makes it the first year, where the opening
        // balances below apply.
        const std::string a = std::to_string(aar);
        db().kjor("UPDATE firma SET regnskapsaar_start = $1", {a + "-01-01"});
        inngaaende(1920, "50000");
        inngaaende(2050, "-50000");
        poster((a + "-02-01").c_str(), {{1500, "12500", "0"}, {3000, "0", "10000"}, {2700, "0", "2500"}});
        poster((a + "-02-20").c_str(), {{1920, "12500", "0"}, {1500, "0", "12500"}});
        // Comes after the sale has been paid in full, so it leaves the customer with −2500. Sales
        // fall to 10000 − 2000 = 8000 and output VAT to 2500 − 500 = 2000.
        poster((a + "-03-01").c_str(), {{3000, "2000", "0"}, {2700, "500", "0"}, {1500, "0", "2500"}});
        poster((a + "-03-10").c_str(), {{6300, "4000", "0"}, {2710, "1000", "0"}, {1920, "0", "5000"}});
        poster((a + "-04-01").c_str(), {{2060, "3000", "0"}, {1920, "0", "3000"}});
        poster((a + "-05-01").c_str(), {{1230, "30000", "0"}, {1920, "0", "30000"}});
        poster((a + "-12-31").c_str(), {{6020, "6000", "0"}, {1230, "0", "6000"}});
        // The savings account has no opening balance, so this transfer leaves it at −1000. The
        // bank ends at 50000 + 12500 − 5000 − 3000 − 30000 + 1000 = 25500.
        poster((a + "-06-01").c_str(), {{1920, "1000", "0"}, {1921, "0", "1000"}});
        // 30000 over five years is 6000 a year, a rate of 20 %. The same 6000 is posted in the
        // ledger above, so the asset's book value and account 1230 agree at 24000.
        const auto maskin = eiendel("Gravemaskin", "30000", (a + "-05-01").c_str(), 5);
        avskrivning(maskin, aar, "6000");
        avskrivning(maskin, aar + 1, "6000");  // after the income year: counts nowhere
        // Uses the declining-balance method, which leads to a warning that names the asset instead
        // of an entry among the specified assets.
        eiendel("Varebil", "200000", (a + "-01-10").c_str(), 5, "saldo");
    }

    // Takes the same two steps in every test: gather the year's data from the database, then build
    // from it. It returns the warnings along with the specification.
    skatt::NaeringsspesifikasjonBygg bygg(int aar) {
        skatt::Byggevalg valg;
        valg.foedselsnummerInnehaver = "01010012356";
        return skatt::byggNaeringsspesifikasjon(skatt::hentSkattemeldingData(db(), klokke(), aar), valg);
    }
};

TEST_F(Naeringsspesifikasjon, ASmallYearGivesEveryListWithItsSignAndTheBalanceAgreesWithTheBooks) {
    smaaBok(2026);
    const auto b = bygg(2026);
    const auto& n = b.naeringsspesifikasjon;
    const auto& r = n.resultatregnskap;
    EXPECT_EQ(n.partsreferanse, "01010012356");
    EXPECT_EQ(n.inntektsaar, 2026);

    // The credit note lowers the sale; the result is the loss the books show.
    sjekk(r.salgsinntekt, {{"3000", "3000", "8000"}}, "salgsinntekt");
    EXPECT_TRUE(r.annenDriftsinntekt.empty());
    // The depreciation account 6020 is reported under the code 6000, whereas 6300 keeps its own
    // number as code.
    sjekk(r.annenDriftskostnad, {{"6020", "6000", "6000"}, {"6300", "6300", "4000"}}, "annenDriftskostnad");
    EXPECT_EQ(r.sumDriftsinntekt, d("8000"));
    EXPECT_EQ(r.sumDriftskostnad, d("10000"));
    // No financial account has moved, and then the sum is absent and not 0.
    EXPECT_FALSE(r.sumFinansinntekt);
    EXPECT_FALSE(r.sumFinanskostnad);
    EXPECT_EQ(r.aarsresultat, d("-2000"));

    // Negative balances stay: the customer's credit, the overdrawn account, the private
    // withdrawal and the input VAT; the loss joins other equity.
    const auto& bal = n.balanseregnskap;
    sjekk(bal.anleggsmiddel, {{"1230", "1205", "24000"}}, "anleggsmiddel");
    // An overdrawn account and a customer in credit stay among the assets with a minus sign; they
    // are not moved over to debt. Both bank accounts share the code 1920 but remain separate
    // entries.
    sjekk(bal.omloepsmiddel, {{"1500", "1500", "-2500"}, {"1920", "1920", "25500"}, {"1921", "1920", "-1000"}},
          "omloepsmiddel");
    // Equity is shown with credit as positive: the opening 50000 less the loss of 2000 gives 48000
    // on 2050. The withdrawal has an entry of its own under the same code.
    sjekk(bal.egenkapital, {{"2050", "2050", "48000"}, {"2060", "2050", "-3000"}}, "egenkapital");
    EXPECT_TRUE(bal.langsiktigGjeld.empty());
    sjekk(bal.kortsiktigGjeld, {{"2700", "2740", "2000"}, {"2710", "2740", "-1000"}}, "kortsiktigGjeld");
    // 24000 − 2500 + 25500 − 1000 = 46000. The other side is 48000 − 3000 in equity and 2000 −
    // 1000 in VAT, which comes to the same.
    EXPECT_EQ(bal.sumBalanseverdiForEiendel, d("46000"));
    EXPECT_EQ(bal.sumGjeldOgEgenkapital, d("46000"));

    ASSERT_EQ(n.spesifikasjonAvAnleggsmiddel.size(), 1u);
    const auto& e = n.spesifikasjonAvAnleggsmiddel[0];
    EXPECT_EQ(e.beskrivelse, "Gravemaskin");
    EXPECT_EQ(e.anskaffelsesdato, "2026-05-01");
    EXPECT_EQ(e.opprinneligKostpris, d("30000"));
    // The next year's depreciation is already stored, so a sum over all rows would give 12000
    // here.
    EXPECT_EQ(e.akkumulertAvskrivning, d("6000"));
    EXPECT_EQ(e.bokfoertVerdi, d("24000"));
    EXPECT_EQ(e.aaretsAvskrivning, d("6000"));
    EXPECT_EQ(e.avskrivningssatsIProsent, d("20"));
    EXPECT_EQ(b.advarsler,
              std::vector<std::string>{"1 eiendel bruker saldoavskrivning, som programmet ikke støtter ennå: Varebil"});

    ASSERT_TRUE(n.virksomhet);
    EXPECT_EQ(n.virksomhet->regnskapspliktstype, "begrensetRegnskapsplikt");
    EXPECT_EQ(n.virksomhet->virksomhetstype, "enkeltpersonforetak");
    EXPECT_EQ(n.virksomhet->regnskapsperiodeStart, "2026-01-01");
    EXPECT_EQ(n.virksomhet->regnskapsperiodeSlutt, "2026-12-31");
    const auto& fn = n.beregnetNaeringsinntekt->fordeltBeregnetNaeringsinntekt.at(0);
    EXPECT_EQ(fn.naeringstype, "annenNaering");
    EXPECT_EQ(fn.naeringsbeskrivelse, "Snekker Hansen");
    EXPECT_EQ(fn.fordeltSkattemessigResultat, d("-2000"));
    EXPECT_EQ(fn.andelAvFordeltSkattemessigResultatTilordnetInnehaver, d("100"));
    EXPECT_EQ(n.beregnetNaeringsinntekt->skattemessigResultat, d("-2000"));
    EXPECT_EQ(n.beregnetPersoninntekt->fordeltBeregnetPersoninntekt.at(0)
                  .aaretsBeregnedePersoninntektFoerFordelingOgSamordning,
              d("-2000"));

    const auto v = skatt::validerNaeringsspesifikasjon(n, naeringsspesifikasjon::naeringsspesifikasjonTilXml(n));
    EXPECT_TRUE(v.gyldig);
    // The validator may have other remarks, but none on the balance, which shows that it too finds
    // the two sides equal.
    for (const auto& f : v.feil) EXPECT_NE(f.felt, "balanseregnskap") << f.melding;
}

// Each supported year in its own schema version, every type code one of the year's list.
TEST_F(Naeringsspesifikasjon, TheFileIsValidAgainstTheYearsSchemaAndUsesOnlyTheYearsCodes) {
    for (int aar : {2025, 2026}) {
        SCOPED_TRACE(aar);
        // Both rounds share one database, so the first year's books must go before the next are
        // made. Rows that refer to others are deleted before the rows they refer to.
        db().kjor("DELETE FROM bilagslinje");
        db().kjor("DELETE FROM bilag");
        db().kjor("DELETE FROM avskrivning");
        db().kjor("DELETE FROM eiendel");
        smaaBok(aar);
        const std::string xml = naeringsspesifikasjon::naeringsspesifikasjonTilXml(bygg(aar).naeringsspesifikasjon);
        EXPECT_EQ(test::skjemafeil(xml, aar), "");
        EXPECT_NE(xml.find(*naeringsspesifikasjon::navneromForAar(aar)), std::string::npos);

        const test::Kodeliste liste = test::lesResultatOgBalanse(aar);
        // The codes of all the year's lists go into one set, since the file is searched for type
        // codes without regard to which list they stand in.
        std::set<std::string> koder;
        for (const auto& [navn, k] : liste)
            for (const auto& [kode, _] : k) koder.insert(kode);
        const std::regex type("<resultatOgBalanseregnskapstype>([^<]*)</resultatOgBalanseregnskapstype>");
        int antall = 0;
        for (std::sregex_iterator t(xml.begin(), xml.end(), type), slutt; t != slutt; ++t, ++antall)
            EXPECT_TRUE(koder.count((*t)[1])) << (*t)[1];
        // One entry for sales, two for costs, one fixed asset, three current assets, two for
        // equity and two for VAT. The count also guards the loop, which would pass without a check
        // if the pattern matched nothing.
        EXPECT_EQ(antall, 11);
        // Below five million the rule type has no code in the list, so it is left out.
        EXPECT_EQ(xml.find("regeltypeForAarsregnskap"), std::string::npos);
        EXPECT_NE(xml.find("<beloep>-2500</beloep>"), std::string::npos);
    }
}

TEST_F(Naeringsspesifikasjon, TheResultIsAddedToOtherEquityWhateverItsBalance) {
    struct Tilfelle {
        const char* navn;
        const char* ib2050;  // debit positive; nullptr for none
        const char* salg;
        std::vector<Forventet> egenkapital;
    };
    // A debit balance on 2050 is negative equity. In the first case −1000 + 5000 = 4000, and in
    // the last −4000 + 4000 = 0, which leaves out the entry instead of writing a zero.
    const Tilfelle tilfeller[] = {
        {"a negative balance grows by the profit", "1000", "5000", {{"2050", "2050", "4000"}}},
        {"a loss without a balance is a negative entry", nullptr, "-3000", {{"2050", "2050", "-3000"}}},
        {"a result that cancels the balance leaves no entry", "4000", "4000", {}},
    };
    db().kjor("UPDATE firma SET regnskapsaar_start = '2026-01-01'");
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        db().kjor("DELETE FROM bilagslinje");
        db().kjor("DELETE FROM bilag");
        // Clears the opening balances of the case before. The second case sets none of its own and
        // would otherwise inherit them.
        db().kjor("UPDATE konto SET inngaaende_saldo = '0'");
        if (t.ib2050) {
            inngaaende(2050, t.ib2050);
            // Puts the opposite amount on the bank, so that the books open in balance and the
            // comparison of the two sums at the end means something.
            inngaaende(1920, (grunn::Desimal(0) - d(t.ib2050)).tekst().c_str());
        }
        const grunn::Desimal salg = d(t.salg);
        // A negative figure stands for a loss and is booked as a cost of that size, not as a
        // negative sale.
        if (salg.erPositiv())
            poster("2026-03-01", {{1920, t.salg, "0"}, {3000, "0", t.salg}});
        else
            poster("2026-03-01", {{6300, (-salg).tekst().c_str(), "0"}, {1920, "0", (-salg).tekst().c_str()}});
        const auto n = bygg(2026).naeringsspesifikasjon;
        sjekk(n.balanseregnskap.egenkapital, t.egenkapital, "egenkapital");
        EXPECT_EQ(n.balanseregnskap.sumBalanseverdiForEiendel, n.balanseregnskap.sumGjeldOgEgenkapital);
    }
}

// A debit on the sales account must come through as −2000 in both the list and the sum, not be
// dropped as if there were no income. The schema accepts the negative amount.
TEST_F(Naeringsspesifikasjon, OnlyCreditNotesGiveANegativeTurnoverRatherThanNone) {
    poster("2026-03-01", {{3000, "2000", "0"}, {1920, "0", "2000"}});
    const auto n = bygg(2026).naeringsspesifikasjon;
    sjekk(n.resultatregnskap.salgsinntekt, {{"3000", "3000", "-2000"}}, "salgsinntekt");
    EXPECT_EQ(n.resultatregnskap.sumDriftsinntekt, d("-2000"));
    EXPECT_EQ(n.resultatregnskap.aarsresultat, d("-2000"));
    EXPECT_EQ(test::skjemafeil(naeringsspesifikasjon::naeringsspesifikasjonTilXml(n), 2026), "");
}

TEST_F(Naeringsspesifikasjon, AnAccountOutsideEveryListIsAFindingNotASilentGap) {
    // An account of class 8 that belongs to no list of the specification. The builder has to
    // report it among the omitted accounts, or its 500 would vanish from the result unseen.
    db().kjor("INSERT INTO konto (nummer, navn, klasse, mva_kode) VALUES (8300, 'Skattekostnad', 8, 0)");
    poster("2026-03-01", {{8300, "500", "0"}, {1920, "0", "500"}});
    const auto n = bygg(2026).naeringsspesifikasjon;
    ASSERT_EQ(n.utelatteKontoer.size(), 1u);
    EXPECT_EQ(n.utelatteKontoer[0].kontonummer, "8300");
    // Called without the XML, so the finding has to come from the built specification itself.
    const auto v = skatt::validerNaeringsspesifikasjon(n);
    // Looks for the account number in the messages, because the validator may report other things
    // as well and their order is not the point here.
    const auto funn = std::find_if(v.feil.begin(), v.feil.end(),
                                   [](const auto& f) { return f.melding.find("8300") != std::string::npos; });
    ASSERT_NE(funn, v.feil.end());
    EXPECT_EQ(funn->alvorlighet, "advarsel");
    EXPECT_EQ(funn->felt, "resultatregnskap");
    EXPECT_EQ(funn->melding,
              "Konto 8300 Skattekostnad har 500,00\u00a0kr som ikke hører til noen post i "
              "næringsspesifikasjonen, og er ikke med i filen.");
}

TEST_F(Naeringsspesifikasjon, FiveMillionInTurnoverIsFullDutyWithTheGeneralRulesWritten) {
    // The limit itself belongs to full duty, and one krone less does not. The second round also
    // shows that the rule type disappears again, and the file is valid with and without it.
    for (const char* omsetning : {"5000000", "4999999"}) {
        SCOPED_TRACE(omsetning);
        db().kjor("DELETE FROM bilagslinje");
        db().kjor("DELETE FROM bilag");
        poster("2026-03-01", {{1920, omsetning, "0"}, {3000, "0", omsetning}});
        const auto n = bygg(2026).naeringsspesifikasjon;
        const bool full = std::string(omsetning) == "5000000";
        EXPECT_EQ(n.virksomhet->regnskapspliktstype, full ? "fullRegnskapsplikt" : "begrensetRegnskapsplikt");
        const std::string xml = naeringsspesifikasjon::naeringsspesifikasjonTilXml(n);
        EXPECT_EQ(xml.find("<regeltypeForAarsregnskap>regnskapslovensAlminneligeRegler</regeltypeForAarsregnskap>") !=
                      std::string::npos,
                  full);
        EXPECT_EQ(test::skjemafeil(xml, 2026), "");
    }
}

TEST_F(Naeringsspesifikasjon, TextsLoseWhatXmlCannotHoldAndTheFileStaysValid) {
    // XML 1.0 can't hold these control characters even in escaped form, so they have to be
    // removed, whereas & and < are kept by escaping. The space after \x01 matters: a hex digit
    // there would be read as part of the escape.
    db().kjor("UPDATE firma SET navn = $1", {std::string("Snekker\x01 Hansen & Co <AS>\x0b")});
    const auto maskin = eiendel("Sag\x02", "10000", "2026-02-01", 3);
    avskrivning(maskin, 2026, "3333.33");
    const auto n = bygg(2026).naeringsspesifikasjon;
    const std::string xml = naeringsspesifikasjon::naeringsspesifikasjonTilXml(n);
    EXPECT_NE(xml.find("<tekst>Snekker Hansen &amp; Co &lt;AS&gt;</tekst>"), std::string::npos);
    EXPECT_NE(xml.find("<tekst>Sag</tekst>"), std::string::npos);
    // Three years of life: a rate of 33.33 %, written as the lifetime 3.
    EXPECT_EQ(n.spesifikasjonAvAnleggsmiddel.at(0).avskrivningssatsIProsent, d("33.33"));
    // The pattern allows for space between the tags, so the check doesn't depend on how the file
    // is indented.
    EXPECT_TRUE(std::regex_search(xml, std::regex(R"(<levetid>\s*<heltall>3</heltall>)")));
    EXPECT_EQ(test::skjemafeil(xml, 2026), "");
}

TEST_F(Naeringsspesifikasjon, AYearWithoutASchemaVersionGetsNoFile) {
    // Building works for a year without a schema; the refusal comes when the XML is written.
    const auto n = bygg(2024).naeringsspesifikasjon;
    try {
        naeringsspesifikasjon::naeringsspesifikasjonTilXml(n);
        FAIL();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_STREQ(e.what(),
                     "Næringsspesifikasjon kan lages for inntektsårene 2025 (v6) og 2026 (v7), ikke for 2024.");
    }
    // The validator reports the same obstacle as a finding instead of throwing. It comes first in
    // the list and makes the result invalid.
    const auto v = skatt::validerNaeringsspesifikasjon(n);
    EXPECT_FALSE(v.gyldig);
    EXPECT_EQ(v.feil.at(0).felt, "inntektsaar");
}

}  // namespace
