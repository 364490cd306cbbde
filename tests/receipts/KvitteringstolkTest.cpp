// Receipt texts → fields, as one table per finder and one for the whole parse. Today is fixed at
// 2025-06-15 (UTC) so the date scores are stable.
#include <gtest/gtest.h>

#include "receipts/Beloep.h"
#include "receipts/Datofinner.h"
#include "receipts/Kvitteringstolk.h"
#include "receipts/Leverandorfinner.h"
#include "receipts/Mvafinner.h"
#include "receipts/Tegn.h"
#include "receipts/Valutafinner.h"

using namespace brakvo;
using namespace brakvo::receipts;

namespace {

const grunn::Dato kIDag{2025, 6, 15};

std::string tekstAv(const std::optional<grunn::Desimal>& d) { return d ? d->tekst() : "null"; }

}  // namespace

TEST(Kvitteringstolk, TotalFromKeywordLinesElseLargestAnywhere) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"Totalt 1 234,50\nKontant 2 000,00", "2000"},
        {"Å betale 345,00", "345"},
        {"Kaffe 35,00\nBolle 29,50", "35"},
        {"Beløp: 12 000 000,00\nKaffe 35,00", "35"},  // above 10 000 000: no value
        {"Sum 99.90 kr", "99.9"},
        {"TOTAL $ 12.50", "12.5"},
        {"Total 1,234.56", "1234.56"},
        {"Pris totalt 450 kr", "450"},
        {"kortbet. 120,00", "120"},
        {"ingen tall her", "null"},
        {"", "null"},
        // Mended: a currency word before a grouped amount took only its first group ("kr 1") or
        // stopped at the thousands point ("NOK 1.234").
        {"Totalt kr 1 234,50", "1234.5"},
        {"Totalt NOK 1.234,50", "1234.5"},
        {"Totalt kr 1\xC2\xA0"
         "234,50",
         "1234.5"},                             // no-break space between thousands, as in PDFs
        {"Totalt kr 1\u2009234,50", "1234.5"},  // a thin space: the blanks are those the core trims
        // Mended: a thousands group split across a line break joined two figures ("2" + "149,00").
        {"Kaffe 2\n149,00", "149"},
        // Mended: a date on a "Betalt" line was read as the amount 5.05.
        {"Totalt 3,50\nBetalt 05.05.2025", "3.5"},
        {"Sum 3,50\nBetalt 2025-05-05 12:30", "3.5"},
        // Mended: "349,-" was no amount at all, "12,5 kr" read as 125.
        {"Hammer 349,-\nTotalt 349,-", "349"},
        {"Totalt 12,5 kr\nKvittering 2", "12.5"},
    };
    for (auto [tekst, ventet] : tilfeller) EXPECT_EQ(tekstAv(finnTotalbeloep(foldet(tekst))), ventet) << tekst;
}

TEST(Kvitteringstolk, AmountTokenValues) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"1 234,50", "1234.5"},
        {"1.234,50", "1234.5"},
        {"1,234.50", "1234.5"},
        {"kr 300", "300"},
        {"1.234 kr", "1234"},
        {"0,00", "null"},
        {"€ 9.99", "9.99"},
        // Mended: the Norwegian whole-krone form, and one decimal before the currency word.
        {"349,-", "349"},
        {"kr 1.499,-", "1499"},
        {"12,5 kr", "12.5"},
        {"kr 7.5", "7.5"},
    };
    for (auto [tekst, ventet] : tilfeller) EXPECT_EQ(tekstAv(beloepVerdi(tekst)), ventet) << tekst;
}

TEST(Kvitteringstolk, Currency) {
    struct Tilfelle {
        const char* tekst;
        const char* kode;
        const char* funnetSom;
    };
    const Tilfelle tilfeller[] = {
        {"Total EUR 12.50", "EUR", "EUR"},
        {"RMB 88.00", "CNY", "RMB"},
        {"paid in usd 5.00, EUR later", "USD", "usd"},
        {"Total: $ 4.99", "USD", "$"},
        {"4.99$", "USD", "$"},
        {"Sum 12,00 \xE2\x82\xAC", "EUR", "\xE2\x82\xAC"},
        {"Betalt i euro", "EUR", "\xE2\x82\xAC"},
        {"\xC2\xA3"
         "3.20",
         "GBP", "\xC2\xA3"},
        {"\xC2\xA5"
         " 690",
         "JPY", "\xC2\xA5"},
        {"Totalt kr 120,00", "", ""},
        {"Europris 120,00", "", ""},  // "eur" inside a word is no code
    };
    for (const auto& t : tilfeller) {
        const auto v = finnValuta(t.tekst, foldet(t.tekst));
        EXPECT_EQ(v ? v->kode : "", t.kode) << t.tekst;
        EXPECT_EQ(v ? v->funnetSom : "", t.funnetSom) << t.tekst;
    }
}

TEST(Kvitteringstolk, DateScoredByTheWordsBeforeItOnItsLine) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"Dato: 03.02.2025\nForfall: 17.02.2025", "2025-02-03"},
        {"Betalt 05.05.2025 Dato 01.05.2025", "2025-05-01"},
        {"31.02.2025", "null"},
        {"15.06.78", "null"},
        {"01.03.2025 og 02.03.2025", "2025-03-02"},  // equal scores: the later date
        {"Kjøpt 5. mars 2025", "2025-03-05"},
        {"Invoice date: Mar 7, 2025", "2025-03-07"},
        {"2025-1-9", "2025-01-09"},
        {"12/4-25", "2025-04-12"},
        {"9.3.25", "2025-03-09"},
        {"01.01.2014", "null"},                            // more than ten years back
        {"01.01.2027", "null"},                            // after next year
        {"Forfall 01.07.2025\n10.06.2025", "2025-06-10"},  // due and in the future: 1−10−1 against 1+2
    };
    for (auto [tekst, ventet] : tilfeller) EXPECT_EQ(finnDato(foldet(tekst), kIDag).value_or("null"), ventet) << tekst;
}

TEST(Kvitteringstolk, Vendor) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"Rema 1000 AS | Org.nr 123\nTotalt 100,00", "Rema 1000 AS"},
        {"Kiosken \xE2\x80\xA2 Storgata 1\nSum 20,00", "Kiosken"},
        {"\xE2\x80\xA2 Kiosken\n", "null"},
        {"KVITTERING\nwww.butikk.no\n12345\nBakeriet på hjørnet\n", "Bakeriet på hjørnet"},
        {"Kvittering\nNorsk Bok AS, Storgata 2", "Norsk Bok AS"},
        {"** Kaffebrenneriet **", "Kaffebrenneriet"},
        {"Acme Ltd. London\nTotal 5.00", "Acme Ltd"},  // cut after the form, the point stripped as a trailing sign
        {"ab\n12 Hovedgata\npost@firma.no", "null"},
    };
    for (auto [tekst, ventet] : tilfeller) EXPECT_EQ(finnLeverandor(tekst).value_or("null"), ventet) << tekst;
}

TEST(Kvitteringstolk, VendorKey) {
    EXPECT_EQ(leverandorNokkel("Rema 1000 AS"), "rema1000as");
    EXPECT_EQ(leverandorNokkel("REMA-1000 A/S"), "rema1000as");
    EXPECT_EQ(leverandorNokkel("Bakeriet På Hjørnet"), "bakerietpåhjørnet");
    EXPECT_EQ(leverandorNokkel("Abcdefghij Klmnopqrst Uvwxyzæøå 12345 Ekstra"), "abcdefghijklmnopqrstuvwxyzæøå1");
    EXPECT_EQ(leverandorNokkel("--"), "");
}

TEST(Kvitteringstolk, Vat) {
    struct Tilfelle {
        const char* tekst;
        const char* total;
        const char* beloep;
        int prosent;
    };
    constexpr int ingen = -1;
    const Tilfelle tilfeller[] = {
        {"MVA 25 %: 250,00", "1250", "250", 25},
        {"herav 25% mva 250,00", "1250", "250", 25},
        {"MVA: 200,00", "1000", "200", 25},
        {"Moms: 107,14", "1000", "107.14", 12},
        {"MVA: 50,00", "1000", "50", ingen},           // 5.3 %: no rate lies within 1.5 points
        {"MVA: 50,00", nullptr, nullptr, 0},           // without a total this form is passed over
        {"herav 10% mva 50,00", "1000", "50", ingen},  // 10 % refused; the next form reads the amount
        {"VAT 10%: 5.00", "55", "5", 10},
        {"MVA 25%: kr 1 250,00", "6250", "1250", 25},
        {"Ingen avgift", "100", nullptr, 0},
        // Mended: a VAT amount that is not below the total is no VAT amount (the line carried the
        // total or the basis); it gave a net amount of 0 or below.
        {"MVA: 200,00", "200", nullptr, 0},
        {"MVA 25%: 1 000,00", "1000", nullptr, 0},
        {"MVA 25%: 1 250,00\nVAT 25%: 250,00", "1250", "250", 25},
        // Mended: a VAT table's line gives the base first; the amount that is the total's share at
        // the rate is the VAT, wherever it stands on the line, and without one the first stands
        // when it could be the share of one rate among several.
        {"MVA 25% 1 000,00 250,00", "1250", "250", 25},
        {"Mva 15%  869,57  130,43", "1000", "130.43", 15},
        {"MVA 25% 250,00 1 000,00", "1250", "250", 25},
        {"MVA 25% 100,00 90,00", "1250", "100", 25},
        // Mended: a line holding only the base gives no VAT rather than a wrong one (only its own
        // line counts); a whole-krone VAT is read.
        {"MVA 25% 1 000,00\n250,00", "1250", nullptr, 0},
        {"Totalt 1 250,00\nMVA 25% 1 000,00", "1250", nullptr, 0},
        {"MVA 25% 250,-", "1250", "250", 25},
        {"MVA 25% 1 250,- 250,-", "1250", "250", 25},
    };
    for (const auto& t : tilfeller) {
        const std::optional<grunn::Desimal> total =
            t.total ? std::optional(grunn::Desimal::fraTekst(t.total)) : std::nullopt;
        const auto m = finnMva(foldet(t.tekst), total);
        ASSERT_EQ(m.has_value(), t.beloep != nullptr) << t.tekst;
        if (!m) continue;
        EXPECT_EQ(m->beloep.tekst(), t.beloep) << t.tekst;
        EXPECT_EQ(m->prosent.value_or(ingen), t.prosent) << t.tekst;
    }
}

TEST(Kvitteringstolk, WholeParse) {
    const auto t = tolkKvitteringTekst(
        "Rema 1000 AS | Org.nr 123\nDato: 03.06.2025\nVarer 100,00\nMVA 25 %: 25,00\nTotalt kr 125,00\n", kIDag);
    EXPECT_EQ(tekstAv(t.beloep), "125");
    EXPECT_EQ(tekstAv(t.nettoBeloep), "100");
    ASSERT_TRUE(t.mva);
    EXPECT_EQ(t.mva->beloep.tekst(), "25");
    EXPECT_EQ(t.dato.value_or(""), "2025-06-03");
    EXPECT_EQ(t.leverandor.value_or(""), "Rema 1000 AS");
    EXPECT_EQ(t.konfidens, 100);
    EXPECT_EQ(t.kontoForslag.kontoNummer, 6890);
    EXPECT_FALSE(t.forelaagteKonto);

    const auto tom = tolkKvitteringTekst("", kIDag);
    EXPECT_FALSE(tom.beloep || tom.dato || tom.leverandor || tom.mva || tom.valuta || tom.forelaagteKonto);
    EXPECT_EQ(tom.kontoForslag.kontoNummer, 6890);
    EXPECT_EQ(tom.kontoForslag.grunn, "Ingen treff — velg konto manuelt");
    EXPECT_EQ(tom.konfidens, 0);

    // A foreign total goes into valuta and no VAT is sought; the 40 still count.
    const auto eur = tolkKvitteringTekst("Total EUR 12.50\nVAT 25%: 2.50", kIDag);
    ASSERT_TRUE(eur.valuta);
    EXPECT_EQ(eur.valuta->kode, "EUR");
    EXPECT_EQ(eur.valuta->beloep.tekst(), "12.5");
    EXPECT_FALSE(eur.beloep || eur.mva);
    EXPECT_EQ(eur.konfidens, 40 + 20);  // "Total EUR 12.50" is also taken for the vendor line
}

TEST(Kvitteringstolk, LearnedAccountWinsWithFullConfidence) {
    const auto t = tolkKvitteringTekst("Kiosken\nSum 20,00", kIDag, [](const std::string& navn) {
        return navn == "Kiosken" ? std::optional<std::int64_t>(6540) : std::nullopt;
    });
    EXPECT_EQ(t.kontoForslag.kontoNummer, 6540);
    EXPECT_EQ(t.kontoForslag.grunn, "Brukt for Kiosken tidligere");
    EXPECT_EQ(t.kontoForslag.konfidens, 100);
    EXPECT_EQ(t.forelaagteKonto.value_or(0), 6540);
}
