// The invoice editor's rules in the core: live sums and validity, the payment days it opens with,
// the hours import, and the save as one transaction with its booking and the billed hours.
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "data/FakturaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/ProsjektDb.h"
#include "data/TimeregistreringDb.h"
#include "domain/faktura/FakturaBokforing.h"
#include "domain/faktura/FakturaRedigering.h"
#include "domain/mva/MvaEksport.h"
#include "support/BokforingFixtur.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
using grunn::Desimal;
namespace {

using faktura::Utkastlinje;

// Keeps an empty field apart from a typed zero: nullptr becomes nullopt, while "0" becomes a
// Desimal of 0. The rules treat the two differently, since an empty quantity counts as 1.
std::optional<Desimal> d(const char* t) { return t ? std::optional(Desimal::fraTekst(t)) : std::nullopt; }

// description, quantity, price, VAT rate, discount; nullptr stands for an empty field.
Utkastlinje linje(const char* beskrivelse, const char* antall, const char* pris, const char* sats = "25",
                  const char* rabatt = nullptr) {
    // The unit and the carried hours are not set here, so a test that needs them assigns them
    // afterwards. The VAT rate is not optional, and sats must therefore never be nullptr.
    Utkastlinje l;
    l.beskrivelse = beskrivelse;
    l.antall = d(antall);
    l.prisPerEnhet = d(pris);
    l.mvaSats = Desimal::fraTekst(sats);
    l.rabattProsent = d(rabatt);
    return l;
}

// ---- live sums and validity ----

struct SumTilfelle {
    // Becomes part of the googletest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* navn;
    std::vector<Utkastlinje> linjer;
    bool reverseCharge;
    // One entry for each draft line, unfinished ones included, in the same order as linjer.
    std::vector<const char*> linjesummer;
    // The sums are compared as text, so they must be written the way tekst() gives them: "22.5"
    // and not "22.50".
    const char* sumEksMva;
    const char* sumMva;
    const char* totalsum;
    bool gyldig;  // with a customer chosen
};

class LiveSummer : public ::testing::TestWithParam<SumTilfelle> {};

TEST_P(LiveSummer, SomFakturaenVilBaere) {
    const auto& t = GetParam();
    // beregn gets no database, so 7 only stands for some chosen customer; the number itself is
    // never looked up.
    const auto s = faktura::beregn(7, t.linjer, t.reverseCharge);
    // Builds strings from the literals, so that the comparison below is by content and not by
    // pointer.
    std::vector<std::string> ventet(t.linjesummer.begin(), t.linjesummer.end()), faktisk;
    for (const auto& sum : s.linjesummer) faktisk.push_back(sum.tekst());
    EXPECT_EQ(faktisk, ventet);
    EXPECT_EQ(s.totalt.sumEksMva.tekst(), t.sumEksMva);
    EXPECT_EQ(s.totalt.sumMva.tekst(), t.sumMva);
    EXPECT_EQ(s.totalt.totalsum.tekst(), t.totalsum);
    EXPECT_EQ(s.gyldig, t.gyldig);
    // The same lines without a customer must be invalid in every row, also in those that are valid
    // above.
    EXPECT_FALSE(faktura::beregn(std::nullopt, t.linjer, t.reverseCharge).gyldig) << "uten kunde";
}

// Line sums stay unrounded while the totals round per line. In the second row 3 × 33.333 less 10 %
// is 89.9991, which rounds to 90.00, and 0.005 rounds to 0.01, so the net sum is 90.01. Rounding
// only the sum 90.0041 would give 90.00. An invoice is valid when at least one line has a
// description and a price above zero; a discount line alone does not make it so, but it is
// subtracted beside a valid line.
const SumTilfelle kSummer[] = {
    {"TomtAntallTellerEn", {linje("Arbeid", nullptr, "1000")}, false, {"1000"}, "1000", "250", "1250", true},
    {"LinjesumUavrundetTotalerPerLinjeTilOere",
     {linje("Arbeid", "3", "33.333", "25", "10"), linje("Deler", "1", "0.005", "15")},
     false,
     {"89.9991", "0.005"},
     "90.01",
     "22.5",
     "112.51",
     true},
    {"OmvendtAvgiftspliktGirNullMva",
     {linje("Arbeid", "2", "500", "25"), linje("Materialer", "1", "100", "12")},
     true,
     {"1000", "100"},
     "1100",
     "0",
     "1100",
     true},
    {"UferdigeLinjerTellerMed",
     {linje("", nullptr, nullptr), linje("", "2", "100", "25")},
     false,
     {"0", "200"},
     "200",
     "50",
     "250",
     false},
    {"PrisNullErIkkeGyldig", {linje("Arbeid", "1", "0")}, false, {"0"}, "0", "0", "0", false},
    {"BlankBeskrivelseErIkkeGyldig", {linje("   ", "1", "100", "0")}, false, {"100"}, "100", "0", "100", false},
    {"BareRabattlinjeErIkkeGyldig", {linje("Avslag", "1", "-50", "0")}, false, {"-50"}, "-50", "0", "-50", false},
    {"RabattlinjeTrekkesFraOgFakturaenErGyldig",
     {linje("Arbeid", "1", "1000", "25"), linje("Rabatt", "1", "-200", "25")},
     false,
     {"1000", "-200"},
     "800",
     "200",
     "1000",
     true},
};
// Names each run after its row, so a failure shows the case and not just an index.
INSTANTIATE_TEST_SUITE_P(Fakturaredigering, LiveSummer, ::testing::ValuesIn(kSummer),
                         [](const auto& info) { return std::string(info.param.navn); });

// ---- payment days of an edited invoice ----

TEST(Betalingsfrist, RedigertFakturaRegnerDagerTilForfallEllers14) {
    // The days between the dates are used only when the due date is the later one. The same day,
    // an earlier day or an empty due date all fall back to 14. The rows giving 30 and 10 prove the
    // count, as 14 alone could also come from the fallback.
    struct {
        const char* fakturadato;
        const char* forfallsdato;
        int dager;
    } const tilfeller[] = {
        {"2026-03-01", "2026-03-31", 30}, {"2026-03-20", "2026-04-03", 14},  // across the change to summer time
        {"2025-12-30", "2026-01-09", 10}, {"2026-03-10", "2026-03-10", 14},
        {"2026-03-10", "2026-03-01", 14}, {"2026-03-10", "", 14},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(faktura::betalingsfristForRedigert({t.fakturadato, t.forfallsdato}), t.dager)
            << t.fakturadato << " → " << t.forfallsdato;
}

// ---- against the books ----

class FakturaRedigering : public BokforingFixtur {
protected:
    // Runs for each test once the base class has been constructed, so kunde() can already be
    // called. It also means that every test here starts with exactly one customer.
    std::int64_t kundeId = kunde("Byggmester Hansen AS");

    // Returns the id of the new entry. Tests keep these ids to check which entries end up billed,
    // and by which line.
    std::int64_t time(std::int64_t prosjektId, const char* dato, const char* timer, const char* pris,
                      const char* beskrivelse, bool fakturafri = false) {
        data::Timeregistrering t;
        t.prosjektId = prosjektId;
        t.dato = dato;
        t.timer = Desimal::fraTekst(timer);
        t.timeprisKr = Desimal::fraTekst(pris);
        t.beskrivelse = beskrivelse;
        t.fakturafri = fakturafri;
        return data::TimeregistreringDb(db()).opprett(t, klokke());
    }

    // An entry counts as billed once it points to an invoice line. Sorting by id gives the order
    // of creation, which the expected lists rely on.
    std::vector<std::int64_t> fakturerte() {
        std::vector<std::int64_t> ut;
        for (const auto& r :
             db().hent("SELECT id FROM timeregistrering WHERE faktura_linje_id IS NOT NULL ORDER BY id"))
            ut.push_back(r.heltall("id"));
        return ut;
    }

    // A complete, valid save for the fixture's customer, apart from the lines the test supplies.
    // Ten days from 15 March make the due date 25 March. Without fakturaId it creates a new
    // invoice, and without prosjektId no hours are marked; tests set those two afterwards.
    faktura::Lagring ny(std::vector<Utkastlinje> linjer, bool bokfor = false) {
        faktura::Lagring l;
        l.kundeId = kundeId;
        l.fakturadato = "2026-03-15";
        l.betalingsfristDager = 10;
        l.deresReferanse = "PO-77";
        l.notat = "Takk for oppdraget";
        l.linjer = std::move(linjer);
        l.bokfor = bokfor;
        return l;
    }

    // Puts back the account that slettKonto(1500) removed, so that a booking which failed for lack
    // of it can be tried again.
    void gjenopprettKundefordring() {
        db().kjor(
            "INSERT INTO konto (nummer, navn, klasse, mva_kode, aktiv) VALUES (1500, 'Kundefordringer', 1, 0, 1)");
    }
};

TEST_F(FakturaRedigering, AapningGirInnstillingenesFristNesteNummerOgAktiveProsjekter) {
    data::KonfigurasjonDb konfig(db(), klokke());
    // The settings row has to exist before oppdater can change it, hence the two steps.
    const auto id = konfig.opprett();
    data::KonfigurasjonEndring e;
    e.standardBetalingsfristDager = 21;
    e.fakturanummerStart = 5001;
    konfig.oppdater(id, e);
    data::ProsjektDb prosjekter(db(), klokke());
    data::Prosjekter p;
    // The same object is inserted three times with changed fields. "Tak" goes in before "Bad" but
    // is expected after it, which shows the sorting by name. "Garasje" gets the status "ferdig"
    // and must be left out.
    p.navn = "Tak";
    prosjekter.opprett(p);
    p.navn = "Bad";
    prosjekter.opprett(p);
    p.navn = "Garasje";
    p.status = "ferdig";
    prosjekter.opprett(p);

    const auto a = faktura::aapne(db(), klokke());
    EXPECT_EQ(a.betalingsfristDager, 21);
    EXPECT_EQ(a.nesteFakturanummer, 5001);
    EXPECT_EQ(a.iDag, "2026-03-15");
    ASSERT_EQ(a.kunder.size(), 1u);
    ASSERT_EQ(a.prosjekter.size(), 2u);
    EXPECT_EQ(a.prosjekter[0].navn, "Bad");
    EXPECT_EQ(a.prosjekter[1].navn, "Tak");

    // With the dates of an existing invoice the period comes from those dates and not from the
    // settings. Equal dates give 14 here, although the settings say 21.
    EXPECT_EQ(faktura::aapne(db(), klokke(), faktura::Datoer{"2026-03-01", "2026-03-01"}).betalingsfristDager, 14);
}

TEST_F(FakturaRedigering, UtenInnstillingerStarterNyFakturaMed14Dager) {
    // No settings row is created in this test, so both values are the built-in defaults.
    EXPECT_EQ(faktura::aapne(db(), klokke()).betalingsfristDager, 14);
    EXPECT_EQ(faktura::aapne(db(), klokke()).nesteFakturanummer, 1001);
}

// Five lines go in and two come out. The empty line, the one priced at 0 and the one with a blank
// description are dropped. In "Arbeid" the empty quantity is stored as 1 and the empty discount as
// 0, the same values the live sums used.
TEST_F(FakturaRedigering, KladdLagresMedBareGyldigeLinjerOgTommeFelterSomDeTalte) {
    auto rabattert = linje("Service", "2", "300", "12", "10");
    rabattert.enhet = "t";
    const auto lagret = faktura::lagre(db(), klokke(),
                                       ny({linje("", nullptr, nullptr), linje("Arbeid", nullptr, "1000"),
                                           linje("Gratis", "1", "0"), linje("  ", "1", "200"), rabattert}));

    EXPECT_EQ(lagret.nummer, 1001);
    // A draft has no voucher number, and the voucher table is checked at the end to be empty as
    // well.
    EXPECT_EQ(lagret.bilagsnummer, std::nullopt);
    const auto f = hentFaktura(lagret.fakturaId);
    EXPECT_EQ(f.status, "kladd");
    EXPECT_EQ(f.kundeId, kundeId);
    EXPECT_EQ(f.fakturadato, "2026-03-15");
    // 15 March plus the 10 payment days.
    EXPECT_EQ(f.forfallsdato, "2026-03-25");
    EXPECT_EQ(f.deresReferanse, "PO-77");
    EXPECT_EQ(f.notat, "Takk for oppdraget");
    EXPECT_EQ(f.vaarReferanse, "");
    EXPECT_EQ(f.kid, "");
    EXPECT_EQ(f.internNotat, "");
    EXPECT_FALSE(f.sendtTidspunkt);

    const auto linjer = data::FakturaDb(db(), klokke()).linjer(lagret.fakturaId);
    // Stops the test before the lines are indexed if the count is wrong.
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].beskrivelse, "Arbeid");
    EXPECT_EQ(linjer[0].antall, Desimal(1));
    EXPECT_EQ(linjer[0].enhet, "stk");
    EXPECT_EQ(linjer[0].rabattProsent, Desimal(0));
    EXPECT_EQ(linjer[1].beskrivelse, "Service");
    EXPECT_EQ(linjer[1].enhet, "t");
    EXPECT_EQ(linjer[1].mvaSats, Desimal(12));
    EXPECT_EQ(linjer[1].rabattProsent, Desimal(10));
    EXPECT_EQ(antall("bilag"), 0);
}

// Runs the same lines through the live sums and through save with booking. 2 × 1000 less 200 is
// 1800, and 25 % VAT adds 450, which gives 2250. The negative line must survive the save, or the
// customer would owe more than the editor showed.
TEST_F(FakturaRedigering, RabattlinjeLagresOgBokforesSomEditorenViste) {
    const std::vector<Utkastlinje> linjer{linje("Arbeid", "2", "1000", "25"), linje("Rabatt", "1", "-200", "25")};
    const auto vist = faktura::beregn(kundeId, linjer, false).totalt;
    const auto lagret = faktura::lagre(db(), klokke(), ny(linjer, true));

    const auto lagredeLinjer = data::FakturaDb(db(), klokke()).linjer(lagret.fakturaId);
    ASSERT_EQ(lagredeLinjer.size(), 2u);
    EXPECT_EQ(lagredeLinjer[1].beskrivelse, "Rabatt");
    EXPECT_EQ(lagredeLinjer[1].prisPerEnhet, Desimal(-200));
    EXPECT_EQ(vist.totalsum, Desimal(2250));
    ASSERT_TRUE(lagret.bilagsnummer);
    EXPECT_EQ(posteringer(*lagret.bilagsnummer)[0].debet, vist.totalsum.tekst()) << "receivable equals the shown total";
}

// Zero days is accepted and puts the due date on the invoice date, although the error text for
// other values speaks of 1 to 90.
TEST_F(FakturaRedigering, TomBetalingsfristGirForfallSammeDag) {
    auto l = ny({linje("Arbeid", "1", "100")});
    l.betalingsfristDager = 0;
    EXPECT_EQ(hentFaktura(faktura::lagre(db(), klokke(), l).fakturaId).forfallsdato, "2026-03-15");
}

// The line is typed with 25 %, but the flag wins: it is stored with 0 %. The posting list is
// compared as a whole, so 8000 against accounts 1500 and 3200 must be all there is, with no VAT
// posting.
TEST_F(FakturaRedigering, OmvendtAvgiftspliktLagrerNullMvaOgBokforerUtenMvaLinje) {
    auto l = ny({linje("Betongarbeid", "10", "800", "25")}, true);
    l.reverseCharge = true;
    const auto lagret = faktura::lagre(db(), klokke(), l);
    EXPECT_TRUE(hentFaktura(lagret.fakturaId).reverseCharge);
    EXPECT_EQ(data::FakturaDb(db(), klokke()).linjer(lagret.fakturaId)[0].mvaSats, Desimal(0));
    ASSERT_TRUE(lagret.bilagsnummer);
    EXPECT_EQ(posteringer(*lagret.bilagsnummer),
              (std::vector<Postering>{{1500, "8000", "0", "Byggmester Hansen AS"},
                                      {3200, "0", "8000", "Byggmester Hansen AS", 5}}));
}

TEST_F(FakturaRedigering, UgyldigFakturaAvvisesForNoeSkrives) {
    auto utenKunde = ny({linje("Arbeid", "1", "100")}, true);
    utenKunde.kundeId = std::nullopt;
    // Three ways to be invalid: a good line without a customer, a customer with only unusable
    // lines (price 0, blank description), and no lines at all.
    for (const auto& l : {utenKunde, ny({linje("Arbeid", "1", "0"), linje("", "1", "500")}, true), ny({})})
        forventFeil<grunn::BrakvoFeil>([&] { faktura::lagre(db(), klokke(), l); },
                                       "Velg kunde og legg til minst én gyldig linje.", "ugyldig_faktura");
    // Looks in the table as well, since an error alone does not show that nothing was written.
    EXPECT_EQ(antall("faktura"), 0);
}

TEST_F(FakturaRedigering, LagreOgBokforBokforerOgMarkererImporterteTimer) {
    const auto p = prosjekt("Bad Storgata");
    const auto a = time(p, "2026-03-02", "2", "500", "Riving");
    const auto b = time(p, "2026-03-03", "3", "500", "Flis");
    time(p, "2026-03-04", "1", "500", "Senere");
    // The import gives one line per day here, in date order, so the last line holds the hours of 4
    // March. Removing it leaves that entry unbilled.
    auto import = faktura::timeimport(db(), p);
    import.linjer.pop_back();  // the owner keeps the last day's hours for a later invoice

    auto l = ny(import.linjer, true);
    // The hours are marked only when the invoice has the project they belong to.
    l.prosjektId = p;
    const auto lagret = faktura::lagre(db(), klokke(), l);

    ASSERT_TRUE(lagret.bilagsnummer);
    EXPECT_EQ(*lagret.bilagsnummer, "1-2026");
    const auto f = hentFaktura(lagret.fakturaId);
    EXPECT_EQ(f.status, "sendt");
    EXPECT_EQ(f.bilagsnummer, lagret.bilagsnummer);
    EXPECT_EQ(f.prosjektId, p);
    EXPECT_EQ(fakturerte(), (std::vector<std::int64_t>{a, b}));
    // Each entry is carried by the saved line it was summed into.
    const auto linjer = data::FakturaDb(db(), klokke()).linjer(lagret.fakturaId);
    ASSERT_EQ(linjer.size(), 2u);
    // Looks up the invoice line an entry points to. fakturerte() only tells that an entry is
    // billed, not by which line.
    const auto linjeAv = [&](std::int64_t id) {
        return db().hentEn("SELECT faktura_linje_id AS l FROM timeregistrering WHERE id = $1", {id})->heltall("l");
    };
    EXPECT_EQ(linjeAv(a), linjer[0].id);
    EXPECT_EQ(linjeAv(b), linjer[1].id);
}

// Hours follow the ids a line carries, not its text or price. The first line is renamed and
// repriced and still bills a and a2. An entry stays unbilled when its line is removed, as for b,
// or dropped on save, as for c.
TEST_F(FakturaRedigering, EnImportertLinjeMerkerSineTimerOgsaaNaarTekstOgPrisErEndret) {
    const auto p = prosjekt("Bad Storgata");
    const auto a = time(p, "2026-03-02", "2", "500", "Riving");
    const auto a2 = time(p, "2026-03-02", "1", "500", "Riving");
    const auto b = time(p, "2026-03-03", "3", "500", "Flis");
    const auto c = time(p, "2026-03-04", "1", "700", "");
    const auto d = time(p, "2026-03-05", "1", "700", "");
    const auto fremmed = time(prosjekt("Annet"), "2026-03-02", "5", "500", "Maling");
    auto linjer = faktura::timeimport(db(), p).linjer;  // {a, a2}, b, c, d
    // The edits below go by index, so the grouping has to be confirmed first: a and a2 share date
    // and rate and form one line, the other three stand alone.
    ASSERT_EQ(linjer.size(), 4u);
    ASSERT_EQ(linjer[0].timeIder, (std::vector<std::int64_t>{a, a2}));
    linjer[0].beskrivelse = "Riving av gammelt bad";  // renamed
    linjer[0].prisPerEnhet = Desimal(550);            // and repriced: still the same hours
    // Moves the later lines up one place: from here index 1 is c's line and index 2 is d's.
    linjer.erase(linjer.begin() + 1);                 // b's line removed by the owner
    linjer[1].prisPerEnhet = std::nullopt;            // c's line emptied, so dropped on save
    // An id the page made up, and one of another project, are never marked.
    linjer[2].timeIder.push_back(fremmed);
    linjer[2].timeIder.push_back(987654);
    linjer.push_back(linje("Materialer", "1", "100"));

    auto l = ny(linjer);
    l.prosjektId = p;
    faktura::lagre(db(), klokke(), l);
    EXPECT_EQ(fakturerte(), (std::vector<std::int64_t>{a, a2, d}));

    // Without a project no entry became a line of it.
    auto utenProsjekt = ny(faktura::timeimport(db(), p).linjer);
    // The import offers b and c, still unbilled. The invoice is saved with their lines, but
    // without a project the list of billed entries must not change.
    faktura::lagre(db(), klokke(), utenProsjekt);
    EXPECT_EQ(fakturerte(), (std::vector<std::int64_t>{a, a2, d}));
    // Billed entries are not billed again by a second invoice that still carries them.
    auto igjen = ny(faktura::timeimport(db(), p).linjer);
    // Carries a and a2 into an invoice once more, together with fresh lines for b and c. The save
    // must go through and add b and c to the billed entries.
    igjen.linjer.push_back(linjer[0]);
    igjen.prosjektId = p;
    faktura::lagre(db(), klokke(), igjen);
    EXPECT_EQ(fakturerte(), (std::vector<std::int64_t>{a, a2, b, c, d}));
}

TEST_F(FakturaRedigering, ImporterteTimerHosMvaRegistrertBokforesMedUtgaaendeMvaPaa25ProsentLinjen) {
    // Registers the firm for VAT before anything is imported, because the import chooses the rate
    // of its lines from this. Without the row the rate is 0.
    db().kjor(
        "INSERT INTO firma (navn, organisasjonsnummer, mva_registrert, regnskapsaar_start) "
        "VALUES ('Snekker Hansen', '912345678', 1, '2026-01-01')");
    const auto p = prosjekt("Hytte Lia");
    time(p, "2026-03-02", "8", "650", "Bindingsverk");
    time(p, "2026-03-03", "7.5", "650", "Kledning");
    const auto import = faktura::timeimport(db(), p);
    for (const auto& l : import.linjer) EXPECT_EQ(l.mvaSats, Desimal(25));
    // 8 and 7.5 hours at 650 make 5200 + 4875 = 10075. The thousands separator is a no-break
    // space, so an ordinary space in the expected text would not match.
    EXPECT_EQ(import.totalTekst, "Totalt 15,5 t — verdi 10\u00A0075 kr");
    EXPECT_EQ(faktura::aapne(db(), klokke()).standardMvaSats, Desimal(25));

    auto l = ny(import.linjer, true);
    l.prosjektId = p;
    const auto lagret = faktura::lagre(db(), klokke(), l);
    ASSERT_TRUE(lagret.bilagsnummer);
    // 25 % of 10075 is 2518.75, and the receivable is the two together, 12593.75. Sale and VAT go
    // to separate accounts, and the debit equals the sum of the credits.
    EXPECT_EQ(posteringer(*lagret.bilagsnummer),
              (std::vector<Postering>{{1500, "12593.75", "0", "Byggmester Hansen AS"},
                                      {3000, "0", "10075", "Byggmester Hansen AS", 3},
                                      {2700, "0", "2518.75", "MVA 25%"}}));

    // The invoice is dated 15 March 2026 and belongs to the second period of that year, so the
    // export finds this booking.
    const auto eksport = mva::forberedMvaEksport(db(), klokke(), 2026, 2);
    const auto& linjer = eksport.bygg.melding.mvaSpesifikasjonslinje;
    ASSERT_EQ(linjer.size(), 1u) << "nothing outside the VAT act";
    EXPECT_EQ(linjer[0].mvaKode, "3");
    EXPECT_EQ(linjer[0].grunnlag, Desimal(10075));
    // The export gives the VAT in whole kroner, 2518.75 becoming 2519, while the posting above
    // keeps the øre.
    EXPECT_EQ(linjer[0].merverdiavgift, Desimal(2519));
}

TEST_F(FakturaRedigering, NyLinjeUtenMvaRegistreringFaarNullOgNullMvaAdvaresBareHosRegistrert) {
    // No firm is registered in this test, so new lines start at 0 %.
    EXPECT_EQ(faktura::aapne(db(), klokke()).standardMvaSats, Desimal(0));
    EXPECT_EQ(faktura::timeimport(db(), prosjekt("Tom")).linjer.size(), 0u);
    // The first list has a finished 0 % line. In the second the 0 % line lacks both description
    // and price and would not be saved, so it must not trigger the warning.
    const std::vector<Utkastlinje> null{linje("Arbeid", "1", "100", "25"), linje("Leie", "1", "100", "0")};
    const std::vector<Utkastlinje> tomNull{linje("Arbeid", "1", "100", "25"), linje("", "1", nullptr, "0")};
    // The last argument says whether the firm is VAT-registered. The warning needs all three:
    // registration, no reverse charge, and a valid line at 0 %.
    EXPECT_EQ(faktura::beregn(kundeId, null, false, true).nullMvaAdvarsel, faktura::kNullMvaAdvarsel);
    EXPECT_EQ(faktura::beregn(kundeId, null, false, false).nullMvaAdvarsel, std::nullopt) << "not VAT-registered";
    EXPECT_EQ(faktura::beregn(kundeId, null, true, true).nullMvaAdvarsel, std::nullopt) << "reverse charge";
    EXPECT_EQ(faktura::beregn(kundeId, tomNull, false, true).nullMvaAdvarsel, std::nullopt)
        << "a line dropped on save is no 0 % line";
    EXPECT_EQ(std::string(faktura::kNullMvaAdvarsel),
              "Linjen har 0 % MVA. Er salget fritatt eller utenfor avgiftsområdet?");
}

TEST_F(FakturaRedigering, BetalingsfristUtenforEnTilNittiAvvisesForNoeSkrives) {
    // Covers the nearest value outside each end of the range, -1 and 91, as 0 is accepted.
    // 4000000000 does not fit in a signed 32-bit integer and must be refused with the same
    // message.
    for (const std::int64_t dager : {-5LL, -1LL, 91LL, 1000000LL, 4000000000LL}) {
        auto l = ny({linje("Arbeid", "1", "100")}, true);
        l.betalingsfristDager = dager;
        forventFeil<grunn::BrakvoFeil>([&] { faktura::lagre(db(), klokke(), l); },
                                       "Betalingsfrist må være et helt antall dager mellom 1 og 90.",
                                       "ugyldig_betalingsfrist");
    }
    // Checked after all the refused saves and before the accepted ones below, which do create
    // invoices.
    EXPECT_EQ(antall("faktura"), 0);
    // Both ends of the range are accepted. 90 days from 15 March are 16 in March, 30 in April, 31
    // in May and 13 in June.
    for (const std::int64_t dager : {1, 90}) {
        auto l = ny({linje("Arbeid", "1", "100")});
        l.betalingsfristDager = dager;
        EXPECT_EQ(hentFaktura(faktura::lagre(db(), klokke(), l).fakturaId).forfallsdato,
                  dager == 1 ? "2026-03-16" : "2026-06-13");
    }
}

// Invoice, lines, voucher and billed hours stand or fall together. Once the account is back, the
// very same input is saved again and gets 1001, so the failed attempt used up no invoice number.
TEST_F(FakturaRedigering, BokforingSomFeilerEtterlaterIngentingOgNyttForsokFaarSammeNummer) {
    const auto p = prosjekt("Tak");
    const auto t = time(p, "2026-03-02", "4", "650", "Taklegging");
    // Removes the account for customer receivables, which the booking needs, so the save fails at
    // the booking.
    slettKonto(1500);
    auto l = ny(faktura::timeimport(db(), p).linjer, true);
    l.prosjektId = p;

    forventFeil<faktura::FakturaBokforingFeil>([&] { faktura::lagre(db(), klokke(), l); },
                                               "Mangler konto 1500 (Kundefordring). Aktiver den i Kontoplan.",
                                               "mangler_konto");
    EXPECT_EQ(antall("faktura"), 0);
    EXPECT_EQ(antall("fakturalinje"), 0);
    EXPECT_EQ(antall("bilag"), 0);
    // The entry must be free again, or these hours could not be billed by the second attempt.
    EXPECT_TRUE(fakturerte().empty());

    gjenopprettKundefordring();
    const auto lagret = faktura::lagre(db(), klokke(), l);
    EXPECT_EQ(lagret.nummer, 1001);
    EXPECT_TRUE(lagret.bilagsnummer);
    EXPECT_EQ(fakturerte(), (std::vector<std::int64_t>{t}));
}

TEST_F(FakturaRedigering, MarkeringAvTimerSomFeilerRullerTilbakeFakturaOgBilag) {
    const auto p = prosjekt("Tak");
    time(p, "2026-03-02", "1", "500", "");
    // Makes updates of the hours table fail. Marking is such an update, since it sets the line on
    // an entry that already exists, so the entry has to be created before this.
    feilVedOppdatering("timeregistrering");
    auto l = ny(faktura::timeimport(db(), p).linjer, true);
    l.prosjektId = p;
    // Any standard exception will do here; what counts is that neither invoice nor voucher is left
    // behind.
    EXPECT_THROW(faktura::lagre(db(), klokke(), l), std::exception);
    EXPECT_EQ(antall("faktura"), 0);
    EXPECT_EQ(antall("bilag"), 0);
}

// Setting fakturaId turns the save into an edit: id and number stay, while lines and dates are
// replaced. The booking uses the new line, 2 × 1000 plus 25 % VAT, and not the 1250 of the first
// draft.
TEST_F(FakturaRedigering, RedigertKladdMedBokforingBlirBokfort) {
    const auto id = faktura("2026-03-01", kundeId, {{"1", "1000", "25"}});
    auto l = ny({linje("Ny tekst", "2", "1000")}, true);
    l.fakturaId = id;
    const auto lagret = faktura::lagre(db(), klokke(), l);

    EXPECT_EQ(lagret.fakturaId, id);
    EXPECT_EQ(lagret.nummer, hentFaktura(id).nummer);
    ASSERT_TRUE(lagret.bilagsnummer);
    EXPECT_EQ(posteringer(*lagret.bilagsnummer)[0], (Postering{1500, "2500", "0", "Byggmester Hansen AS"}));
    const auto f = hentFaktura(id);
    EXPECT_EQ(f.status, "sendt");
    // The due date follows the new invoice date, 15 March plus 10 days, not the old date of 1
    // March.
    EXPECT_EQ(f.forfallsdato, "2026-03-25");
    EXPECT_EQ(f.internNotat, "Redigert 2026-03-15");
}

// Editing alone does not book. The new price replaces the old one, and no voucher is made.
TEST_F(FakturaRedigering, RedigertKladdUtenBokforingForblirKladd) {
    const auto id = faktura("2026-03-01", kundeId, {{"1", "1000", "25"}});
    auto l = ny({linje("Ny tekst", "1", "400")});
    l.fakturaId = id;
    EXPECT_EQ(faktura::lagre(db(), klokke(), l).bilagsnummer, std::nullopt);
    EXPECT_EQ(hentFaktura(id).status, "kladd");
    EXPECT_EQ(data::FakturaDb(db(), klokke()).linjer(id)[0].prisPerEnhet, Desimal(400));
    EXPECT_EQ(antall("bilag"), 0);
}

// The save does not ask for booking, yet an invoice that is already booked gets a new voucher. The
// first voucher stays in the books and is reversed, so there are three: the original, its reversal
// and the new one.
TEST_F(FakturaRedigering, BokfortFakturaReverseresOgBokforesPaaNytt) {
    const auto id = faktura("2026-03-01", kundeId, {{"1", "1000", "25"}});
    // Kept as text, because after the save the invoice carries the number of the new voucher.
    const std::string foerste = faktura::FakturaBokforing(db(), klokke()).bokforFaktura(id);
    auto l = ny({linje("Arbeid", "1", "2000")});
    l.fakturaId = id;
    const auto lagret = faktura::lagre(db(), klokke(), l);

    ASSERT_TRUE(lagret.bilagsnummer);
    EXPECT_NE(*lagret.bilagsnummer, foerste);
    EXPECT_EQ(antall("bilag"), 3);
    // The reversal refers to the voucher it cancels by number, which is how it is told apart from
    // the new booking.
    const auto reversering = db().hentEn("SELECT nummer FROM bilag WHERE reversering_av = $1", {foerste});
    ASSERT_TRUE(reversering);
    EXPECT_EQ(posteringer(*lagret.bilagsnummer)[0], (Postering{1500, "2500", "0", "Byggmester Hansen AS"}));
    EXPECT_EQ(hentFaktura(id).status, "sendt");
}

TEST_F(FakturaRedigering, RedigeringAvUkjentFakturaAvvises) {
    // Customer and line are valid, so the error can only come from the unknown id.
    auto l = ny({linje("Arbeid", "1", "100")});
    l.fakturaId = 999;
    forventFeil<faktura::FakturaBokforingFeil>([&] { faktura::lagre(db(), klokke(), l); }, "Fakturaen finnes ikke.",
                                               "ikke_funnet");
}

// ---- hours import ----

TEST_F(FakturaRedigering, TimerGrupperesPerDatoOgSatsMedBeskrivelserEnGang) {
    const auto p = prosjekt("Bad");
    // The fifth entry is dated 2 March but created after the first one of 3 March, so the order of
    // creation differs from the expected order. Entries with the same date and rate become one
    // line: 2 + 1.5 + 0.5 hours at 500 give 4, while the hour at 650 on the same day gets its own.
    const std::vector<std::int64_t> ider = {
        time(p, "2026-03-02", "2", "500", "Riving"),
        time(p, "2026-03-02", "1.5", "500", "Riving"),
        time(p, "2026-03-02", "1", "650", ""),
        time(p, "2026-03-03", "3", "500", "Flislegging"),
        time(p, "2026-03-02", "0.5", "500", "Opprydding"),
        time(p, "2026-03-03", "1.5", "333.33", "  "),
    };
    time(p, "2026-03-01", "9", "500", "Garanti", true);  // non-billable: never offered
    const auto billed = time(p, "2026-03-01", "9", "500", "Fakturert");
    const auto annen = faktura("2026-03-01", std::nullopt, {{"1", "100", "25"}});
    // Bills this entry on a line of another invoice, so the import must leave it out even though
    // the project is right.
    data::TimeregistreringDb(db()).markerFakturert({billed}, data::FakturaDb(db(), klokke()).linjer(annen)[0].id);

    const auto t = faktura::timeimport(db(), p);
    // The same date's entries come first, oldest first by date then by entry.
    EXPECT_EQ(t.ider, (std::vector<std::int64_t>{ider[0], ider[1], ider[2], ider[4], ider[3], ider[5]}));
    EXPECT_EQ(t.antallTekst, "6 ufakturerte timeføringer på dette prosjektet");
    // 1000 + 750 + 650 + 250 + 1500 + 499.995
    EXPECT_EQ(t.totalTekst, "Totalt 9,5 t — verdi 4\u00A0650 kr");

    // "Riving" was entered twice but is named once. Where all descriptions in a group are blank,
    // the text ends after the date, without the dash.
    struct Ventet {
        const char* beskrivelse;
        const char* antall;
        const char* pris;
    } const ventet[] = {
        {"Timer 02.03.2026 — Riving, Opprydding", "4", "500"},
        {"Timer 02.03.2026", "1", "650"},
        {"Timer 03.03.2026 — Flislegging", "3", "500"},
        {"Timer 03.03.2026", "1.5", "333.33"},
    };
    // Lines are matched with the table by position, so the counts must be equal before the loop
    // reads ventet.
    ASSERT_EQ(t.linjer.size(), std::size(ventet));
    for (std::size_t i = 0; i < t.linjer.size(); ++i) {
        const auto& l = t.linjer[i];
        EXPECT_EQ(l.beskrivelse, ventet[i].beskrivelse) << i;
        EXPECT_EQ(l.antall->tekst(), ventet[i].antall) << i;
        EXPECT_EQ(l.prisPerEnhet->tekst(), ventet[i].pris) << i;
        EXPECT_EQ(l.enhet, "t");
        EXPECT_EQ(l.mvaSats, Desimal(0)) << "no VAT registration";
        EXPECT_EQ(l.rabattProsent, Desimal(0));
    }
}

TEST_F(FakturaRedigering, TimeverdiAvrundesTilHeleKronerOgTimerTilEnDesimal) {
    const auto p = prosjekt("Tak");
    time(p, "2026-03-02", "0.25", "2", "");  // 0.50 kr
    // Adds hours without value, so the hours can be tested at 8.25 while the amount stays at 0.50.
    time(p, "2026-03-02", "8", "0", "");
    const auto t = faktura::timeimport(db(), p);
    EXPECT_EQ(t.totalTekst, "Totalt 8,3 t — verdi 1 kr");
    // A project without entries still gets a complete text with zeros, not an empty one.
    EXPECT_EQ(faktura::timeimport(db(), prosjekt("Tom")).totalTekst, "Totalt 0,0 t — verdi 0 kr");
}

// ---- over the bridge ----

class FakturaRedigeringKommando : public KommandoTest {};

// Sends the fields as the page does, with amounts as text and empty fields as null, and checks
// that they keep their meaning: the empty quantity still counts as 1.
TEST_F(FakturaRedigeringKommando, TommeFelterKrysserSomNullOgFeilBaererMeldingen) {
    const auto s = ok("fakturaRedigering.beregn", {{"kundeId", nullptr},
                                                   {"reverseCharge", true},
                                                   {"linjer", Json::array({{{"beskrivelse", "Arbeid"},
                                                                            {"antall", nullptr},
                                                                            {"prisPerEnhet", "1000"},
                                                                            {"mvaSats", "25"},
                                                                            {"rabattProsent", nullptr}}})}});
    // The line itself is fine; "gyldig" is false because no customer is chosen. Reverse charge
    // gives 0 in VAT in spite of the 25 % on the line, and the missing warning comes back as null.
    EXPECT_EQ(s, (Json{{"linjesummer", {"1000"}},
                       {"sumEksMva", "1000"},
                       {"sumMva", "0"},
                       {"totalsum", "1000"},
                       {"gyldig", false},
                       {"nullMvaAdvarsel", nullptr}}));

    // The entries a line carries are whole numbers, or the save is refused before it writes.
    const auto ider =
        feil("fakturaRedigering.lagre",
             {{"kundeId", nullptr},
              {"fakturadato", "2026-03-10"},
              {"linjer", Json::array({{{"beskrivelse", "Timer"}, {"prisPerEnhet", "500"}, {"timeIder", {"7"}}}})}});
    // The customer is missing here too, but the answer names timeIder, so the input is read and
    // refused before the invoice rules are tried.
    EXPECT_NE(ider["feil"].get<std::string>().find("timeIder"), std::string::npos) << ider;

    const auto f = feil("fakturaRedigering.lagre",
                        {{"kundeId", nullptr}, {"fakturadato", "2026-03-10"}, {"linjer", Json::array()}});
    // The text is for the user and the code for the caller, and both must come through the bridge
    // unchanged.
    EXPECT_EQ(f["feil"], "Velg kunde og legg til minst én gyldig linje.");
    EXPECT_EQ(f["kode"], "ugyldig_faktura");
}

}  // namespace
}  // namespace brakvo::test
