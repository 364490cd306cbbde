/*
 * Checks the VAT rules on vouchers and lines built in memory, without a database. The code table
 * and the two-month terms come first, then the path from posted lines to a sum per code and on to
 * a finished return. mvaPerKode and byggMvaMelding take the raw vouchers and lines, while
 * lagMvaMelding starts from lines that are already calculated. The time a return is made is passed
 * in as a fixed instant, so its reference can be compared as exact text.
 */
#include <gtest/gtest.h>

#include "domain/mva/MvaMelding.h"
#include "grunn/Klokke.h"
#include "regler/mva/MvaKoder.h"
#include "regler/mva/Terminer.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using namespace brakvo::mva;

namespace {

Desimal d(const char* s) { return Desimal::fraTekst(s); }

// The instant the returns in these tests are made at; it stamps their reference.
const grunn::klokke::Tidspunkt kLaget = *grunn::klokke::lesIso("2026-03-15T10:00:00.123Z");

// The trash mark is independent of postert, so a voucher can be both posted and in the trash.
data::Bilag etBilag(std::int64_t id, const char* dato, bool postert = true, bool slettet = false) {
    data::Bilag b;
    b.id = id;
    b.dato = dato;
    b.postert = postert;
    if (slettet) b.slettetTidspunkt = "2026-03-01T00:00:00.000Z";
    return b;
}

// Every line gets account 1. The sums per code come out right all the same, because they are built
// from mvaKode and the side of the amount, not from the account.
data::Bilagslinje linje(std::int64_t bilagId, Desimal debet, Desimal kredit, int kode) {
    data::Bilagslinje l;
    l.bilagId = bilagId;
    l.kontoId = 1;
    l.debet = debet;
    l.kredit = kredit;
    l.mvaKode = kode;
    return l;
}

}  // namespace

// The order of the rows is checked too; the lines of a return come out in this order. The
// program's own number and the standard code differ in two places: 12 becomes 13, and 32 becomes
// 33.
TEST(MvaKoder, TableEntriesAndStandardCodes) {
    struct Rad {
        int kode;
        const char* sats;
        Retning r;
        const char* navn;
        const char* std;
    };
    const Rad rader[] = {
        {1, "0.25", Retning::Inngaaende, "Inngående 25%", "1"},
        {11, "0.15", Retning::Inngaaende, "Inngående 15%", "11"},
        {12, "0.12", Retning::Inngaaende, "Inngående 12%", "13"},
        {3, "0.25", Retning::Utgaaende, "Utgående 25%", "3"},
        {31, "0.15", Retning::Utgaaende, "Utgående 15%", "31"},
        {32, "0.12", Retning::Utgaaende, "Utgående 12%", "33"},
        {5, "0", Retning::Utgaaende, "Fritatt for MVA (0%)", "5"},
        {6, "0", Retning::Utgaaende, "Utenfor mva-loven", "6"},
    };
    ASSERT_EQ(mvaKodeNumre().size(), std::size(rader));
    for (std::size_t i = 0; i < std::size(rader); ++i) {
        const Rad& r = rader[i];
        EXPECT_EQ(mvaKodeNumre()[i], r.kode);
        const auto k = finnMvaKode(r.kode);
        ASSERT_TRUE(k) << r.kode;
        EXPECT_EQ(k->sats, d(r.sats));
        EXPECT_EQ(k->retning, r.r);
        EXPECT_EQ(k->navn, r.navn);
        EXPECT_EQ(k->standardTaxCode, r.std);
    }
    // 13 and 33 are standard codes and not the program's own numbers, so a lookup by them must
    // find nothing. 0 is a line without a code.
    for (int ukjent : {0, 2, 13, 33, 7, -1}) EXPECT_FALSE(finnMvaKode(ukjent)) << ukjent;
}

// The end of term 1 follows the leap year rule: 2028 has 29 February, while 2100 is divisible by
// 100 but not by 400 and ends on the 28th.
TEST(MvaTerminer, DatesOfEveryTermIncludingLeapFebruary) {
    struct Tilfelle {
        int aar, termin;
        const char* start;
        const char* slutt;
    };
    const Tilfelle tilfeller[] = {
        {2028, 1, "2028-01-01", "2028-02-29"}, {2026, 1, "2026-01-01", "2026-02-28"},
        {2100, 1, "2100-01-01", "2100-02-28"}, {2026, 2, "2026-03-01", "2026-04-30"},
        {2026, 3, "2026-05-01", "2026-06-30"}, {2026, 4, "2026-07-01", "2026-08-31"},
        {2026, 5, "2026-09-01", "2026-10-31"}, {2026, 6, "2026-11-01", "2026-12-31"},
    };
    for (const auto& t : tilfeller) {
        const TerminPeriode p = terminPeriode(t.aar, t.termin);
        EXPECT_EQ(p.start, t.start);
        EXPECT_EQ(p.slutt, t.slutt);
    }
    const auto perioder = PERIODER_2MND(2026);
    ASSERT_EQ(perioder.size(), 6u);
    EXPECT_EQ(perioder[0].navn, "1. termin (jan-feb)");
    EXPECT_EQ(perioder[0].etikett, "januar-februar");
    EXPECT_EQ(perioder[0].frist, "10. april");
    EXPECT_EQ(perioder[5].navn, "6. termin (nov-des)");
    EXPECT_EQ(perioder[5].etikett, "november-desember");
    EXPECT_EQ(perioder[5].frist, "10. februar (året etter)");
    // The list starts at index 0 and the terms at 1, so index 4 holds term 5.
    EXPECT_EQ(perioder[4].termin, 5);
}

// The values lie right beside the valid ranges: 999 and 10000 for the year, 0 and 7 for the term.
// -2026 has four digits but is still refused.
TEST(MvaTerminer, RefusesYearsWithoutFourDigitsAndTermsOutsideOneToSix) {
    for (auto [aar, termin] : {std::pair{999, 1}, {10000, 1}, {-2026, 1}, {2026, 0}, {2026, 7}})
        EXPECT_THROW(terminPeriode(aar, termin), grunn::BrakvoFeil) << aar << " T" << termin;
    try {
        terminPeriode(202, 1);
        FAIL();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Ugyldig år: 202. Oppgi et firesifret årstall.");
    }
}

// A term with sales and purchases at every rate, a credit note, a reversal and the vouchers that
// must be left out: in the trash, unposted, a day outside the term.
class MvaPerKodeTest : public ::testing::Test {
protected:
    // The two lists are handed over separately, as vouchers and lines, and are joined only by
    // bilagId.
    std::vector<data::Bilag> bilag;
    std::vector<data::Bilagslinje> linjer;

    // Sets the voucher's id on every line it is given, so the helpers below can leave it at 0. The
    // lines are not checked for balance, which lets a test post a single line.
    void bilagMed(std::int64_t id, const char* dato, std::vector<data::Bilagslinje> l, bool postert = true,
                  bool slettet = false) {
        bilag.push_back(etBilag(id, dato, postert, slettet));
        for (auto& x : l) {
            x.bilagId = id;
            linjer.push_back(x);
        }
    }
    static data::Bilagslinje debet(const char* b, int kode) { return linje(0, d(b), 0, kode); }
    static data::Bilagslinje kredit(const char* b, int kode) { return linje(0, 0, d(b), kode); }
};

// VAT is calculated from the base and the rate, not read from a VAT line: voucher 5 has none, yet
// its 400 on code 1 gives -100. An input base is debit less credit and its VAT is negative; an
// output base is credit less debit and its VAT is positive. The credit note brings code 3 down to
// 1000 − 200 = 800, with VAT 200.
TEST_F(MvaPerKodeTest, BasesAndVatPerCodeFromPostedVouchersOfTheTerm) {
    // Sales: 1000 at 25 %, 200 at 15 %, 100 at 12 %, 300 exempt, 50 outside the act.
    bilagMed(1, "2026-01-01", {debet("1250", 0), kredit("1000", 3), kredit("250", 0)});
    bilagMed(2, "2026-01-15", {debet("230", 0), kredit("200", 31), kredit("30", 0)});
    bilagMed(3, "2026-02-01", {debet("112", 0), kredit("100", 32), kredit("12", 0)});
    bilagMed(4, "2026-02-10", {debet("350", 0), kredit("300", 5), kredit("50", 6)});
    // Purchases: 400 at 25 %, 100 at 15 %, 50 at 12 %.
    bilagMed(5, "2026-02-20", {debet("400", 1), debet("100", 11), debet("50", 12), kredit("550", 0)});
    // A credit note of 200 on the 25 % sales account, and the reversal of a 15 % purchase of 40.
    bilagMed(6, "2026-02-27", {debet("200", 3), kredit("200", 0)});
    // Vouchers 7 and 8 cancel each other on code 11, which leaves the base at the 100 from voucher
    // 5.
    bilagMed(7, "2026-02-28", {debet("40", 11), kredit("40", 0)});
    bilagMed(8, "2026-02-28", {kredit("40", 11), debet("40", 0)});
    // Left out: trashed (posted), unposted, a day before and a day after the term.
    bilagMed(9, "2026-01-20", {kredit("9999", 3)}, true, true);
    bilagMed(10, "2026-01-20", {kredit("9999", 3)}, false);
    bilagMed(11, "2025-12-31", {kredit("9999", 3)});
    bilagMed(12, "2026-03-01", {kredit("9999", 3)});
    // A line of a voucher that was not handed in.
    linjer.push_back(linje(99, 0, d("9999"), 3));

    const MvaPerKode r = mvaPerKode(2026, 1, bilag, linjer);
    struct Ventet {
        const char* kode;
        const char* navn;
        const char* grunnlag;
        const char* mva;
    };
    const Ventet ventet[] = {
        {"1", "Inngående 25%", "400", "-100"},     {"11", "Inngående 15%", "100", "-15"},
        {"13", "Inngående 12%", "50", "-6"},       {"3", "Utgående 25%", "800", "200"},
        {"31", "Utgående 15%", "200", "30"},       {"33", "Utgående 12%", "100", "12"},
        {"5", "Fritatt for MVA (0%)", "300", "0"}, {"6", "Utenfor mva-loven", "50", "0"},
    };
    ASSERT_EQ(r.linjer.size(), std::size(ventet));
    for (std::size_t i = 0; i < std::size(ventet); ++i) {
        EXPECT_EQ(r.linjer[i].safTMvaKode, ventet[i].kode);
        EXPECT_EQ(r.linjer[i].beskrivelse, ventet[i].navn);
        EXPECT_EQ(r.linjer[i].grunnlag, d(ventet[i].grunnlag)) << ventet[i].kode;
        EXPECT_EQ(r.linjer[i].merverdiavgift, d(ventet[i].mva)) << ventet[i].kode;
    }
    EXPECT_TRUE(r.ukjenteMvaKoder.empty());

    const MvaMeldingBygg b = byggMvaMelding("123456789", 2026, 1, bilag, linjer, "3.7.0", kLaget);
    // Vouchers 1 to 8 count, the purchase and its reversal included. Of their lines the 11 with a
    // code are counted: one each, except two in voucher 4 and three in voucher 5.
    EXPECT_EQ(b.antallBilag, 8);
    EXPECT_EQ(b.antallLinjer, 11);
    // 200 + 30 + 12 of output less 100 + 15 + 6 of input.
    EXPECT_EQ(b.melding.fastsattMerverdiavgift, d("121"));
}

// A code whose amounts cancel (800 − 800) keeps its line with 0, while a code with nothing but a
// zero amount gets no line. Unknown codes are left out of the return and listed once each in
// rising order, so 7, 2, 7 becomes 2, 7.
TEST_F(MvaPerKodeTest, CancellingBasesKeepTheirLineAndUnknownCodesAreReportedOnce) {
    bilagMed(1, "2026-05-02", {kredit("800", 3), debet("800", 0)});
    bilagMed(2, "2026-05-03", {debet("800", 3), kredit("800", 0)});
    bilagMed(3, "2026-06-30", {kredit("100", 7), kredit("100", 2), kredit("5", 7), debet("205", 0)});
    bilagMed(4, "2026-06-01", {debet("0", 1), kredit("0", 0)});  // zero base: skipped, still counted

    const MvaMeldingBygg b = byggMvaMelding("123456789", 2026, 3, bilag, linjer, "3.7.0", kLaget);
    ASSERT_EQ(b.melding.mvaSpesifikasjonslinje.size(), 1u);
    EXPECT_EQ(b.melding.mvaSpesifikasjonslinje[0].mvaKode, "3");
    EXPECT_EQ(b.melding.mvaSpesifikasjonslinje[0].grunnlag, d("0"));
    EXPECT_EQ(b.melding.mvaSpesifikasjonslinje[0].merverdiavgift, d("0"));
    EXPECT_EQ(b.ukjenteMvaKoder, (std::vector<std::int64_t>{2, 7}));
    // Code 3 twice, the three lines with unknown codes and the zero line on code 1.
    EXPECT_EQ(b.antallLinjer, 6);
    EXPECT_EQ(b.antallBilag, 4);
}

// The line count can be above zero while the return is empty, so it cannot be used to tell whether
// there is anything to report.
TEST_F(MvaPerKodeTest, OnlyUnknownCodesGiveCountedLinesButAnEmptyReturn) {
    bilagMed(1, "2026-11-15", {kredit("100", 44), debet("100", 0)});
    const MvaMeldingBygg b = byggMvaMelding("123456789", 2026, 6, bilag, linjer, "3.7.0", kLaget);
    EXPECT_TRUE(b.melding.mvaSpesifikasjonslinje.empty());
    EXPECT_EQ(b.melding.fastsattMerverdiavgift, d("0"));
    EXPECT_EQ(b.antallLinjer, 1);
    EXPECT_EQ(b.ukjenteMvaKoder, std::vector<std::int64_t>{44});
}

TEST(MvaMelding, WholeKronerRoundHalvesTowardsPlusInfinityLineByLine) {
    struct Tilfelle {
        int kode;
        const char* grunnlag;
        const char* mva;
    };
    // Base 50.50 on input 25 % gives −12.625 → −13; output 50 gives 12.5 → 13; input 50 gives −12.5 → −12.
    const Tilfelle tilfeller[] = {{1, "50.5", "-13"}, {3, "50", "13"}, {11, "-3.3333", "0"}};
    for (const auto& t : tilfeller) {
        const std::vector<data::Bilag> bilag{etBilag(1, "2026-03-10")};
        // The amount goes on the side that is positive for the code's direction: debit for input,
        // credit for output.
        const bool inn = finnMvaKode(t.kode)->retning == Retning::Inngaaende;
        const std::vector<data::Bilagslinje> linjer{
            linje(1, inn ? d(t.grunnlag) : Desimal(0), inn ? Desimal(0) : d(t.grunnlag), t.kode)};
        const auto m = byggMvaMelding("123456789", 2026, 2, bilag, linjer, "3.7.0", kLaget).melding;
        ASSERT_EQ(m.mvaSpesifikasjonslinje.size(), 1u);
        EXPECT_EQ(m.mvaSpesifikasjonslinje[0].merverdiavgift, d(t.mva)) << t.kode << " " << t.grunnlag;
    }
    // Three rules are told apart here. -12.5 → -12 rules out rounding halves away from zero, and
    // 2.5 → 3 rules out rounding them to the nearest even number. Only exact halves go up, so
    // -12.51 still becomes -13.
    for (auto [inn, ut] : {std::pair{"12.5", "13"},
                           {"-12.5", "-12"},
                           {"-12.51", "-13"},
                           {"0.4999999", "0"},
                           {"-0.5", "0"},
                           {"2.5", "3"}})
        EXPECT_EQ(heleKroner(d(inn)), d(ut)) << inn;

    // The total is the sum of the rounded lines (1 + 1), not the rounded exact total (0.5 + 0.5 → 1).
    const std::vector<BeregnetMvaLinje> linjer{
        {"3", "Utgående 25%", d("2"), d("0.5"), Retning::Utgaaende, d("0.25")},
        {"31", "Utgående 15%", d("3.3333"), d("0.5"), Retning::Utgaaende, d("0.15")}};
    // The bases are rounded to whole kroner as well, so 3.3333 becomes 3.
    const auto m = lagMvaMelding("123456789", 2026, 1, linjer, "3.7.0", kLaget);
    EXPECT_EQ(m.fastsattMerverdiavgift, d("2"));
    EXPECT_EQ(m.mvaSpesifikasjonslinje[0].grunnlag, d("2"));
    EXPECT_EQ(m.mvaSpesifikasjonslinje[1].grunnlag, d("3"));
}

// The reference is made up of the program name, year, term and the time of making in milliseconds
// since 1970, so 10:00:00.123 UTC on 15 March 2026 ends in 1773568800123.
TEST(MvaMelding, FieldsReferenceAndDefaults) {
    auto m = lagMvaMelding("987654321", 2026, 4, {}, "3.7.0", kLaget);
    EXPECT_EQ(m.regnskapssystemsreferanse, "Brakvo-2026-T4-1773568800123");
    EXPECT_EQ(m.systemnavn, "Brakvo");
    EXPECT_EQ(m.systemversjon, "3.7.0");
    EXPECT_EQ(m.skattleggingsperiodeToMaaneder, "juli-august");
    EXPECT_EQ(m.aar, 2026);
    EXPECT_EQ(m.meldingskategori, "alminnelig");
    EXPECT_FALSE(m.kundeIdentifikasjonsnummer);
    EXPECT_FALSE(m.merknad);

    // One millisecond later gives another reference, so two returns for the same term can be told
    // apart.
    const auto m2 = lagMvaMelding("987654321", 2026, 4, {}, "3.7.0", kLaget + std::chrono::milliseconds(1));
    EXPECT_EQ(m2.regnskapssystemsreferanse, "Brakvo-2026-T4-1773568800124");

    m = lagMvaMelding("987654321", 2026, 4, {}, "3.7.0", kLaget, {"kompensasjon", "", ""});
    EXPECT_EQ(m.meldingskategori, "kompensasjon");
    EXPECT_FALSE(m.merknad) << "an empty remark is no remark";
    EXPECT_FALSE(m.kundeIdentifikasjonsnummer);
}

// The number must be exactly nine digits. Spaces are not stripped, whether inside or in front, and
// a letter in the last place is refused even though the length is right.
TEST(MvaMelding, RefusesWhatTheFormatCannotCarry) {
    for (const char* orgnr : {"", "12345678", "123 456 789", "12345678A", "1234567890", " 23456789"}) {
        try {
            lagMvaMelding(orgnr, 2026, 1, {}, "3.7.0", kLaget);
            ADD_FAILURE() << orgnr;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), "Organisasjonsnummer mangler eller er ugyldig.");
        }
    }
    // The category has to be one the format knows; a free word is refused instead of being written
    // to the return.
    EXPECT_THROW(lagMvaMelding("123456789", 2026, 1, {}, "3.7.0", kLaget, {"vanlig", {}, {}}), grunn::BrakvoFeil);
}

// The last argument holds the category, the remark and the customer identification, in that order.
TEST(MvaMelding, TextsAreCutToTheFormatsLimitAndControlCharactersDropped) {
    // 4100 characters of two bytes each, so a limit counted in bytes would cut the text at half
    // the length expected below.
    std::string lang;
    for (int i = 0; i < 4100; ++i) lang += "ø";
    const auto m =
        lagMvaMelding("123456789", 2026, 1, {}, "3.7.0", kLaget, {std::nullopt, "linje 1\nlinje\x01 2\x7f", lang});
    // XML 1.0 does not allow \x01 but does allow a line break and \x7f, so only the first is
    // dropped and the text around it closes up.
    EXPECT_EQ(*m.merknad, "linje 1\nlinje 2\x7f");
    EXPECT_EQ(m.kundeIdentifikasjonsnummer->size(), 8000u);  // 4000 two-byte characters
}
