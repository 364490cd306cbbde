// The project, hour, driving-log, periodic-posting and AI-draft commands as the bridge runs them.
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

// Creates records with one command and follows their ids through the commands that list, bill,
// approve or discard them. Amounts are compared as text, so the expected values also fix how a
// decimal is written. The draft tests insert their rows in SQL and then act through the commands,
// relying on the first row in an empty table getting id 1. Nothing here sets the clock, so the
// 2026-03-10 expected as today comes from the base fixture.
class DriftKommandoTest : public test::KommandoTest {};

TEST_F(DriftKommandoTest, ProjectReportAndHourSummaryCarryDecimalsAsText) {
    // The reply is the id itself, not an object with an id field as for customers and invoices
    // below, so p is passed on as it is.
    auto p = ok("prosjektDb.opprett", {{"prosjekt", {{"navn", "Bad"}, {"standardTimeprisKr", "850.5"}}}});
    EXPECT_EQ(ok("prosjektDb.hent", {{"id", p}})["standardTimeprisKr"], "850.5");
    ok("timeregistreringDb.opprett",
       {{"time", {{"prosjektId", p}, {"dato", "2026-03-01"}, {"timer", "2.5"}, {"timeprisKr", "850.5"}}}});
    // Hours are given here as the number 1 and above as the text "2.5"; both forms are taken. The
    // entry is marked as free of charge, which sets it apart in the checks that follow.
    ok("timeregistreringDb.opprett",
       {{"time",
         {{"prosjektId", p}, {"dato", "2026-03-02"}, {"timer", 1}, {"timeprisKr", "0"}, {"fakturafri", true}}}});
    auto s = ok("timeregistreringDb.sammendrag", {{"prosjektId", p}});
    // 2.5 and 1 hours make 3.5, free time included. The unbilled value is 2.5 × 850.5 = 2126.25,
    // to which the free hour adds nothing.
    EXPECT_EQ(s["totalTimer"], "3.5");
    EXPECT_EQ(s["ufakturertVerdi"], "2126.25");
    // Both entries are dated on or after fraDato, so the single row shows that the filter is on
    // the free mark and not on the date.
    auto fri = ok("timeregistreringDb.alleFakturafri", {{"fraDato", "2026-03-01"}});
    ASSERT_EQ(fri.size(), 1u);
    EXPECT_EQ(fri[0]["prosjektNavn"], "Bad");
    EXPECT_EQ(fri[0]["timer"], "1");

    auto ider = Json::array();
    for (const auto& t : ok("timeregistreringDb.ufakturerteForProsjekt", {{"prosjektId", p}})) ider.push_back(t["id"]);
    const auto kunde = ok("kundeDb.opprett", {{"kunde", {{"navn", "Kari AS"}}}})["id"];
    // A real invoice is needed because hours are marked as billed against one of its lines, whose
    // id is fetched next.
    const auto faktura =
        ok("fakturaDb.opprett", {{"faktura",
                                  {{"kundeId", kunde},
                                   {"fakturadato", "2026-03-10"},
                                   {"forfallsdato", "2026-03-24"},
                                   {"linjer", {{{"beskrivelse", "Timer"}, {"prisPerEnhet", "850.5"}}}}}}})["id"];
    const auto linje = ok("fakturaDb.linjer", {{"fakturaId", faktura}})[0]["id"];
    EXPECT_EQ(feil("timeregistreringDb.markerFakturert", {{"ider", ider}})["kode"], "ugyldig_argument")
        << "an entry is billed by the line that carries it";
    ok("timeregistreringDb.markerFakturert", {{"ider", ider}, {"fakturaLinjeId", linje}});
    // Depends on the marking just above: the same entry is locked against deletion once an invoice
    // line carries it.
    auto svar = feil("timeregistreringDb.slett", {{"id", ider[0]}});
    EXPECT_EQ(svar["feil"], "Fakturerte timer kan ikke slettes. Krediter fakturaen først.");
    // The id is the text "1" where a number is required, and it is refused even though the invoice
    // line is valid.
    EXPECT_EQ(feil("timeregistreringDb.markerFakturert", {{"ider", {"1"}}, {"fakturaLinjeId", linje}})["kode"],
              "ugyldig_argument");

    auto r = ok("prosjektDb.rapport", {{"id", p}});
    EXPECT_EQ(r["omsetningKr"], "0");
    // With a revenue of 0 the percentage is null, so a reader of the report must handle a missing
    // value and not expect "0".
    EXPECT_TRUE(r["dekningsgradPst"].is_null());
    EXPECT_EQ(feil("prosjektDb.opprett", {{"prosjekt", {{"navn", ""}}}})["feil"], "Prosjektet må ha et navn.");
}

TEST_F(DriftKommandoTest, TripAmountIsTheCoresAndTheAddressCacheAnswersInText) {
    // Sends an amount of 1 that disagrees with distance and rate. The stored amount is expected to
    // be 463.2 × 3.5 = 1621.2, so the caller's figure is not used.
    auto id = ok("kjorebokDb.opprett", {{"tur",
                                         {{"dato", "2026-03-01"},
                                          {"fra", "Oslo"},
                                          {"til", "Bergen"},
                                          {"formal", "Montering"},
                                          {"kilometer", "463.2"},
                                          {"sats", "3.5"},
                                          {"beloep", "1"}}}});
    EXPECT_EQ(ok("kjorebokDb.finn", {{"id", id}})["beloep"], "1621.2");
    EXPECT_EQ(ok("kjorebokDb.iAar", {{"aar", 2026}}).size(), 1u);
    EXPECT_EQ(ok("kjorebokDb.ikkeBokfort").size(), 1u);

    ok("adresseCacheDb.registrer", {{"adresse", "Bryggen 1, Bergen"}});
    // The search text is in capitals and matches the end of the address, so suggestions ignore
    // case and are not limited to the beginning.
    EXPECT_EQ(ok("adresseCacheDb.forslag", {{"tekst", "BERGEN"}}), Json({"Bryggen 1, Bergen"}));
    // A route that has not been saved is answered with null, not an error. The same question gives
    // the distance once lagreRute has run.
    EXPECT_TRUE(ok("adresseCacheDb.hentRute", {{"fra", "Oslo"}, {"til", "Bergen"}}).is_null());
    ok("adresseCacheDb.lagreRute", {{"fra", "Oslo"}, {"til", "Bergen"}, {"km", "463.2"}});
    EXPECT_EQ(ok("adresseCacheDb.hentRute", {{"fra", "Oslo"}, {"til", "Bergen"}}), "463.2");
}

TEST_F(DriftKommandoTest, PeriodicRecordsRoundTripAndTheStandardReceiptCrossesAsBase64) {
    auto e =
        ok("eiendelDb.opprett", {{"eiendel", {{"navn", "PC"}, {"kjopDato", "2026-01-05"}, {"kjopBeloep", "35000"}}}});
    EXPECT_EQ(ok("eiendelDb.alle")[0]["kjopBeloep"], "35000");
    EXPECT_EQ(ok("eiendelDb.harAvskrivning", {{"eiendelId", e}, {"aar", 2026}, {"maaned", 0}}), false);
    // Zero is the value just below the permitted minimum of one year.
    EXPECT_EQ(feil("eiendelDb.opprett",
                   {{"eiendel", {{"navn", "PC"}, {"kjopDato", "2026-01-05"}, {"levetidAar", 0}}}})["feil"],
              "Levetid må være et helt antall år (minst 1).");

    // antallMaaneder is left out and comes back as 12, the default for a new accrual.
    auto p =
        ok("periodiseringDb.opprett",
           {{"periodisering",
             {{"navn", "Forsikring"}, {"totalBeloep", "12000"}, {"kontoKostnad", 6400}, {"startDato", "2026-01-01"}}}});
    EXPECT_EQ(ok("periodiseringDb.aktive")[0]["antallMaaneder"], 12);
    EXPECT_TRUE(ok("periodiseringDb.posteringer", {{"periodiseringId", p}}).empty());
    // A fraction of a month is refused as an argument and not rounded to a whole number.
    EXPECT_EQ(feil("periodiseringDb.opprett",
                   {{"periodisering", {{"navn", "X"}, {"startDato", "2026-01-01"}, {"antallMaaneder", 1.5}}}})["kode"],
              "ugyldig_argument");

    auto k = ok(
        "fastKostnadDb.opprett",
        {{"kostnad", {{"navn", "Internett"}, {"beloep", "499"}, {"kontoNr", 6900}, {"nesteForfall", "2026-03-10"}}}});
    // The due date is the same day the fixture has as today, so this is the edge case: a cost due
    // today already counts as due.
    EXPECT_EQ(ok("fastKostnadDb.forfalte").size(), 1u);
    ok("fastKostnadDb.settStandardKvittering",
       {{"id", k}, {"data", "JVBERg=="}, {"filnavn", "k.pdf"}, {"mimeType", "application/pdf"}});
    EXPECT_EQ(ok("fastKostnadDb.alle")[0]["standardKvitteringData"], "JVBERg==");
    // Null data removes the stored receipt, and the next read gives null and not an empty text.
    ok("fastKostnadDb.settStandardKvittering", {{"id", k}, {"data", nullptr}, {"filnavn", ""}, {"mimeType", ""}});
    EXPECT_TRUE(ok("fastKostnadDb.alle")[0]["standardKvitteringData"].is_null());
    ok("fastKostnadDb.settAktiv", {{"id", k}, {"aktiv", false}});
    EXPECT_TRUE(ok("fastKostnadDb.aktive").empty());
    // Well formed, but 2026 is not a leap year, so the day does not exist. The check has to know
    // the calendar, not just the pattern.
    EXPECT_EQ(feil("fastKostnadDb.settNesteForfall", {{"id", k}, {"dato", "2026-02-29"}})["feil"],
              "Ugyldig dato: \"2026-02-29\".");
}

TEST_F(DriftKommandoTest, DraftsPanelDiscardsOnlyDraftsAndRecordsOutcomes) {
    auto leie = kontekst.database().leie();
    auto& db = *leie;
    db.kjor("INSERT INTO kjorebok (dato, opprettet) VALUES ('2026-03-01', 'x')");
    // The 1 is the id of the trip inserted just above, the first in an empty table. It ties the
    // draft to the record that discarding must remove.
    db.kjor(
        "INSERT INTO ai_aktivitet (type, tittel, opprettet, ref_kjoring_id) VALUES ('kjorebok_utkast', 'Tur', "
        "'2026-03-01T00:00:00.000Z', 1)");
    db.kjor(
        "INSERT INTO ai_aktivitet (type, tittel, opprettet) VALUES ('oppgave', 'Sjekk', '2026-03-02T00:00:00.000Z')");
    auto alle = ok("aiAktivitetDb.alle");
    ASSERT_EQ(alle.size(), 2u);
    // Rows come newest first: Sjekk is dated a day after Tur although it was inserted last. The
    // indexes used below depend on this order.
    EXPECT_EQ(alle[0]["tittel"], "Sjekk");
    EXPECT_EQ(alle[1]["refKjoringId"], 1);
    // Discarding reaches past the panel row to what it refers to: the trip itself is gone from the
    // driving log afterwards.
    ok("aiAktivitetDb.forkast", {{"id", alle[1]["id"]}});
    EXPECT_TRUE(ok("kjorebokDb.alle").empty());
    ok("aiAktivitetDb.settStatus", {{"id", alle[0]["id"]}, {"status", "fullfort"}});
    EXPECT_TRUE(ok("aiAktivitetDb.ventende").empty());
    // The entry was completed above, so it can no longer be discarded, and the error has a code of
    // its own.
    EXPECT_EQ(feil("aiAktivitetDb.forkast", {{"id", alle[0]["id"]}})["kode"], "allerede_behandlet");
}

TEST_F(DriftKommandoTest, ApprovingFromThePanelPostsTheDraftAndTheStartScreenSeesIt) {
    ok("seed.seedHvisTom");
    {
        // The block gives the lease back before the commands run. The inserts name voucher id 1
        // directly, which holds because the seeded books have no voucher yet.
        auto leie = kontekst.database().leie();
        auto& db = *leie;
        db.kjor(
            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) "
            "VALUES ('1-2026', 1, 2026, '2026-03-02', 'Papir', 0, 'x')");
        // The account id is selected by number, so the seed must have run first. Without account
        // 6800 the SELECT would give no rows and the line would be silently missing.
        db.kjor(
            "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT 1, id, '400.5', '0' FROM konto "
            "WHERE nummer = 6800");
        db.kjor(
            "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT 1, id, '0', '400.5' FROM konto "
            "WHERE nummer = 1920");
        db.kjor(
            "INSERT INTO ai_aktivitet (type, tittel, ref_bilag_id, opprettet) VALUES ('bilag_kvittering', "
            "'Papir', 1, '2026-03-02T00:00:00.000Z')");
    }
    auto panel = ok("aiAktivitet.panel");
    EXPECT_EQ(panel["venter"], 1);
    ASSERT_EQ(panel["rader"].size(), 1u);
    EXPECT_EQ(panel["rader"][0]["art"], "bilag");
    EXPECT_EQ(panel["rader"][0]["harReferanse"], true);
    EXPECT_EQ(panel["rader"][0]["kanForhandsvises"], true);
    const auto id = panel["rader"][0]["id"];
    auto visning = ok("aiAktivitet.forhandsvis", {{"id", id}});
    EXPECT_EQ(visning["faktura"], false);
    EXPECT_EQ(visning["linjer"][0]["debet"], "400.5");
    // The draft credits the bank account with 400.5 but is not posted, so the balance must still
    // be zero.
    EXPECT_EQ(ok("dashboard.oversikt")["bankSaldo"], "0");

    EXPECT_EQ(ok("aiAktivitet.godkjenn", {{"id", id}})["alleredeGjort"], false);
    // A second approval is answered and not refused, with alleredeGjort telling the two apart. The
    // balance of -400.5 below, and not -801, shows that the amount was counted once.
    EXPECT_EQ(ok("aiAktivitet.godkjenn", {{"id", id}})["alleredeGjort"], true);
    auto o = ok("dashboard.oversikt");
    EXPECT_EQ(o["bankSaldo"], "-400.5");
    EXPECT_EQ(o["aarsresultatYTD"], "-400.5");
    EXPECT_EQ(o["iDag"], "2026-03-10");
    EXPECT_EQ(o["maaneder"].size(), 12u);
    // The twelve months end with the current one, so index 11 is March 2026. The month's cost of
    // 400.5 is shown in whole kroner as 401, while the totals above keep the decimals.
    EXPECT_EQ(o["maaneder"][11]["navn"], "Mar 26");
    EXPECT_EQ(o["maaneder"][11]["kostnad"], "401");
    EXPECT_EQ(o["skatt"], nullptr);
    EXPECT_EQ(ok("aiAktivitet.panel")["venter"], 0);
}

TEST_F(DriftKommandoTest, ThePanelCarriesTheStartOfALongDetailAndTheWholeOneIsFetchedOnce) {
    // Two megabytes of text after a letter that takes two bytes in UTF-8. A cut at 300 bytes would
    // leave 298 x's, a cut at 300 letters leaves 299, so the preview shows which was counted.
    const std::string lang = "Æ" + std::string(2u << 20, 'x');  // a connector's pasted document
    {
        auto leie = kontekst.database().leie();
        leie->kjor(
            "INSERT INTO ai_aktivitet (type, tittel, detalj, opprettet) VALUES ('oppgave', 'Lang', $1, "
            "'2026-03-02T00:00:00.000Z'), ('oppgave', 'Kort', 'Bare litt', '2026-03-03T00:00:00.000Z')",
            {lang});
    }
    const auto rader = ok("aiAktivitet.panel")["rader"];
    ASSERT_EQ(rader.size(), 2u);
    // Lang is at index 1 because Kort is a day newer and the newest row comes first.
    EXPECT_EQ(rader[1]["detalj"], "Æ" + std::string(299, 'x'));  // 300 letters, the "Æ" one of them
    EXPECT_EQ(rader[1]["detaljAvkortet"], true);
    EXPECT_EQ(rader[0]["detalj"], "Bare litt");
    EXPECT_EQ(rader[0]["detaljAvkortet"], false);
    // The flag on the row tells a caller that the text was cut. The full text is then asked for by
    // id and must be identical to what was stored, beyond the cut as well.
    EXPECT_EQ(ok("aiAktivitet.detalj", {{"id", rader[1]["id"]}}), lang);
    EXPECT_EQ(feil("aiAktivitet.detalj", {{"id", 999}})["kode"], "ikke_funnet");
}

}  // namespace
