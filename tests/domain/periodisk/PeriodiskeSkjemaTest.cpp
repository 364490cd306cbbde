// The three editors' saves and the three lists' states, as the core checks and derives them.
#include <gtest/gtest.h>

#include "data/KonfigurasjonDb.h"
#include "data/KontoDb.h"
#include "domain/periodisk/Eiendeler.h"
#include "domain/periodisk/FastKostnadBokforing.h"
#include "domain/periodisk/FasteKostnader.h"
#include "domain/periodisk/PeriodiskFixtur.h"
#include "domain/periodisk/PeriodiseringBokforing.h"
#include "domain/periodisk/Periodiseringer.h"

using brakvo::grunn::BrakvoFeil;
using brakvo::grunn::Desimal;
namespace pk = brakvo::periodisk;

namespace {

class PeriodiskeSkjema : public brakvo::test::PeriodiskFixtur {};

// Turns the outcome of a save into text that can be compared: the exception's message, or "" when
// nothing was thrown. Tables of cases can therefore use "" for "is accepted".
template <class F>
std::string feilFra(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(PeriodiskeSkjema, EachEditorRefusesWithItsMessageAndWritesNothing) {
    // The objects below are valid as they stand. Each case copies one and breaks a single field,
    // so the message can only come from that field.
    brakvo::data::Periodisering p;
    p.navn = "Forsikring";
    p.totalBeloep = Desimal::fraTekst("1200");
    p.kontoKostnad = 6300;
    p.startDato = "2026-01-01";
    brakvo::data::Eiendel e;
    e.navn = "Maskin";
    e.kjopBeloep = Desimal::fraTekst("50000");
    e.kjopDato = "2026-01-01";
    const auto k = kostnadMed("Spotify", "100", "25", "2026-01-01");

    struct Tilfelle {
        std::function<void()> lagre;
        const char* melding;
    };
    // The lambdas capture by reference and run first in the loop below, while p, e and k are still
    // in scope.
    const Tilfelle tilfeller[] = {
        {[&] {
             // Spaces alone count as no name, so the check has to look at the trimmed text.
             auto x = p;
             x.navn = "  ";
             pk::lagrePeriodisering(db(), klokke(), x);
         },
         "Navn er påkrevd."},
        {[&] {
             auto x = p;
             x.totalBeloep = 0;
             pk::lagrePeriodisering(db(), klokke(), x);
         },
         "Totalbeløp må være større enn 0."},
        {[&] {
             // Zero has a message of its own, different from the one for a number above the upper
             // limit.
             auto x = p;
             x.antallMaaneder = 0;
             pk::lagrePeriodisering(db(), klokke(), x);
         },
         "Antall måneder må være større enn 0."},
        {[&] {
             // 601 is the first value above the limit of 600.
             auto x = p;
             x.antallMaaneder = 601;
             pk::lagrePeriodisering(db(), klokke(), x);
         },
         "Antall måneder må være et helt tall fra 1 til 600."},
        {[&] {
             // Well formed but not in the calendar, so a check of the pattern alone would let it
             // through.
             auto x = p;
             x.startDato = "2026-02-30";
             pk::lagrePeriodisering(db(), klokke(), x);
         },
         "Ugyldig dato: \"2026-02-30\"."},
        {[&] {
             auto x = e;
             x.navn = "";
             pk::lagreEiendel(db(), klokke(), x);
         },
         "Navn er påkrevd."},
        {[&] {
             auto x = e;
             x.kjopBeloep = Desimal::fraTekst("-1");
             pk::lagreEiendel(db(), klokke(), x);
         },
         "Kjøpsbeløp må være større enn 0."},
        {[&] {
             auto x = e;
             x.levetidAar = 0;
             pk::lagreEiendel(db(), klokke(), x);
         },
         "Levetid må være et helt antall år (minst 1)."},
        {[&] {
             // 101 is the first value above the limit of 100 years.
             auto x = e;
             x.levetidAar = 101;
             pk::lagreEiendel(db(), klokke(), x);
         },
         "Levetid må være et helt tall fra 1 til 100."},
        {[&] {
             // A missing date is refused by the same check as an impossible one, and the message
             // quotes the empty text.
             auto x = e;
             x.kjopDato = "";
             pk::lagreEiendel(db(), klokke(), x);
         },
         "Ugyldig dato: \"\"."},
        {[&] {
             auto x = k;
             x.navn = " ";
             pk::lagreFastKostnad(db(), klokke(), x, std::nullopt);
         },
         "Navn er påkrevd."},
        {[&] {
             auto x = k;
             x.beloep = 0;
             pk::lagreFastKostnad(db(), klokke(), x, std::nullopt);
         },
         "Beløp må være større enn 0."},
        {[&] {
             // 10 is a valid number but not one of the four rates, so the check is against a list
             // and not a range.
             auto x = k;
             x.mvaSats = Desimal::fraTekst("10");
             pk::lagreFastKostnad(db(), klokke(), x, std::nullopt);
         },
         "MVA-sats må være 0, 12, 15 eller 25 %."},
        {[&] {
             auto x = k;
             x.frekvens = "ukentlig";
             pk::lagreFastKostnad(db(), klokke(), x, std::nullopt);
         },
         "Ukjent frekvens: \"ukentlig\"."},
        {[&] {
             auto x = k;
             x.nesteForfall = "";
             pk::lagreFastKostnad(db(), klokke(), x, std::nullopt);
         },
         "Ugyldig dato: \"\"."},
        {[&] {
             // One byte more than the limit, the smallest receipt that is refused.
             pk::lagreFastKostnad(db(), klokke(), k,
                                  pk::Kvitteringsendring{brakvo::db::Blob(pk::kMaksKvittering + 1), "k.pdf", ""});
         },
         "Kvitteringen er for stor (over 10 MB). Velg en mindre fil."},
    };
    // Saving a plan creates account 1740 when it is missing. With the account removed first, the
    // last check of this test shows that a refused save stops before that step too.
    slettKonto(1740);
    for (const auto& t : tilfeller) {
        EXPECT_EQ(feilFra(t.lagre), t.melding);
    }
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(antall("periodisering") + antall("eiendel") + antall("fast_kostnad"), 0);
    EXPECT_FALSE(brakvo::data::KontoDb(db()).finn(1740));
}

TEST_F(PeriodiskeSkjema, NoDateBeforeTheYearBeforeTheBooksFirstIsSavedOrCaughtUp) {
    settIDag("2026-03-15T12:00:00Z");
    // The books start in 2026, which makes 2025 the year before the first. 2024-12-31 in the cases
    // below is the last day before that year.
    db().kjor("INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Test ENK', '2026-01-01')");
    brakvo::data::Periodisering p;
    p.navn = "Forsikring";
    p.totalBeloep = Desimal::fraTekst("1200");
    p.kontoKostnad = 6300;
    p.kontoForskudd = 1740;
    p.antallMaaneder = 12;
    // An empty message means that the save is expected to succeed. The editors name the date
    // differently, "Startdato" for a plan and "Neste forfall" for a cost, but share the limit.
    const struct {
        const char* dato;
        const char* plan;
        const char* kostnad;
    } tilfeller[] = {
        {"2024-12-31", "Startdato 31.12.2024 ligger mer enn ett år før regnskapets første år (2026).",
         "Neste forfall 31.12.2024 ligger mer enn ett år før regnskapets første år (2026)."},
        {"0001-01-01", "Startdato 01.01.0001 ligger mer enn ett år før regnskapets første år (2026).",
         "Neste forfall 01.01.0001 ligger mer enn ett år før regnskapets første år (2026)."},
        {"2026-01-01", "", ""},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.dato);
        auto x = p;
        x.startDato = t.dato;
        EXPECT_EQ(feilFra([&] { pk::lagrePeriodisering(db(), klokke(), x); }), t.plan);
        EXPECT_EQ(feilFra([&] { pk::lagreFastKostnad(db(), klokke(), kostnadMed("Leie", "100", "0", t.dato), {}); }),
                  t.kostnad);
    }
    // One plan and one cost, both from the 2026-01-01 case.
    EXPECT_EQ(antall("periodisering") + antall("fast_kostnad"), 2);

    // Rows stored with such a date by another writer are said and passed over by the catch-up.
    plan("Gammel", "1200", "0001-01-01", 12);
    // The fixture's helper goes past the editor's check, so the row is stored. Taken at its word,
    // a monthly cost due since year 1 would have over 24 000 due dates to catch up.
    kostnad("Gammel", "100", "0", "0001-01-01");
    const auto planer = pk::PeriodiseringBokforing(db(), klokke()).bokforPeriodisering(2026, 3);
    const auto kostnader = pk::FastKostnadBokforing(db(), klokke()).bokforForfalteKostnader();
    // The catch-up gives the editor's own text with the row's name in front, and goes on with the
    // other rows.
    EXPECT_EQ(planer.feil,
              (std::vector<std::string>{
                  "Gammel: Startdato 01.01.0001 ligger mer enn ett år før regnskapets første år (2026)."}));
    EXPECT_EQ(kostnader.feil,
              (std::vector<std::string>{
                  "Gammel: Neste forfall 01.01.0001 ligger mer enn ett år før regnskapets første år (2026)."}));
    EXPECT_EQ(planer.antall, 3);     // the saved plan's January to March
    EXPECT_EQ(kostnader.antall, 3);  // the saved cost's 1 January, February and March
    // No voucher lies in a year before 2026, so nothing was posted for the old rows before they
    // were passed over.
    EXPECT_EQ(db().hentEn("SELECT MIN(regnskapsaar) AS aar FROM bilag")->heltall("aar"), 2026);
}

TEST_F(PeriodiskeSkjema, SavingAPlanCreatesAMissingPrepaidAccountFirst) {
    // The fixture has created 1740, so it must be removed for the save to find it missing.
    slettKonto(1740);
    brakvo::data::Periodisering p;
    p.navn = "  Forsikring 2026 ";
    p.totalBeloep = Desimal::fraTekst("1200");
    p.kontoKostnad = 6300;
    p.startDato = "2026-01-01";
    const auto id = pk::lagrePeriodisering(db(), klokke(), p);
    const auto konto = brakvo::data::KontoDb(db()).finn(1740);
    ASSERT_TRUE(konto);
    EXPECT_EQ(konto->navn, "Forskuddsbetalte kostnader");
    EXPECT_EQ(konto->klasse, 1);
    EXPECT_TRUE(konto->aktiv);
    // Spaces are cut at both ends only; the one inside the name stays.
    EXPECT_EQ(db().hentEn("SELECT navn FROM periodisering WHERE id = $1", {id})->tekst("navn"), "Forsikring 2026");
}

TEST_F(PeriodiskeSkjema, ANewAssetMakesItsSectionVisible) {
    brakvo::data::KonfigurasjonDb konfig(db(), klokke());
    // Creates the configuration that the save adds the section to and that hent() reads below.
    konfig.opprett();
    brakvo::data::Eiendel e;
    e.navn = " MacBook ";
    e.leverandor = " Apple ";
    e.kjopBeloep = Desimal::fraTekst("40000");
    e.kjopDato = "2026-01-01";
    // A method other than the linear one is not refused: the row is stored as "lineaer", as
    // checked below.
    e.avskrivningsMetode = "annen";
    pk::lagreEiendel(db(), klokke(), e);
    const auto lagret = brakvo::data::EiendelDb(db(), klokke()).alle().at(0);
    EXPECT_EQ(lagret.navn, "MacBook");
    EXPECT_EQ(lagret.leverandor, "Apple");
    EXPECT_EQ(lagret.avskrivningsMetode, "lineaer");
    const auto seksjoner = konfig.hent()->synligeSeksjoner;
    EXPECT_NE(std::find(seksjoner.begin(), seksjoner.end(), "eiendeler"), seksjoner.end());
}

TEST_F(PeriodiskeSkjema, AReceiptIsStoredAsBytesAndRemovedOnlyWhenAsked) {
    // The file name comes with a Windows path and no MIME type. Only the last part of the path is
    // stored, and the type is worked out from the .pdf ending.
    const auto id =
        pk::lagreFastKostnad(db(), klokke(), kostnadMed("Leie", "100", "0", "2026-01-01"),
                             pk::Kvitteringsendring{brakvo::db::Blob{1, 2, 3}, "C:\\mapper\\avtale.pdf", ""});
    // typeof gives SQLite's storage class for the value itself, which tells bytes from text
    // whatever type the column is declared with.
    const auto rad = db().hentEn(
        "SELECT typeof(standard_kvittering_data) AS t, standard_kvittering_filnavn AS f, "
        "standard_kvittering_mime AS m FROM fast_kostnad WHERE id = $1",
        {id});
    EXPECT_EQ(rad->tekst("t"), "blob");
    EXPECT_EQ(rad->tekst("f"), "avtale.pdf");
    EXPECT_EQ(rad->tekst("m"), "application/pdf");
    auto k = *brakvo::data::FastKostnadDb(db(), klokke()).finn(id);
    // std::nullopt means "leave the receipt alone", which is what an editor passes when only other
    // fields were changed.
    pk::lagreFastKostnad(db(), klokke(), k, std::nullopt);
    EXPECT_TRUE(brakvo::data::FastKostnadDb(db(), klokke()).finn(id)->standardKvitteringData);
    // An empty change removes the receipt. k was read while the receipt was stored, so it is the
    // argument and not the field in k that decides.
    pk::lagreFastKostnad(db(), klokke(), k, pk::Kvitteringsendring{});
    EXPECT_FALSE(brakvo::data::FastKostnadDb(db(), klokke()).finn(id)->standardKvitteringData);
}

TEST_F(PeriodiskeSkjema, ListStatesFollowTheCalendar) {
    // The fixture's today is 2026-03-15.
    plan("Ferdig", "1200", "2025-01-01", 12);   // last month Dec 2025: finished, never posted
    // Counted in calendar months: January, February and March make 3, although on 15 March not
    // even two full months have passed since 20 January.
    plan("Lopende", "1200", "2026-01-20", 12);  // 3 of 12
    plan("Av", "1200", "2026-01-01", 12, false);
    // The state follows the calendar; the bar and the count of months waiting follow the postings.
    std::map<std::string, std::tuple<pk::Plantilstand, int, int, int>> planer;
    for (const auto& v : pk::periodiseringsoversikt(db(), klokke()))
        planer[v.plan.navn] = {v.tilstand, v.forlopt, v.forfalte, v.framdrift};
    EXPECT_EQ(planer["Ferdig"], std::tuple(pk::Plantilstand::Ferdig, 12, 12, 0));
    EXPECT_EQ(planer["Lopende"], std::tuple(pk::Plantilstand::Lopende, 3, 3, 0));
    EXPECT_EQ(std::get<0>(planer["Av"]), pk::Plantilstand::Inaktiv);

    eiendel("Ny", "2026-01-01", "9000", 3);
    eiendel("Gammel", "2022-06-01", "9000", 3);
    std::map<std::string, std::tuple<pk::Eiendelstilstand, int, int>> eiendeler;
    for (const auto& v : pk::eiendelsoversikt(db(), klokke()))
        eiendeler[v.eiendel.navn] = {v.tilstand, v.aarSidenKjop, v.framdrift};
    // Bought this year gives 0 years and 0 %.
    EXPECT_EQ(eiendeler["Ny"], std::tuple(pk::Eiendelstilstand::Aktiv, 0, 0));
    // The years are the difference between the calendar years, 2026 - 2022 = 4, though June has
    // not come yet. Four years of a three-year life would be 133 %, so progress is capped at 100.
    EXPECT_EQ(eiendeler["Gammel"], std::tuple(pk::Eiendelstilstand::Ferdig, 4, 100));

    // Due today counts as due; the one due tomorrow does not.
    kostnad("Forfalt", "100", "25", "2026-03-15");
    kostnad("Senere", "100", "25", "2026-03-16");
    const auto o = pk::kostnadsoversikt(db(), klokke());
    EXPECT_EQ(o.antallForfalte, 1);
    // The sum includes VAT: 100 + 25 % = 125.
    EXPECT_EQ(o.sumForfalte, Desimal::fraTekst("125"));
}

}  // namespace
