/*
 * Drives the business rules for due dates, accounts, yearly rates, write-offs, accruals, invoice
 * lines and VAT settlement with fixed inputs. The tests share no state and can run in any order;
 * what they have in common is d, which builds amounts from text. Many loop over a table of cases
 * and print the input on failure. Where an amount is split over years or months, or summed over
 * lines, the expected figures show which part carries the rounding.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "regler/Avskrivning.h"
#include "regler/Bransjer.h"
#include "regler/Fakturalinje.h"
#include "regler/Forfall.h"
#include "regler/Kontoklasser.h"
#include "regler/MvaKontoer.h"
#include "regler/Periodisering.h"
#include "regler/Satser.h"
#include "regler/Statuser.h"

using brakvo::grunn::Dato;
using brakvo::grunn::Desimal;
namespace r = brakvo::regler;

namespace {
// Amounts are given as text so that a half øre such as 33.335 arrives exactly; a double could fall
// just below it and round the other way.
Desimal d(const char* s) { return Desimal::fraTekst(s); }
}  // namespace

// Covers two step functions with separate vocabularies: nesteForfall for the invoice templates and
// beregnNesteForfall for the fixed costs.
TEST(Regler, MonthStepsClampToTheMonthEndAndCarryIntoTheYear) {
    struct Tilfelle {
        const char* fra;
        const char* frekvens;
        // Picks the function: true calls nesteForfall, false calls beregnNesteForfall.
        bool mal;
        const char* til;
    };
    // A day the target month lacks becomes that month's last day: 31 August plus six months is 28
    // February 2027. November plus two months has to carry into January of the next year.
    const Tilfelle tilfeller[] = {
        {"2026-01-31", "manedlig", true, "2026-02-28"},       {"2024-01-31", "manedlig", true, "2024-02-29"},
        {"2026-11-30", "hver_andre_mnd", true, "2027-01-30"}, {"2026-03-31", "kvartalsvis", true, "2026-06-30"},
        {"2024-02-29", "aarlig", true, "2025-02-28"},         {"2026-12-15", "manedlig", true, "2027-01-15"},
        {"2026-08-31", "halvarlig", false, "2027-02-28"},     {"2026-05-15", "arlig", false, "2027-05-15"},
        {"2026-11-30", "kvartalsvis", false, "2027-02-28"},   {"2026-01-31", "manedlig", false, "2026-02-28"},
        {"2026-05-15", "ukjent", false, "2027-05-15"},  // any other fixed-cost value is yearly
        {"2026-05-15", "aarlig", false, "2027-05-15"},  // the templates' spelling is unknown here too
    };
    for (const auto& t : tilfeller) {
        const Dato fra = Dato::fraTekst(t.fra);
        const Dato til = t.mal ? r::nesteForfall(fra, t.frekvens) : r::beregnNesteForfall(fra, t.frekvens);
        EXPECT_EQ(til.tekst(), t.til) << t.fra << " " << t.frekvens;
    }
}

// Each step starts from the previous result and not from the original day, so once February has
// cut 31 to 28, March and April stay on the 28th.
TEST(Regler, AClampedDayStaysClampedInLaterSteps) {
    Dato dato = Dato::fraTekst("2026-01-31");
    std::string steg;
    // The assignment inside the expression feeds each due date into the next round.
    for (int i = 0; i < 3; ++i) steg += (dato = r::nesteForfall(dato, "manedlig")).tekst() + " ";
    EXPECT_EQ(steg, "2026-02-28 2026-03-28 2026-04-28 ");
}

// The spelling of yearly differs between the tables: templates use "aarlig", fixed costs "arlig".
// An unknown value makes maanederMellom throw, while FrekvensVisning returns nullopt.
TEST(Regler, FrequencyTablesAndUnknownTemplateFrequency) {
    EXPECT_EQ(r::maanederMellom("hver_andre_mnd"), 2);
    EXPECT_EQ(r::fakturaFrekvensNavn("aarlig"), "Årlig");
    EXPECT_EQ(r::FrekvensVisning("halvarlig"), "Halvårlig");
    EXPECT_EQ(r::FrekvensVisning("aarlig"), std::nullopt);
    try {
        r::maanederMellom("arlig");
        // Reached only if nothing was thrown, which would otherwise let the test pass without
        // checking the message.
        FAIL() << "ventet UkjentFrekvens";
    } catch (const r::UkjentFrekvens& e) {
        EXPECT_STREQ(e.what(), "Ukjent frekvens: \"arlig\".");
    }
}

// The argument is a double, so fractions, NaN and huge values have to be refused as such.
// Converting NaN or 1e300 to int before the range check would be undefined behaviour.
TEST(Regler, PaymentDaysAreAWholeNumberFromOneToNinety) {
    for (double ok : {1.0, 14.0, 90.0}) EXPECT_TRUE(r::gyldigBetalingsfristDager(ok)) << ok;
    for (double nei : {0.0, -1.0, 91.0, 14.5, std::nan(""), 1e300})
        EXPECT_FALSE(r::gyldigBetalingsfristDager(nei)) << nei;
}

// Classes 6 and 7 share one label, and 0, the class of numbers that are no real account, reads
// "Annet" just like 9.
TEST(Regler, ClassLabels) {
    const std::pair<int, const char*> tilfeller[] = {
        {1, "Eiendeler"},     {2, "Egenkapital og gjeld"}, {3, "Salgsinntekt"}, {4, "Varekostnad"}, {5, "Lønnskostnad"},
        {6, "Driftskostnad"}, {7, "Driftskostnad"},        {8, "Finans"},       {9, "Annet"},       {0, "Annet"}};
    for (auto [klasse, navn] : tilfeller) EXPECT_EQ(r::klasseNavn(klasse), navn) << klasse;
}

// The head account is the first four digits and the class the first one: 190012 belongs to 1900,
// class 1. Numbers below 1000, negative ones included, are returned unchanged with class 0. Result
// accounts start at class 3.
TEST(Regler, ASubAccountTakesItsHeadAccountsClassAndSide) {
    struct Tilfelle {
        std::int64_t nummer, hode;
        int klasse;
        bool resultat;
    };
    const Tilfelle tilfeller[] = {
        {1500, 1500, 1, false}, {15001, 1500, 1, false}, {190012, 1900, 1, false}, {29999, 2999, 2, false},
        {30001, 3000, 3, true}, {3000, 3000, 3, true},   {88001, 8800, 8, true},   {99999, 9999, 9, true},
        {999, 999, 0, false},   {0, 0, 0, false},        {-1500, -1500, 0, false},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(r::hovedkonto(t.nummer), t.hode) << t.nummer;
        EXPECT_EQ(r::kontoklasse(t.nummer), t.klasse) << t.nummer;
        EXPECT_EQ(r::erResultatkonto(t.nummer), t.resultat) << t.nummer;
    }
    // The range is tested on the head account: 19201 counts as 1920 and is inside, 19301 as 1930
    // and is outside, though both numbers are far above 1929.
    EXPECT_TRUE(r::iKontoomraade(19201, 1900, 1929));
    EXPECT_FALSE(r::iKontoomraade(19301, 1900, 1929));
}

// Each status table is its own argument to etikettFor, and a missing key gives nullopt instead of
// echoing the key.
TEST(Regler, StatusLabels) {
    EXPECT_EQ(r::etikettFor(r::TilbudStatusVisning(), "konvertert"), "Konvertert til faktura");
    EXPECT_EQ(r::etikettFor(r::FakturaStatusVisning(), "delvis_betalt"), "Delvis betalt");
    EXPECT_EQ(r::etikettFor(r::ProsjektStatusVisning(), "pauset"), "Pauset");
    EXPECT_EQ(r::etikettFor(r::FakturaStatusVisning(), "ukjent"), std::nullopt);
}

// Guards the hand-kept section lists: a misspelt key or a list that doesn't end with the settings
// fails here.
TEST(Regler, TradesAndPresetsNameOnlyKnownSectionsAndNeverTheTemplates) {
    const std::set<std::string_view> seksjoner = {
        "dashboard",       "bokforing", "fakturering",   "tilbud",          "gjentakende_fakturaer",
        "faste_kostnader", "kjorebok",  "fradrag",       "eiendeler",       "periodisering",
        "likviditet",      "kunder",    "prosjekter",    "garantiarbeid",   "kontoplan",
        "rapporter",       "mva",       "skattemelding", "skatteberegning", "innstillinger"};
    // Shared by trades and presets; hvem names the list at fault in the failure text.
    auto sjekk = [&](std::span<const std::string_view> liste, std::string_view hvem) {
        for (auto s : liste) {
            EXPECT_TRUE(seksjoner.count(s)) << hvem << ": " << s;
            EXPECT_NE(s, "gjentakende_fakturaer") << hvem;
        }
        EXPECT_EQ(liste.back(), "innstillinger") << hvem;
    };
    // ASSERT, not EXPECT, because front() and back() below are undefined on an empty list.
    ASSERT_EQ(r::BRANSJE_INFO().size(), 10u);
    EXPECT_EQ(r::BRANSJE_INFO().front().noekkel, "konsulent");
    EXPECT_EQ(r::BRANSJE_INFO().back().noekkel, "annet");
    for (const auto& b : r::BRANSJE_INFO()) sjekk(b.synligeSeksjoner, b.noekkel);
    for (const auto& p : r::PRESETS()) sjekk(p.seksjoner, p.noekkel);
    // The sizes are fixed on purpose to the current lists, so adding a section to a preset means
    // updating its number here.
    EXPECT_EQ(r::PRESET_FRILANSER().size(), 6u);
    EXPECT_EQ(r::PRESET_STANDARD().size(), 9u);
    EXPECT_EQ(r::PRESET_KOMPLETT().size(), 17u);
    // Stops the test on a null pointer before the next line dereferences it; an unknown trade
    // gives nullptr.
    ASSERT_NE(r::finnBransje("handverker"), nullptr);
    EXPECT_EQ(r::finnBransje("handverker")->synligeSeksjoner.size(), 14u);
    EXPECT_EQ(r::finnBransje("taxi")->emoji, "🚕");
    EXPECT_EQ(r::finnBransje("snekker"), nullptr);
}

// The gjeldende functions answer for years beyond their tables, while the plain maps are read by
// key and simply lack a year such as 2023.
TEST(Regler, YearlyRatesAndTheirFallbacks) {
    EXPECT_EQ(r::gjeldendeKmSats(2030), d("3.5"));
    EXPECT_EQ(r::gjeldendeKmSats(2025), d("3.5"));
    EXPECT_EQ(r::HJEMMEKONTOR_STANDARD().at(2025), 2192);
    EXPECT_FALSE(r::HJEMMEKONTOR_STANDARD().count(2023));
    EXPECT_EQ(r::ELEKTRONISK_KOMMUNIKASJON_MAX().at(2026), 4392);
    EXPECT_EQ(r::BEVERTNING_MAX_PER_PERSON().at(2024), 537);
    EXPECT_EQ(r::gjeldendeDiettSatser(2025).dagsdiettLang, 707);
    // Both years get the same set, and its 736 differs from the 707 of 2025, so the fallback isn't
    // the 2025 set.
    for (int aar : {2023, 2030}) {
        const auto& s = r::gjeldendeDiettSatser(aar);
        EXPECT_EQ(s.medOvernatting, 1012) << aar;
        EXPECT_EQ(s.dagsdiettKort, 397) << aar;
        EXPECT_EQ(s.dagsdiettLang, 736) << aar;
    }
}

// 1000 over 3 years is 333.33 a year; two of them make 666.66, so the last year takes 333.34. A
// purchase in June still gets a full first year.
TEST(Regler, DepreciationPutsTheRemainderInTheLastYear) {
    const r::Avskrivningsgrunnlag e{d("1000"), "2024-06-15", 3};
    EXPECT_EQ(r::aarligAvskrivning(e), d("333.33"));
    const auto plan = r::planleggAvskrivninger(e, 2030);
    // The size must hold before the loop indexes the plan.
    ASSERT_EQ(plan.size(), 3u);
    const char* beloep[] = {"333.33", "333.33", "333.34"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan[i].aar, 2024 + i);
        EXPECT_EQ(plan[i].aarSidenKjop, i);
        EXPECT_EQ(plan[i].beloep, d(beloep[i]));
    }
    // Years are counted from 0 at the purchase, so with 3 years both 3 and -1 lie outside and give
    // 0.
    EXPECT_EQ(r::avskrivningForAar(e, 3), 0);
    EXPECT_EQ(r::avskrivningForAar(e, -1), 0);
    EXPECT_EQ(r::planleggAvskrivninger(e, 2025).size(), 2u);  // only up to the last year asked for
    EXPECT_TRUE(r::planleggAvskrivninger(e, 2023).empty());
}

// A lifetime of zero or less, an unreadable purchase date or an amount of 0 gives an empty plan or
// 0, not an exception.
TEST(Regler, DepreciationWithoutAPlan) {
    EXPECT_TRUE(r::planleggAvskrivninger({d("1000"), "2024-01-01", 0}, 2030).empty());
    EXPECT_EQ(r::aarligAvskrivning({d("1000"), "2024-01-01", -2}), 0);
    EXPECT_TRUE(r::planleggAvskrivninger({d("1000"), "ukjent", 3}, 2030).empty());
    EXPECT_TRUE(r::planleggAvskrivninger({d("0"), "2024-01-01", 3}, 2030).empty());  // nothing above 0
    // A remainder of the last year can be below the yearly amount: 100 over 7 years.
    const auto plan = r::planleggAvskrivninger({d("100"), "2020-01-01", 7}, 2040);
    // Six years of 14.29 make 85.74, which leaves 14.26.
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(plan[0].beloep, d("14.29"));
    EXPECT_EQ(plan[6].beloep, d("14.26"));
}

// Months are counted from 0 at the start month, which counts in full even when the start date is
// the 30th. Three months from November 2025 end in January 2026, and the last one takes the odd
// øre.
TEST(Regler, AccrualRemainderAndMonthsIntoTheNextYear) {
    const r::Periodiseringsgrunnlag p{d("1000"), 3, "2025-11-30"};
    EXPECT_EQ(r::maanedligPeriodisering(p), d("333.33"));
    EXPECT_EQ(r::periodiseringForMaaned(p, 0), d("333.33"));
    EXPECT_EQ(r::periodiseringForMaaned(p, 2), d("333.34"));
    EXPECT_EQ(r::periodiseringForMaaned(p, 3), 0);
    EXPECT_EQ(r::periodiseringForMaaned(p, -1), 0);
    const auto perioder = r::periodisering_perioder(p);
    ASSERT_EQ(perioder.size(), 3u);
    EXPECT_EQ(perioder[0].aar, 2025);
    EXPECT_EQ(perioder[0].maaned, 11);
    EXPECT_EQ(perioder[1].maaned, 12);
    EXPECT_EQ(perioder[2].aar, 2026);
    EXPECT_EQ(perioder[2].maaned, 1);
    EXPECT_EQ(r::maanedligPeriodisering({d("1000"), 0, "2025-01-01"}), 0);
    EXPECT_TRUE(r::periodisering_perioder({d("1000"), 0, "2025-01-01"}).empty());
    // Unlike the depreciation plan, which comes back empty for an unreadable date, this one
    // throws.
    EXPECT_THROW(r::periodisering_perioder({d("1000"), 2, "2025-13-01"}), brakvo::grunn::UgyldigDato);
}

// Gross is the rounded net plus the rounded VAT: 3 × 33.335 = 100.005 becomes 100.01, its VAT
// 25.0025 becomes 25, together 125.01. The negative line must mirror it exactly, so that a credit
// note cancels its invoice; rounding half up would give -100.00.
TEST(Regler, LineArithmeticRoundsEachLineHalfAwayFromZero) {
    struct Tilfelle {
        const char* antall;
        const char* pris;
        const char* rabatt;
        const char* sats;
        const char* netto;
        const char* mva;
        const char* brutto;
    };
    const Tilfelle tilfeller[] = {
        {"3", "33.335", "0", "25", "100.01", "25", "125.01"},
        {"-3", "33.335", "0", "25", "-100.01", "-25", "-125.01"},
        {"1", "200", "100", "25", "0", "0", "0"},
        {"2", "99.99", "10", "25", "179.98", "45", "224.98"},  // 199.98 − 19.998 = 179.982
        {"1", "0.05", "10", "25", "0.05", "0.01", "0.06"},     // 0.045 → 0.05; 0.0125 → 0.01
        {"1", "-0.005", "0", "0", "-0.01", "0", "-0.01"},      // a negative half øre
        {"1", "10.02", "0", "15", "10.02", "1.5", "11.52"},    // 1.503
        {"1.5", "0.01", "0", "12", "0.02", "0", "0.02"},       // 0.015 → 0.02; 0.0024 → 0
    };
    for (const auto& t : tilfeller) {
        const r::Linjegrunnlag l{d(t.antall), d(t.pris), d(t.rabatt), d(t.sats)};
        EXPECT_EQ(r::beloepEksMva(l), d(t.netto)) << t.antall << " × " << t.pris;
        EXPECT_EQ(r::mvaBeloep(l), d(t.mva)) << t.antall << " × " << t.pris;
        EXPECT_EQ(r::beloepInkMva(l), d(t.brutto)) << t.antall << " × " << t.pris;
    }
}

TEST(Regler, InvoiceTotalsAreSumsOfTheRoundedLines) {
    // Each line's VAT 0.0125 rounds to 0.01, so three lines give 0.03, not round(0.0375) = 0.04.
    const r::Linjegrunnlag linje{d("1"), d("0.05"), d("0"), d("25")};
    const r::Linjegrunnlag linjer[] = {linje, linje, linje};
    const auto s = r::fakturaSummer(linjer);
    EXPECT_EQ(s.sumEksMva, d("0.15"));
    EXPECT_EQ(s.sumMva, d("0.03"));
    EXPECT_EQ(s.totalsum, d("0.18"));
    // An empty list is valid input and sums to 0.
    const auto tom = r::fakturaSummer(std::vector<r::Linjegrunnlag>{});
    EXPECT_EQ(tom.totalsum, 0);
}

// Rates are matched by value, so 25 and 25.0 find the same account. A rate without an input
// account, 0 included, gives nullopt.
TEST(Regler, InputVatAccountPerRate) {
    const std::pair<const char*, std::optional<int>> tilfeller[] = {
        {"25", 2710},        {"25.0", 2710},          {"15", 2711},       {"12", 2712},
        {"0", std::nullopt}, {"11.11", std::nullopt}, {"6", std::nullopt}};
    for (auto [sats, konto] : tilfeller) EXPECT_EQ(r::inngaaendeMvaKonto(d(sats)), konto) << sats;
    // The two ranges meet without overlapping: 2709 is the last output account, and MVA_KONTO_TIL
    // already lies outside the input range.
    EXPECT_TRUE(r::erUtgaaendeMvaKonto(2709));
    EXPECT_FALSE(r::erUtgaaendeMvaKonto(2710));
    EXPECT_TRUE(r::erInngaaendeMvaKonto(2719));
    EXPECT_FALSE(r::erInngaaendeMvaKonto(r::MVA_KONTO_TIL));
}

// The two amounts of a KontoSum are debit and credit. Output VAT counts as credit minus debit,
// 130.5 - 10 = 120.5 for 2702, and input VAT as debit minus credit. Account 2711 nets to 0 and is
// dropped; 2740 and 1920 are in neither range.
TEST(Regler, VatSettlementKeepsOrderDropsZeroAndIgnoresOtherAccounts) {
    const r::KontoSum kontoer[] = {
        {2700, "Utgående MVA", d("0"), d("2500")},         {2740, "Oppgjørskonto MVA", d("100"), d("0")},
        {2711, "Inngående MVA middels", d("50"), d("50")}, {2710, "Inngående MVA", d("3000"), d("0")},
        {2702, "Utgående MVA lav", d("10"), d("130.5")},   {1920, "Bank", d("99"), d("0")},
    };
    const auto o = r::beregnMvaOppgjor(kontoer);
    ASSERT_EQ(o.utgaende.size(), 2u);
    EXPECT_EQ(o.utgaende[0].kontoNr, 2700);
    EXPECT_EQ(o.utgaende[1].kontoNr, 2702);
    EXPECT_EQ(o.utgaende[1].sum, d("120.5"));
    ASSERT_EQ(o.inngaende.size(), 1u);
    EXPECT_EQ(o.inngaende[0].kontoNavn, "Inngående MVA");
    EXPECT_EQ(o.sumUtgaende, d("2620.5"));
    EXPECT_EQ(o.sumInngaende, 3000);
    // 2620.5 - 3000: the result is negative when input VAT exceeds output VAT.
    EXPECT_EQ(o.aaBetale, d("-379.5"));
}
