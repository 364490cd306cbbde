/*
 * Books invoices, registers payments, makes credit notes and edits invoices, then reads the same
 * database back to compare the vouchers with the invoice row. An invoice starts as "kladd" and
 * must be booked before it can be paid or credited, while an edit also accepts a draft. Voucher
 * numbers are a running count within a year, such as "2-2026", so an expected number depends on
 * the vouchers posted earlier in that test. The clock stands at 2026-03-15T10:00:00Z until a test
 * moves it. A refusal or a database error must leave voucher counts and statuses as they were.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/BilagDb.h"
#include "domain/faktura/FakturaBokforing.h"
#include "regler/Fakturastatus.h"
#include "support/BokforingFixtur.h"

using brakvo::faktura::FakturaBokforing;
using brakvo::faktura::FakturaBokforingFeil;
using brakvo::test::BokforingFixtur;
using brakvo::test::forventFeil;
using brakvo::test::Linje;
using brakvo::test::Postering;
using P = Postering;

namespace {

// GoogleTest builds a new object for each test, and the base class is constructed before these
// members, so `db()` and `klokke()` are ready when the initialisers run. The service works on the
// fixture's own connection, which is why a savepoint opened by a test also covers what the service
// writes.
class Fakturabokforing : public BokforingFixtur {
protected:
    FakturaBokforing tjeneste{db(), klokke()};
    std::int64_t kari = kunde("Kari AS");
};

// One receivable posting carries the total including VAT, followed by one revenue posting per rate
// and then one VAT posting per rate above zero. Debits equal credits in each case.
TEST_F(Fakturabokforing, BookingPostsReceivableRevenuePerRateAndVatAndMarksTheInvoiceSent) {
    struct Tilfelle {
        const char* navn;
        std::vector<Linje> linjer;
        std::vector<P> ventet;
    };
    // A posting reads account, debit, credit, text and a last number that follows the rate on
    // revenue rows: 3 for 25 %, 31 for 15 %, 32 for 12 % and 5 for 0 %. Lines of one rate are
    // merged even when another rate stands between them: 2 × 500 + 100 = 1100 at 25 % gives VAT
    // 275, and with 300 at 0 % the receivable is 1675. The rate goes by value, so "12.0" still
    // gives "MVA 12%". In the rounding case, summing before rounding would give 217.51 instead of
    // 217.52.
    const Tilfelle tilfeller[] = {
        {"25 %",
         {{"1", "1000", "25"}},
         {{1500, "1250", "0", "Kari AS", 0}, {3000, "0", "1000", "Kari AS", 3}, {2700, "0", "250", "MVA 25%", 0}}},
        {"25 % and 0 %",
         {{"2", "500", "25"}, {"1", "300", "0"}, {"1", "100", "25"}},
         {{1500, "1675", "0", "Kari AS", 0},
          {3000, "0", "1100", "Kari AS", 3},
          {3200, "0", "300", "Kari AS", 5},
          {2700, "0", "275", "MVA 25%", 0}}},
        {"15 %",
         {{"1", "200", "15"}},
         {{1500, "230", "0", "Kari AS", 0}, {3100, "0", "200", "Kari AS", 31}, {2701, "0", "30", "MVA 15%", 0}}},
        {"12 %",
         {{"1", "200", "12.0"}},
         {{1500, "224", "0", "Kari AS", 0}, {3150, "0", "200", "Kari AS", 32}, {2702, "0", "24", "MVA 12%", 0}}},
        {"0 %", {{"1", "800", "0"}}, {{1500, "800", "0", "Kari AS", 0}, {3200, "0", "800", "Kari AS", 5}}},
        // Each line rounds to øre before the sums: 3 × 33.335 = 100.005 → 100.01 with VAT 25.0025 → 25,
        // 17.50 after 12.5 % discount with VAT 4.375 → 4.38; the sums are never rounded again.
        {"rounded per line",
         {{"3", "33.335", "25"}, {"3", "33.335", "25"}, {"2", "10", "25", "12.5"}},
         {{1500, "271.9", "0", "Kari AS", 0}, {3000, "0", "217.52", "Kari AS", 3}, {2700, "0", "54.38", "MVA 25%", 0}}},
    };
    // The cases share one database with no rollback between them, so the series runs on through
    // the table: the first case gets "1-2026" and the sixth "6-2026". A new case can be added
    // anywhere without touching the numbers.
    int n = 0;
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const auto id = faktura("2026-03-01", kari, t.linjer);
        const std::string nummer = tjeneste.bokforFaktura(id);
        EXPECT_EQ(nummer, std::to_string(++n) + "-2026");
        EXPECT_EQ(posteringer(nummer), t.ventet);
        const auto f = hentFaktura(id);
        EXPECT_EQ(f.status, "sendt");
        EXPECT_EQ(f.bilagsnummer, nummer);
        EXPECT_EQ(f.sendtTidspunkt, "2026-03-15T10:00:00.000Z");
    }
}

TEST_F(Fakturabokforing, TheVoucherTakesTheInvoiceDateItsYearAndProject) {
    // `this->` is needed because the new local variable already hides the fixture method of the
    // same name inside its own initialiser.
    const auto prosjekt = this->prosjekt("Hytta");
    const auto id = faktura("2025-12-30", kari, {{"1", "100", "25"}}, prosjekt);
    const auto utenKunde = faktura("2026-02-01", std::nullopt, {{"1", "100", "0"}});
    // Today is now in 2026 while the first invoice is dated 2025. A voucher dated by the clock
    // would get a 2026 number, so "1-2025" below proves that the invoice date picks the series;
    // the clock supplies only the posting time.
    settIDag("2026-01-05T08:00:00Z");

    EXPECT_EQ(tjeneste.bokforFaktura(id), "1-2025");
    auto b = bilag("1-2025");
    EXPECT_EQ(b->tekst("dato"), "2025-12-30");
    EXPECT_EQ(b->heltall("regnskapsaar"), 2025);
    EXPECT_EQ(b->tekst("beskrivelse"), "Faktura " + std::to_string(hentFaktura(id).nummer) + " — Kari AS");
    EXPECT_TRUE(b->flagg("postert"));
    EXPECT_EQ(b->tekst("postert_tidspunkt"), "2026-01-05T08:00:00.000Z");
    EXPECT_TRUE(b->erNull("reversering_av"));
    EXPECT_EQ(b->heltall("prosjekt_id"), prosjekt);

    // Each year counts from one, so this is "1-2026" although a voucher has already been posted.
    // An invoice without a customer is booked all the same, with an empty name after the dash and
    // an empty posting text.
    EXPECT_EQ(tjeneste.bokforFaktura(utenKunde), "1-2026");
    EXPECT_EQ(bilag("1-2026")->tekst("beskrivelse"),
              "Faktura " + std::to_string(hentFaktura(utenKunde).nummer) + " — ");
    EXPECT_EQ(posteringer("1-2026")[0].tekst, "");
}

TEST_F(Fakturabokforing, BookingRefusalsWriteNothing) {
    struct Tilfelle {
        const char* navn;
        // Runs inside the savepoint of its case, so the accounts it deletes are back before the
        // next case starts.
        std::function<std::int64_t()> forbered;
        const char* melding;
        const char* kode;
    };
    const Tilfelle tilfeller[] = {
        {"no invoice", [] { return std::int64_t{999}; }, "Fakturaen finnes ikke.", "ikke_funnet"},
        {"no lines", [&] { return faktura("2026-03-01", kari, {}); }, "Fakturaen har ingen linjer.", "ingen_linjer"},
        {"no receivables account",
         [&] {
             slettKonto(1500);
             return faktura("2026-03-01", kari, {{"1", "100", "25"}});
         },
         "Mangler konto 1500 (Kundefordring). Aktiver den i Kontoplan.", "mangler_konto"},
        {"no revenue account",
         [&] {
             slettKonto(3100);
             return faktura("2026-03-01", kari, {{"1", "100", "25"}, {"1", "100", "15"}});
         },
         "Mangler konto 3100 (Salgsinntekt). Aktiver den i Kontoplan.", "mangler_konto"},
        {"no VAT account, named after every revenue account",
         [&] {
             // Two accounts are missing here, 3200 for revenue and 2700 for VAT, and the message
             // names 3200. Revenue accounts for all rates are therefore looked up before the first
             // VAT account.
             slettKonto(2700);
             slettKonto(3200);
             return faktura("2026-03-01", kari, {{"1", "100", "25"}, {"1", "100", "0"}});
         },
         "Mangler konto 3200 (Salgsinntekt). Aktiver den i Kontoplan.", "mangler_konto"},
        {"no output VAT account",
         [&] {
             slettKonto(2702);
             return faktura("2026-03-01", kari, {{"1", "100", "12"}});
         },
         "Mangler konto 2702 (Utgående MVA). Aktiver den i Kontoplan.", "mangler_konto"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // Set-up and service call both run inside this savepoint. `ROLLBACK TO` undoes them but
        // leaves the savepoint open, so the `RELEASE` at the end of the loop is needed to close it
        // before the next case opens one with the same name.
        db().kjorSkript("SAVEPOINT tilfelle;");
        const auto id = t.forbered();
        forventFeil<FakturaBokforingFeil>([&] { tjeneste.bokforFaktura(id); }, t.melding, t.kode);
        EXPECT_EQ(antall("bilag"), 0);
        // 999 is the id used for an invoice that does not exist, so there is no row whose status
        // could be read.
        if (id != 999) {
            EXPECT_EQ(hentFaktura(id).status, "kladd");
        }
        db().kjorSkript("ROLLBACK TO tilfelle; RELEASE tilfelle;");
    }
}

// The refusal rests on what the first call stored, and the voucher count shows that it comes
// without a second voucher being left behind.
TEST_F(Fakturabokforing, ASecondBookingIsRefusedAndPostsNothing) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    EXPECT_EQ(tjeneste.bokforFaktura(id), "1-2026");
    forventFeil<FakturaBokforingFeil>([&] { tjeneste.bokforFaktura(id); }, "Fakturaen er allerede bokført.",
                                      "allerede_bokfort");
    EXPECT_EQ(antall("bilag"), 1);
}

TEST_F(Fakturabokforing, AFailedStatusUpdateLeavesNoVoucherAndTheRetryPostsOnce) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    // From here until `fjernFeil`, updates of the invoice table fail with `SqlFeil`. Booking needs
    // such an update to store status, voucher number and sent time, so the voucher and its lines
    // must be undone together with it.
    feilVedOppdatering("faktura");
    EXPECT_THROW(tjeneste.bokforFaktura(id), brakvo::db::SqlFeil);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("bilagslinje"), 0);
    const auto f = hentFaktura(id);
    EXPECT_EQ(f.status, "kladd");
    EXPECT_FALSE(f.bilagsnummer);
    EXPECT_FALSE(f.sendtTidspunkt);

    fjernFeil("faktura");
    // The retry gets "1-2026", so the failed attempt has not used up a number and the series has
    // no gap.
    EXPECT_EQ(tjeneste.bokforFaktura(id), "1-2026");
    EXPECT_THROW(tjeneste.bokforFaktura(id), FakturaBokforingFeil);
    EXPECT_EQ(antall("bilag"), 1);
}

TEST_F(Fakturabokforing, TwoWritersBookingTheSameInvoiceAtOncePostOneVoucher) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    // Atomic because both threads may count at the same time.
    std::atomic<int> bokfort = 0;
    std::atomic<int> avvist = 0;
    std::vector<std::thread> traader;
    for (int i = 0; i < 2; ++i)
        traader.emplace_back([&] {
            // Each thread opens its own connection to the same database file, so the two bookings
            // meet in the database and not in a shared connection object. The loser has to see the
            // winner's committed booking and answer with "allerede_bokfort". Another type of
            // exception would leave the thread function and end the test program.
            auto egen = brakvo::db::Tilkobling::aapne(fil());
            try {
                FakturaBokforing(*egen, klokke()).bokforFaktura(id);
                ++bokfort;
            } catch (const FakturaBokforingFeil& e) {
                if (e.kode() == "allerede_bokfort") ++avvist;
            }
        });
    // The counters and the voucher count are final only after both threads have been joined.
    for (auto& t : traader) t.join();
    EXPECT_EQ(bokfort, 1);
    EXPECT_EQ(avvist, 1);
    EXPECT_EQ(antall("bilag"), 1);
}

// --- payment

TEST_F(Fakturabokforing, PaymentDebitsTheBankTodayAndKeepsTheBooking) {
    // Without further arguments the payment goes to account 1920 and is dated today. The amount is
    // the invoice total including VAT: 1000 + 250 + 99.99 = 1349.99, debited to the bank and
    // credited to 1500.
    const auto prosjekt = this->prosjekt("Hytta");
    const auto id = faktura("2025-11-20", kari, {{"1", "1000", "25"}, {"1", "99.99", "0"}}, prosjekt);
    const std::string booking = tjeneste.bokforFaktura(id);
    settIDag("2026-01-10T09:00:00Z");

    // The booking stands in the 2025 series, but the payment takes the year of its own date and so
    // opens the 2026 series.
    EXPECT_EQ(tjeneste.registrerInnbetaling(id), "1-2026");
    EXPECT_EQ(posteringer("1-2026"),
              (std::vector<P>{{1920, "1349.99", "0", "Kari AS"}, {1500, "0", "1349.99", "Kari AS"}}));
    auto b = bilag("1-2026");
    EXPECT_EQ(b->tekst("dato"), "2026-01-10");
    EXPECT_EQ(b->tekst("beskrivelse"), "Innbetaling faktura " + std::to_string(hentFaktura(id).nummer) + " — Kari AS");
    EXPECT_EQ(b->heltall("prosjekt_id"), prosjekt);
    const auto f = hentFaktura(id);
    EXPECT_EQ(f.status, "betalt");
    EXPECT_EQ(f.bilagsnummer, booking);
    // The invoice was booked before the clock was set to January, so the unchanged time shows that
    // a payment leaves the sent time alone, just as it keeps the voucher number of the booking.
    EXPECT_EQ(f.sendtTidspunkt, "2026-03-15T10:00:00.000Z");

    const auto annen = faktura("2026-01-02", kari, {{"1", "100", "0"}});
    tjeneste.bokforFaktura(annen);
    // The first payment took "1-2026" and the booking of this invoice "2-2026", which makes this
    // payment the third. Bookings and payments share one series.
    EXPECT_EQ(tjeneste.registrerInnbetaling(annen, 1930), "3-2026");
    EXPECT_EQ(posteringer("3-2026")[0].konto, 1930);
}

TEST_F(Fakturabokforing, APaymentReceived30DecemberAndMarkedInJanuaryLandsOn30December) {
    const auto id = faktura("2025-12-20", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    settIDag("2026-01-02T09:00:00Z");

    // The third argument is the date the money arrived, and it decides both the voucher date and
    // the year. The booking was "1-2025", so the payment follows as "2-2025" although today is in
    // 2026.
    const std::string nummer = tjeneste.registrerInnbetaling(id, 1930, "2025-12-30");
    EXPECT_EQ(nummer, "2-2025") << "the old year's series";
    auto b = bilag(nummer);
    EXPECT_EQ(b->tekst("dato"), "2025-12-30");
    EXPECT_EQ(b->heltall("regnskapsaar"), 2025);
    EXPECT_EQ(posteringer(nummer), (std::vector<P>{{1930, "1250", "0", "Kari AS"}, {1500, "0", "1250", "Kari AS"}}));

    // Paid on the invoice date itself is allowed.
    const auto samme = faktura("2026-01-02", kari, {{"1", "100", "0"}});
    tjeneste.bokforFaktura(samme);
    EXPECT_EQ(bilag(tjeneste.registrerInnbetaling(samme, 1920, "2026-01-02"))->tekst("dato"), "2026-01-02");
}

// A date later than today is posted once the owner has confirmed it; today needs no confirmation.
TEST_F(Fakturabokforing, APaymentDatedLaterThanTodayIsPostedOnceConfirmed) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    // The last argument is the confirmation. It lifts only the question about a date after today;
    // 2026-12-31 also lies within the open years, which is a separate check.
    const std::string nummer = tjeneste.registrerInnbetaling(id, 1920, "2026-12-31", true);
    EXPECT_EQ(bilag(nummer)->tekst("dato"), "2026-12-31");
    EXPECT_EQ(hentFaktura(id).status, "betalt");

    // This is the edge of the rule: with today at 15 March, a payment on the 15th passes
    // unconfirmed, while the refusal table has the 16th turned away.
    const auto idag = faktura("2026-03-01", kari, {{"1", "100", "0"}});
    tjeneste.bokforFaktura(idag);
    EXPECT_EQ(bilag(tjeneste.registrerInnbetaling(idag, 1920, "2026-03-15"))->tekst("dato"), "2026-03-15");
}

TEST_F(Fakturabokforing, PaymentRefusalsWriteNothing) {
    struct Tilfelle {
        const char* navn;
        std::function<std::int64_t()> forbered;
        int bankkonto;
        const char* melding;
        const char* kode;
        // The default lets a case leave the date out; it then reaches the service as `nullopt`,
        // which means today.
        const char* dato = nullptr;
    };
    // Books through the service first, so that the invoice has a real voucher, and then overwrites
    // the status directly. This reaches statuses such as "delvis_betalt" and "forfalt" that no
    // service call in these tests produces.
    auto bokfort = [&](const char* status) {
        const auto id = faktura("2026-03-01", kari, {{"1", "100", "25"}});
        tjeneste.bokforFaktura(id);
        brakvo::data::FakturaDb(db(), klokke()).oppdaterStatus(id, *brakvo::regler::fakturastatus(status));
        return id;
    };
    // Several refusals share the code "allerede_bokfort", even the one for an invoice never
    // booked, so only the message tells them apart. The date cases also fix an order: 2026-02-30
    // is reported as invalid and not as before the invoice date, and 2099-01-01 as outside the
    // open years and not as later than today.
    const Tilfelle tilfeller[] = {
        {"no invoice", [] { return std::int64_t{999}; }, 1920, "Fakturaen finnes ikke.", "ikke_funnet"},
        {"partly paid", [&] { return bokfort("delvis_betalt"); }, 1920,
         "Delvis betalte fakturaer kan ikke markeres fullt betalt — restbeløpet er ukjent.", "allerede_bokfort"},
        {"paid", [&] { return bokfort("betalt"); }, 1920, "Fakturaen er allerede betalt.", "allerede_bokfort"},
        {"credited", [&] { return bokfort("kreditert"); }, 1920,
         "Fakturaen er kreditert og kan ikke markeres som betalt.", "allerede_bokfort"},
        {"never booked",
         [&] {
             return faktura("2026-03-01", kari, {{"1", "100", "25"}});
         },
         1920, "Fakturaen må bokføres før innbetalingen kan registreres.", "allerede_bokfort"},
        {"booking reversed by hand in the journal",
         [&] {
             // The status stays "sendt" after a reversal by hand, so the refusal must come from
             // looking at the voucher itself. Its number is "1-2026" because the vouchers of
             // earlier cases have been rolled back.
             const auto id = bokfort("sendt");
             brakvo::data::BilagDb bilagDb(db(), klokke());
             bilagDb.reverser(bilagDb.finnByNummer(*hentFaktura(id).bilagsnummer)->id);
             return id;
         },
         1920, "Bilag 1-2026 for fakturaen er allerede reversert, så innbetalingen kan ikke registreres.",
         "allerede_bokfort"},
        {"no bank account", [&] { return bokfort("sendt"); }, 1950, "Mangler bankkonto 1950.", "mangler_konto"},
        {"an account that is no bank", [&] { return bokfort("sendt"); }, 3000,
         "Konto 3000 er ingen bankkonto. Velg en konto i 19xx.", "ugyldig_bankkonto"},
        {"paid before the invoice date", [&] { return bokfort("sendt"); }, 1920,
         "Innbetalingsdatoen kan ikke være før fakturadatoen (01.03.2026).", "ugyldig_dato", "2026-02-28"},
        {"a date no calendar has", [&] { return bokfort("sendt"); }, 1920, "Ugyldig dato: \"2026-02-30\".",
         "ugyldig_dato", "2026-02-30"},
        // A typo in the year would move the payment into another year's books.
        {"a date outside the open years", [&] { return bokfort("sendt"); }, 1920,
         "Innbetalingsdatoen 2099-01-01 ligger etter de åpne regnskapsårene (til og med 2027).", "utenfor_aapne_aar",
         "2099-01-01"},
        {"a date later than today, not confirmed", [&] { return bokfort("sendt"); }, 1920,
         "Innbetalingsdatoen 16.03.2026 er senere enn i dag. Er datoen riktig?", "senere_enn_i_dag", "2026-03-16"},
        {"no receivables account",
         [&] {
             // The account is deleted after the booking, since booking needs 1500 too. An overdue
             // invoice is refused here for the missing account and not for its status.
             const auto id = bokfort("forfalt");
             slettKonto(1500);
             return id;
         },
         1920, "Mangler konto 1500 (Kundefordring).", "mangler_konto"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        db().kjorSkript("SAVEPOINT tilfelle;");
        const auto id = t.forbered();
        // Counted after the set-up, which may itself have posted a booking or a reversal; only
        // what the refused call adds would show.
        const auto foer = antall("bilag");
        const auto status = id == 999 ? "" : hentFaktura(id).status;
        const auto dato = t.dato ? std::optional<std::string>(t.dato) : std::nullopt;
        forventFeil<brakvo::grunn::BrakvoFeil>([&] { tjeneste.registrerInnbetaling(id, t.bankkonto, dato); }, t.melding,
                                               t.kode);
        EXPECT_EQ(antall("bilag"), foer);
        if (id != 999) {
            EXPECT_EQ(hentFaktura(id).status, status);
        }
        db().kjorSkript("ROLLBACK TO tilfelle; RELEASE tilfelle;");
    }
}

TEST_F(Fakturabokforing, ASecondPaymentIsRefusedAndAFailedOneLeavesNoVoucher) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    // The payment voucher and the change to "betalt" stand or fall together. After the error only
    // the booking is left and the status is still "sendt", and the retry gets "2-2026" with no
    // number lost.
    feilVedOppdatering("faktura");
    EXPECT_THROW(tjeneste.registrerInnbetaling(id), brakvo::db::SqlFeil);
    EXPECT_EQ(antall("bilag"), 1);
    EXPECT_EQ(hentFaktura(id).status, "sendt");
    fjernFeil("faktura");

    EXPECT_EQ(tjeneste.registrerInnbetaling(id), "2-2026");
    forventFeil<FakturaBokforingFeil>([&] { tjeneste.registrerInnbetaling(id); }, "Fakturaen er allerede betalt.",
                                      "allerede_bokfort");
    EXPECT_EQ(antall("bilag"), 2);
}

// --- credit note

TEST_F(Fakturabokforing, CreditNoteMirrorsTheBookingAndCancelsItsVoucher) {
    // Crediting makes a new invoice row with the next invoice number, dated and due today, and
    // books it at once. Its voucher swaps debit and credit of the booking instead of using
    // negative amounts: 1500 is credited 1250, while 3000 is debited 1000 and 2700 is debited 250.
    const auto prosjekt = this->prosjekt("Hytta");
    const auto id = faktura("2026-02-01", kari, {{"1", "1000", "25"}}, prosjekt);
    const std::string booking = tjeneste.bokforFaktura(id);
    const auto original = hentFaktura(id);
    const std::string nr = std::to_string(original.nummer);
    settIDag("2026-04-02T12:00:00Z");

    const auto kreditId = tjeneste.krediterFaktura(id);

    const auto k = hentFaktura(kreditId);
    EXPECT_EQ(k.nummer, original.nummer + 1);
    EXPECT_EQ(k.kundeId, kari);
    EXPECT_EQ(k.fakturadato, "2026-04-02");
    EXPECT_EQ(k.forfallsdato, "2026-04-02");
    EXPECT_EQ(k.vaarReferanse, "Ola");
    EXPECT_EQ(k.deresReferanse, "Kreditnota for faktura " + nr);
    // The new heading goes in front of the original's own note, which is kept below it.
    EXPECT_EQ(k.notat, "Kreditnota for faktura " + nr + ".\nTakk for handelen");
    EXPECT_EQ(k.internNotat, "Kreditnota — original: " + nr);
    EXPECT_EQ(k.kid, "");
    EXPECT_EQ(k.prosjektId, prosjekt);
    EXPECT_FALSE(k.reverseCharge);
    EXPECT_EQ(k.status, "sendt");
    EXPECT_EQ(k.sendtTidspunkt, "2026-04-02T12:00:00.000Z");
    // This must stop the test when it fails, because the voucher number is dereferenced further
    // down.
    ASSERT_TRUE(k.bilagsnummer);
    const auto linjer = brakvo::data::FakturaDb(db(), klokke()).linjer(kreditId);
    ASSERT_EQ(linjer.size(), 1u);
    EXPECT_EQ(linjer[0].beskrivelse, "Kreditering: Arbeid");
    // Only the quantity changes sign; unit price and VAT rate are copied as they were, so the line
    // comes to -1 × 1000.
    EXPECT_EQ(linjer[0].antall.tekst(), "-1");
    EXPECT_EQ(linjer[0].prisPerEnhet.tekst(), "1000");
    EXPECT_EQ(linjer[0].mvaSats.tekst(), "25");

    EXPECT_EQ(*k.bilagsnummer, "2-2026");
    EXPECT_EQ(posteringer("2-2026"), (std::vector<P>{{1500, "0", "1250", "Kari AS", 0},
                                                     {3000, "1000", "0", "Kreditering Kari AS", 3},
                                                     {2700, "250", "0", "MVA 25% (kreditering)", 0}}));
    auto b = bilag("2-2026");
    EXPECT_EQ(b->tekst("dato"), "2026-04-02");
    EXPECT_EQ(b->tekst("beskrivelse"), "Kreditnota faktura " + nr + " — Kari AS");
    // This link is what makes the original booking count as reversed, so a later reversal by hand
    // of the same voucher is refused.
    EXPECT_EQ(b->tekst("reversering_av"), booking);
    EXPECT_EQ(b->heltall("prosjekt_id"), prosjekt);
    EXPECT_EQ(hentFaktura(id).status, "kreditert");

    // The booking counts as reversed now.
    brakvo::data::BilagDb bilagDb(db(), klokke());
    EXPECT_THROW(bilagDb.reverser(bilagDb.finnByNummer(booking)->id), brakvo::grunn::BrakvoFeil);

    // Mended: a credit note settles the invoice; it is not credited in turn.
    EXPECT_THROW(tjeneste.krediterFaktura(kreditId), brakvo::faktura::FakturaBokforingFeil);
    EXPECT_EQ(hentFaktura(kreditId).status, "sendt");
}

TEST_F(Fakturabokforing, CreditNoteRefusalsLeaveNoCreditNoteBehind) {
    struct Tilfelle {
        const char* navn;
        std::function<std::int64_t()> forbered;
        // A function rather than a text, because one message contains a voucher number that exists
        // only after `forbered` has run. It is called with the id from that set-up.
        std::function<std::string(std::int64_t)> melding;
        const char* kode;
    };
    auto bokfort = [&] {
        const auto id = faktura("2026-03-01", kari, {{"1", "100", "25"}});
        tjeneste.bokforFaktura(id);
        return id;
    };
    auto fast = [](const char* m) { return [m](std::int64_t) { return std::string(m); }; };
    // The invoice without lines has not been booked either, yet the missing lines are reported, so
    // that check comes before the one for a booking.
    const Tilfelle tilfeller[] = {
        {"no invoice", [] { return std::int64_t{999}; }, fast("Original faktura finnes ikke."), "ikke_funnet"},
        {"credited already",
         [&] {
             const auto id = bokfort();
             tjeneste.krediterFaktura(id);
             return id;
         },
         fast("Fakturaen er allerede kreditert."), "allerede_bokfort"},
        {"no lines", [&] { return faktura("2026-03-01", kari, {}); }, fast("Original faktura har ingen linjer."),
         "ingen_linjer"},
        {"never booked",
         [&] {
             return faktura("2026-03-01", kari, {{"1", "100", "25"}});
         },
         fast("Fakturaen er ikke bokført og kan ikke krediteres. Rediger kladden i stedet."), "allerede_bokfort"},
        {"booking reversed by hand",
         [&] {
             const auto id = bokfort();
             brakvo::data::BilagDb bilagDb(db(), klokke());
             bilagDb.reverser(bilagDb.finnByNummer(*hentFaktura(id).bilagsnummer)->id);
             return id;
         },
         [&](std::int64_t id) {
             return "Bilag " + *hentFaktura(id).bilagsnummer +
                    " for fakturaen er allerede reversert, så fakturaen kan ikke krediteres.";
         },
         "allerede_bokfort"},
        {"no receivables account",
         [&] {
             const auto id = bokfort();
             slettKonto(1500);
             return id;
         },
         fast("Mangler konto 1500."), "mangler_konto"},
        {"no output VAT account",
         [&] {
             // The booking used 2700 without trouble; deleting the account afterwards shows that
             // the credit note needs it anew for its own VAT posting.
             const auto id = bokfort();
             slettKonto(2700);
             return id;
         },
         fast("Mangler konto 2700 (Utgående MVA). Aktiver den i Kontoplan."), "mangler_konto"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        db().kjorSkript("SAVEPOINT tilfelle;");
        const auto id = t.forbered();
        // Crediting adds an invoice as well as a voucher, so both counts are taken after the
        // set-up and compared after the refusal.
        const auto fakturaer = antall("faktura");
        const auto bilag = antall("bilag");
        const auto status = id == 999 ? "" : hentFaktura(id).status;
        forventFeil<FakturaBokforingFeil>([&] { tjeneste.krediterFaktura(id); }, t.melding(id), t.kode);
        EXPECT_EQ(antall("faktura"), fakturaer);
        EXPECT_EQ(antall("bilag"), bilag);
        if (id != 999) {
            EXPECT_EQ(hentFaktura(id).status, status);
        }
        db().kjorSkript("ROLLBACK TO tilfelle; RELEASE tilfelle;");
    }
}

TEST_F(Fakturabokforing, AFailedCreditNoteLeavesNeitherNoteNorVoucherAndTheRetryMakesOne) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    // Creating the credit note involves an update of the invoice table, which now fails. The new
    // invoice row, its voucher and the original's change to "kreditert" must all be undone,
    // leaving one invoice and one voucher.
    feilVedOppdatering("faktura");
    EXPECT_THROW(tjeneste.krediterFaktura(id), brakvo::db::SqlFeil);
    EXPECT_EQ(antall("faktura"), 1);
    EXPECT_EQ(antall("bilag"), 1);
    EXPECT_EQ(hentFaktura(id).status, "sendt");

    fjernFeil("faktura");
    tjeneste.krediterFaktura(id);
    EXPECT_THROW(tjeneste.krediterFaktura(id), FakturaBokforingFeil);
    EXPECT_EQ(antall("faktura"), 2);
    EXPECT_EQ(antall("bilag"), 2);
}

// Mended: nothing is owed on a credit note, so no payment is posted for it.
TEST_F(Fakturabokforing, ACreditNoteIsNotMarkedPaid) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    const auto kreditId = tjeneste.krediterFaktura(id);
    const auto bilag = antall("bilag");
    try {
        // A credit note has status "sendt", the same as an invoice waiting for payment, so the
        // status alone cannot stop this call.
        tjeneste.registrerInnbetaling(kreditId);
        // Reached only when the payment goes through. It records the failure and lets the checks
        // below still run.
        ADD_FAILURE() << "betalt";
    } catch (const brakvo::faktura::FakturaBokforingFeil& e) {
        EXPECT_STREQ(e.what(), "En kreditnota kan ikke markeres som betalt.");
        EXPECT_EQ(e.kode(), "allerede_bokfort");
    }
    EXPECT_EQ(antall("bilag"), bilag);
    EXPECT_EQ(hentFaktura(kreditId).status, "sendt");
}

// --- edit

brakvo::data::FakturaEndring endring(const char* dato, std::int64_t kundeId, const char* pris, const char* sats) {
    // Both dates get the same text, unchecked, so a test can pass in a date that does not exist.
    // The single line has quantity 2: a price of 100 at 15 % gives 200 net, 30 VAT and 230 in all.
    brakvo::data::FakturaEndring e;
    e.kundeId = kundeId;
    e.fakturadato = dato;
    e.forfallsdato = dato;
    e.deresReferanse = "PO-7";
    e.notat = "Ny tekst";
    brakvo::data::Fakturalinje l;
    l.beskrivelse = "Endret arbeid";
    l.antall = 2;
    l.prisPerEnhet = brakvo::grunn::Desimal::fraTekst(pris);
    l.mvaSats = brakvo::grunn::Desimal::fraTekst(sats);
    e.linjer = {l};
    return e;
}

TEST_F(Fakturabokforing, EditingABookedInvoiceReversesAndBooksAgain) {
    const auto id = faktura("2025-12-20", kari, {{"1", "1000", "25"}});
    EXPECT_EQ(tjeneste.bokforFaktura(id), "1-2025");
    const auto per = kunde("Per");

    // Editing a booked invoice posts two vouchers. The reversal keeps the old voucher's date,
    // 2025-12-20, and so becomes "2-2025"; the new booking follows the new invoice date and
    // becomes "1-2026". With the first booking that makes three.
    tjeneste.redigerFaktura(id, endring("2026-01-03", per, "100", "15"));

    auto reversering = bilag("2-2025");
    ASSERT_TRUE(reversering);
    EXPECT_EQ(reversering->tekst("reversering_av"), "1-2025");
    EXPECT_EQ(reversering->tekst("dato"), "2025-12-20");
    const auto f = hentFaktura(id);
    EXPECT_EQ(f.status, "sendt");
    EXPECT_EQ(f.bilagsnummer, "1-2026");
    EXPECT_EQ(f.kundeId, per);
    EXPECT_EQ(f.fakturadato, "2026-01-03");
    EXPECT_EQ(f.deresReferanse, "PO-7");
    // `endring` sets no value for this field, and the edit leaves the stored one in place.
    EXPECT_EQ(f.vaarReferanse, "Ola");
    EXPECT_EQ(f.internNotat, "Redigert 2026-03-15");
    EXPECT_EQ(
        posteringer("1-2026"),
        (std::vector<P>{{1500, "230", "0", "Per", 0}, {3100, "0", "200", "Per", 31}, {2701, "0", "30", "MVA 15%", 0}}));
    EXPECT_EQ(antall("bilag"), 3);

    // The second edit changes no content but still reverses and books again: "2-2026" reverses
    // "1-2026", and "3-2026" is the new booking. Its date stamp is added on a new line below the
    // earlier one.
    settIDag("2026-03-16T10:00:00Z");
    tjeneste.redigerFaktura(id, endring("2026-01-03", per, "100", "15"));
    EXPECT_EQ(hentFaktura(id).internNotat, "Redigert 2026-03-15\nRedigert 2026-03-16");
    EXPECT_EQ(bilag("2-2026")->tekst("reversering_av"), "1-2026");
    EXPECT_EQ(hentFaktura(id).bilagsnummer, "3-2026");
}

TEST_F(Fakturabokforing, EditingADraftRewritesItWithoutVouchers) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    // Written straight to the table to get a note with blanks around it. The edit trims it before
    // adding its own line.
    db().kjor("UPDATE faktura SET intern_notat = '  Ring kunden  ' WHERE id = $1", {id});
    tjeneste.redigerFaktura(id, endring("2026-03-02", kari, "10", "25"));
    const auto f = hentFaktura(id);
    EXPECT_EQ(f.status, "kladd");
    EXPECT_EQ(f.internNotat, "Ring kunden\nRedigert 2026-03-15");
    EXPECT_EQ(brakvo::data::FakturaDb(db(), klokke()).linjer(id)[0].prisPerEnhet.tekst(), "10");
    EXPECT_EQ(antall("bilag"), 0);
}

TEST_F(Fakturabokforing, EditAfterAReversalByHandBooksAgainWithoutASecondReversal) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    brakvo::data::BilagDb bilagDb(db(), klokke());
    // The invoice still points to "1-2026", which is now reversed. The edit must notice that and
    // only book again: booking, reversal by hand and new booking make three vouchers, where a
    // second reversal would make four.
    bilagDb.reverser(bilagDb.finnByNummer("1-2026")->id);
    tjeneste.redigerFaktura(id, endring("2026-03-01", kari, "10", "25"));
    EXPECT_EQ(antall("bilag"), 3);
    EXPECT_EQ(hentFaktura(id).bilagsnummer, "3-2026");
}

TEST_F(Fakturabokforing, EditRefusalsChangeNothing) {
    auto bokfort = [&](const char* status) {
        const auto id = faktura("2026-03-01", kari, {{"1", "100", "25"}});
        tjeneste.bokforFaktura(id);
        brakvo::data::FakturaDb(db(), klokke()).oppdaterStatus(id, *brakvo::regler::fakturastatus(status));
        return id;
    };
    const auto original = bokfort("sendt");
    const auto kreditnota = tjeneste.krediterFaktura(original);
    // The original has status "kreditert" while the credit note has "sendt", yet both get the same
    // refusal, so a credit note is recognised by something other than its status.
    const std::pair<std::int64_t, const char*> tilfeller[] = {
        {bokfort("betalt"), "Betalte fakturaer kan ikke redigeres. Lag en kreditnota i stedet."},
        {bokfort("delvis_betalt"), "Betalte fakturaer kan ikke redigeres. Lag en kreditnota i stedet."},
        {original, "Krediterte fakturaer og kreditnotaer kan ikke redigeres."},
        {kreditnota, "Krediterte fakturaer og kreditnotaer kan ikke redigeres."},
    };
    // Counted once all the set-up bookings and the credit note are in place, since these post
    // vouchers of their own.
    const auto bilag = antall("bilag");
    for (const auto& [id, melding] : tilfeller) {
        const auto foer = hentFaktura(id);
        forventFeil<FakturaBokforingFeil>([&] { tjeneste.redigerFaktura(id, endring("2026-03-02", kari, "1", "0")); },
                                          melding, "allerede_bokfort");
        // A successful edit would add a "Redigert" line here, so an unchanged note shows that the
        // edit stopped before writing.
        EXPECT_EQ(hentFaktura(id).internNotat, foer.internNotat);
        EXPECT_EQ(hentFaktura(id).fakturadato, foer.fakturadato);
    }
    forventFeil<FakturaBokforingFeil>([&] { tjeneste.redigerFaktura(999, endring("2026-03-02", kari, "1", "0")); },
                                      "Fakturaen finnes ikke.", "ikke_funnet");
    EXPECT_EQ(antall("bilag"), bilag);
}

TEST_F(Fakturabokforing, AFailedRebookingRollsTheReversalBackAndKeepsTheOldBooking) {
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});
    tjeneste.bokforFaktura(id);
    // The first booking at 25 % used 3000, so 3100 is missed only when the edited line at 15 % is
    // booked. The edit must then give up the reversal and the new content as well, or the invoice
    // would stand without a valid booking.
    slettKonto(3100);
    forventFeil<FakturaBokforingFeil>([&] { tjeneste.redigerFaktura(id, endring("2026-03-01", kari, "100", "15")); },
                                      "Mangler konto 3100 (Salgsinntekt). Aktiver den i Kontoplan.", "mangler_konto");
    // A second way to fail, this time through the date. Both failures are followed by the same
    // checks: one voucher, the old number, no edit stamp and the old price.
    EXPECT_THROW(tjeneste.redigerFaktura(id, endring("2026-02-30", kari, "100", "25")), brakvo::grunn::UgyldigDato);

    EXPECT_EQ(antall("bilag"), 1);
    const auto f = hentFaktura(id);
    EXPECT_EQ(f.status, "sendt");
    EXPECT_EQ(f.bilagsnummer, "1-2026");
    EXPECT_EQ(f.internNotat, "");
    EXPECT_EQ(brakvo::data::FakturaDb(db(), klokke()).linjer(id)[0].prisPerEnhet.tekst(), "1000");
}

}  // namespace
