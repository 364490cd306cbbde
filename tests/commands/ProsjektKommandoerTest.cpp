// The project and warranty-work screens' commands: saving projects and hours, billing hours into
// an invoice, the billed entry locked whatever the page sends, and the warranty list and its file.
#include <fstream>
#include <functional>
#include <sstream>

#include "data/poster/Bytekonvertering.h"
#include "support/KommandoTest.h"

namespace {

using brakvo::test::KommandoTest;

// Fixture for the project, hours and warranty commands. The helpers create customers, projects and
// hour entries and return their ids, which the tests pass on to the invoice and warranty commands
// before they read the hours back. The chart of accounts is not seeded here, so a test that books
// an invoice must seed it itself.
class ProsjektKommandoer : public KommandoTest {
protected:
    // Customers are inserted by SQL, with the next number after the highest in use; the first one
    // gets 1001. A test may therefore call this repeatedly, even with the same name.
    std::int64_t kunde(const char* navn) {
        return db()
            ->kjor(
                "INSERT INTO kunde (nummer, navn, opprettet) VALUES ((SELECT COALESCE(MAX(nummer), 1000) + 1 FROM "
                "kunde), $1, '2026-01-01T00:00:00.000Z')",
                {std::string(navn)})
            .lastInsertId;
    }
    // Saves through the command, so its trimming and checks apply. Keys in ekstra replace the
    // defaults, which lets a test send its own notat or add a customer, dates and rates.
    std::int64_t prosjekt(const char* navn, Json ekstra = Json::object()) {
        Json args = {{"navn", navn}, {"status", "aktiv"}, {"notat", ""}};
        args.update(ekstra);
        return ok("prosjekter.lagre", args).get<std::int64_t>();
    }
    // Hours and price are passed as text, the way the page sends them. An empty price is allowed,
    // and entries are billable unless fakturafri is set.
    std::int64_t time(std::int64_t prosjektId, const char* dato, const char* timer, const char* pris,
                      const char* beskrivelse, bool fakturafri = false) {
        return ok("prosjekter.lagreTime", {{"prosjektId", prosjektId},
                                           {"dato", dato},
                                           {"timer", timer},
                                           {"timeprisKr", pris},
                                           {"beskrivelse", beskrivelse},
                                           {"fakturafri", fakturafri}})
            .get<std::int64_t>();
    }
    // Reads the hours afresh on each call, so comparing two answers shows whether something was
    // changed in between.
    Json timerAv(std::int64_t prosjektId) { return ok("prosjekter.timer", {{"prosjektId", prosjektId}}); }
    // The stored flag, as a program reading the file through sqlite3 sees it.
    bool flaggetFakturert(std::int64_t timeId) {
        return db()->hentEn("SELECT fakturert FROM timeregistrering WHERE id = $1", {timeId})->heltall("fakturert") !=
               0;
    }
};

TEST_F(ProsjektKommandoer, AProjectIsSavedTrimmedAndCheckedAgainstStatusAndCustomer) {
    const auto kari = kunde("Kari AS");
    // The input is deliberately untidy: spaces around the name, a line break after the note, and
    // empty text for a date and a price. The name and note come back trimmed, and the empty fields
    // come back as null and not as empty text.
    const auto id = prosjekt("  Bad Storgata  ", {{"kundeId", kari},
                                                  {"startDato", "2026-03-01"},
                                                  {"sluttDato", ""},
                                                  {"estimertPrisKr", "12000"},
                                                  {"standardTimeprisKr", ""},
                                                  {"notat", " Ring før 9\n"}});
    const Json rad = ok("prosjekter.rad", {{"id", id}});
    EXPECT_EQ(rad["prosjekt"]["navn"], "Bad Storgata");
    EXPECT_EQ(rad["prosjekt"]["notat"], "Ring før 9");
    EXPECT_EQ(rad["prosjekt"]["sluttDato"], nullptr);
    EXPECT_EQ(rad["prosjekt"]["standardTimeprisKr"], nullptr);
    EXPECT_EQ(rad["kundeTekst"], "Kari AS");
    EXPECT_EQ(rad["statusTekst"], "Aktiv");
    EXPECT_EQ(rad["estimatKr"], "12000");

    // With an id the same row is updated. A null customer makes the project internal, and the
    // status count below shows one finished project, not a second one beside the first.
    ok("prosjekter.lagre", {{"id", id}, {"navn", "Bad"}, {"status", "ferdig"}, {"kundeId", nullptr}});
    const Json liste = ok("prosjekter.liste");
    EXPECT_EQ(liste["rader"][0]["kundeTekst"], "(internt)");
    EXPECT_EQ(liste["statuser"][1], (Json{{"verdi", "ferdig"}, {"tekst", "Ferdig"}, {"antall", 1}}));

    // An unknown status, customer or project and a blank name each have their own message. The
    // final count of 1 shows that none of these attempts created a row.
    EXPECT_EQ(feil("prosjekter.lagre", {{"navn", "X"}, {"status", "slettet"}})["feil"],
              "Ukjent prosjektstatus: \"slettet\".");
    EXPECT_EQ(feil("prosjekter.lagre", {{"navn", "X"}, {"status", "aktiv"}, {"kundeId", 999}})["feil"],
              "Fant ikke kunden.");
    EXPECT_EQ(feil("prosjekter.lagre", {{"id", 999}, {"navn", "X"}, {"status", "aktiv"}})["feil"],
              "Fant ikke prosjektet.");
    EXPECT_EQ(feil("prosjekter.lagre", {{"navn", " "}, {"status", "aktiv"}})["feil"], "Prosjektet må ha et navn.");
    EXPECT_EQ(ok("prosjekter.liste")["rader"].size(), 1u);
}

TEST_F(ProsjektKommandoer, HoursAreBilledIntoAnInvoiceInOneSaveAndThenLocked) {
    const auto kari = kunde("Kari AS");
    const auto p = prosjekt("Bad", {{"standardTimeprisKr", "950"}});
    // The two billable entries share date and rate and come out as one invoice line. The third
    // entry is free of charge and must stay out of the import.
    const auto a = time(p, "2026-03-02", "2", "950", " Riving ");
    const auto b = time(p, "2026-03-02", "1.25", "950", "Membran");
    time(p, "2026-03-03", "1", "", "Garanti", true);

    const Json import = ok("fakturaRedigering.ufakturerteTimer", {{"prosjektId", p}});
    ASSERT_EQ(import["linjer"].size(), 1u);
    EXPECT_EQ(import["linjer"][0]["beskrivelse"], "Timer 02.03.2026 — Riving, Membran");
    EXPECT_EQ(import["linjer"][0]["timeIder"], (Json{a, b})) << "the line carries its entries across";
    // The imported lines are sent back unchanged. The timeIder in them are what tie the entries to
    // the invoice, and this one save both creates the invoice and marks the hours as billed.
    ok("fakturaRedigering.lagre", {{"kundeId", kari},
                                   {"fakturadato", "2026-03-10"},
                                   {"betalingsfristDager", 14},
                                   {"prosjektId", p},
                                   {"linjer", import["linjer"]}});

    const Json timer = timerAv(p);
    // Sums are shown with one decimal, rounded half up from the exact hours: 2 + 1.25 + 1 = 4.25
    // becomes 4.3, and the billed 3.25 becomes 3.3.
    EXPECT_EQ(timer["totalt"], "4.3");
    EXPECT_EQ(timer["fakturert"], "3.3");
    EXPECT_EQ(timer["ufakturert"], "0.0");
    EXPECT_EQ(timer["fakturafri"], "1.0");
    // The two billed entries have the same date, so they are found by id and not by their place in
    // the list. The free entry from 3 March can be read at index 0, as the newest date comes
    // first.
    std::map<std::int64_t, Json> perId;
    for (const auto& r : timer["rader"]) perId[r["time"]["id"].get<std::int64_t>()] = r;
    EXPECT_EQ(perId[a]["statusTekst"], "Fakturert");
    EXPECT_EQ(perId[a]["kanEndres"], false);
    EXPECT_EQ(perId[a]["prisKr"], "950");
    EXPECT_EQ(perId[a]["time"]["beskrivelse"], "Riving");
    EXPECT_EQ(timer["rader"][0]["statusTekst"], "Fakturafri");
    EXPECT_EQ(timer["rader"][0]["prisKr"], nullptr);
    EXPECT_EQ(timer["rader"][0]["kanEndres"], true);

    // Whatever the page claims about the entry, the stored row says it is billed.
    const Json forsok[] = {
        {{"id", b},
         {"prosjektId", p},
         {"dato", "2026-03-02"},
         {"timer", "9"},
         {"timeprisKr", "1"},
         {"fakturafri", false}},
        {{"id", b},
         {"prosjektId", p},
         {"dato", "2026-03-05"},
         {"timer", "1.25"},
         {"timeprisKr", "950"},
         {"beskrivelse", "Ny tekst"},
         {"fakturert", false}},
        {{"id", b}, {"prosjektId", p}, {"dato", "2026-03-02"}, {"timer", "1.25"}, {"fakturafri", true}},
    };
    // The attempts change hours and price, then date and text with a claim that the entry is
    // unbilled, then try to make it free of charge. They all meet the same refusal, so the lock
    // covers the whole entry and not just its amounts.
    for (const auto& args : forsok)
        EXPECT_EQ(feil("prosjekter.lagreTime", args)["feil"],
                  "Fakturerte timer kan ikke endres. Krediter fakturaen først.")
            << args.dump();
    // Deleting goes through another command and must hold the same lock, with its own wording.
    EXPECT_EQ(feil("timeregistreringDb.slett", {{"id", b}})["feil"],
              "Fakturerte timer kan ikke slettes. Krediter fakturaen først.");
    // The full rows are compared with those read before the attempts, so even a partly written
    // change would show.
    EXPECT_EQ(timerAv(p)["rader"], timer["rader"]);
    EXPECT_EQ(ok("fakturaRedigering.ufakturerteTimer", {{"prosjektId", p}})["ider"].size(), 0u);
}

// An entry is billed exactly while a line of a kept invoice carries it: every way the line goes
// away gives the hours back, and a line the editor reopens keeps them through its save.
TEST_F(ProsjektKommandoer, HoursAreBilledExactlyWhileAKeptInvoiceLineCarriesThem) {
    ok("seed.seedHvisTom");  // the chart the booking posts to
    struct Tilfelle {
        // The last two arguments of etterpaa are the customer and project ids. Each case does one
        // thing to the draft and returns the billed state that the common checks after it should
        // find.
        const char* navn;
        // Runs on the saved draft (id, its stored lines); says whether the hours should stay billed.
        std::function<bool(std::int64_t, const Json&, std::int64_t, std::int64_t)> etterpaa;
    };
    // A line without hours, so the hours line can be removed while the invoice still has something
    // to book.
    const Json annenLinje = {{"beskrivelse", "Materialer"}, {"prisPerEnhet", "500"}, {"mvaSats", "25"}};
    // Saves over an existing invoice. The lines given are the whole new set: a stored line whose
    // linjeId is not among them goes away.
    auto lagreMed = [&](std::int64_t id, std::int64_t kundeId, std::int64_t prosjektId, Json linjer, bool bokfor) {
        ok("fakturaRedigering.lagre", {{"fakturaId", id},
                                       {"kundeId", kundeId},
                                       {"fakturadato", "2026-03-10"},
                                       {"betalingsfristDager", 14},
                                       {"prosjektId", prosjektId},
                                       {"linjer", std::move(linjer)},
                                       {"bokfor", bokfor}});
    };
    const Tilfelle tilfeller[] = {
        {"the hours line is removed and the invoice booked",
         [&](std::int64_t id, const Json& lagrede, std::int64_t k, std::int64_t p) {
             // The stored line at index 1 is the materials line, since the hours line was put
             // first. Sending that id alone keeps the materials and drops the hours, and booking
             // afterwards must not leave them marked as billed.
             Json beholdt = annenLinje;
             beholdt["linjeId"] = lagrede[1]["id"];
             lagreMed(id, k, p, Json::array({beholdt}), true);
             return false;
         }},
        {"the draft is deleted",
         [&](std::int64_t id, const Json&, std::int64_t, std::int64_t) {
             ok("fakturaDb.slett", {{"id", id}});
             return false;
         }},
        {"the invoices are reset",
         [&](std::int64_t, const Json&, std::int64_t, std::int64_t) {
             ok("nullstilling.slettAlleFakturaer", {{"bekreftelse", "SLETT FAKTURAER"}});
             return false;
         }},
        {"the reopened hours line is saved with a new text and booked",
         [&](std::int64_t id, const Json& lagrede, std::int64_t k, std::int64_t p) {
             // The reopened line carries its linjeId but no timeIder, as well as a new text. The
             // link to the hours must therefore be kept through the stored line. The materials
             // line has no id and goes in as a new line.
             Json timelinje = {{"beskrivelse", "Arbeid på bad"},
                               {"antall", "4"},
                               {"prisPerEnhet", "950"},
                               {"mvaSats", "25"},
                               {"linjeId", lagrede[0]["id"]}};
             lagreMed(id, k, p, Json::array({timelinje, annenLinje}), true);
             return true;
         }},
    };
    for (const auto& tilfelle : tilfeller) {
        SCOPED_TRACE(tilfelle.navn);
        // Clears the invoices the previous case left, which may be booked. Customers and projects
        // stay, so each case makes its own project and asks about that one.
        ok("nullstilling.slettAlleFakturaer", {{"bekreftelse", "SLETT FAKTURAER"}});
        const auto kari = kunde("Kari AS");
        const auto p = prosjekt("Bad");
        const auto entry = time(p, "2026-03-02", "4", "950", "Riving");
        Json linjer = ok("fakturaRedigering.ufakturerteTimer", {{"prosjektId", p}})["linjer"];
        // The order matters: hours at index 0 and materials at index 1 is what the cases rely on
        // when they pick stored line ids.
        linjer.push_back(annenLinje);
        const Json lagret = ok("fakturaRedigering.lagre", {{"kundeId", kari},
                                                           {"fakturadato", "2026-03-10"},
                                                           {"betalingsfristDager", 14},
                                                           {"prosjektId", p},
                                                           {"linjer", linjer}});
        const auto id = lagret["fakturaId"].get<std::int64_t>();
        const Json lagrede = ok("fakturaDb.linjer", {{"fakturaId", id}});
        // The hours must be billed before the case runs; otherwise a case that expects them back
        // would pass without having released anything.
        ASSERT_EQ(timerAv(p)["fakturert"], "4.0");
        EXPECT_TRUE(flaggetFakturert(entry));

        const bool fakturert = tilfelle.etterpaa(id, lagrede, kari, p);

        // The billed state is checked in the stored column and through the commands, since the two
        // could drift apart if a path updated just one of them.
        EXPECT_EQ(flaggetFakturert(entry), fakturert) << "the stored flag an outside reader sees";
        const Json timer = timerAv(p);
        EXPECT_EQ(timer["fakturert"], fakturert ? "4.0" : "0.0");
        EXPECT_EQ(timer["ufakturert"], fakturert ? "0.0" : "4.0");
        EXPECT_EQ(timer["rader"][0]["statusTekst"], fakturert ? "Fakturert" : "Ufakturert");
        EXPECT_EQ(ok("fakturaRedigering.ufakturerteTimer", {{"prosjektId", p}})["ider"],
                  fakturert ? Json::array() : Json::array({entry}))
            << "an unbilled entry is offered again";
        // The outcome is also tried in practice: a billed entry refuses to be deleted, while a
        // released one can be deleted like any other.
        if (fakturert) {
            EXPECT_EQ(feil("timeregistreringDb.slett", {{"id", entry}})["feil"],
                      "Fakturerte timer kan ikke slettes. Krediter fakturaen først.");
        } else {
            ok("timeregistreringDb.slett", {{"id", entry}});
        }
    }
}

TEST_F(ProsjektKommandoer, AnUnbilledEntryIsEditedAndAnEntryOfAnotherProjectIsNotFound) {
    const auto p = prosjekt("Bad");
    const auto q = prosjekt("Tak");
    const auto id = time(p, "2026-03-02", "2", "800", "Riving");
    // Empty hours are refused with the same message as a number that is not above zero.
    EXPECT_EQ(feil("prosjekter.lagreTime", {{"prosjektId", p}, {"dato", "2026-03-02"}, {"timer", ""}})["feil"],
              "Antall timer må være større enn 0.");
    // The entry exists but belongs to the first project. Sending it with another project's id
    // gives not found; it does not move the entry across.
    EXPECT_EQ(
        feil("prosjekter.lagreTime", {{"id", id}, {"prosjektId", q}, {"dato", "2026-03-02"}, {"timer", "1"}})["feil"],
        "Fant ikke timeregistreringen.");
    EXPECT_EQ(feil("prosjekter.lagreTime", {{"prosjektId", 999}, {"dato", "2026-03-02"}, {"timer", "1"}})["feil"],
              "Fant ikke prosjektet.");
    // An unbilled entry can change date, hours, price and kind in one save. The empty price is
    // stored as "0", while the creation time is still the test clock's noon on 10 March.
    ok("prosjekter.lagreTime", {{"id", id},
                                {"prosjektId", p},
                                {"dato", "2026-03-04"},
                                {"timer", "3.5"},
                                {"timeprisKr", ""},
                                {"fakturafri", true}});
    const Json rad = timerAv(p)["rader"][0];
    EXPECT_EQ(rad["time"]["timer"], "3.5");
    EXPECT_EQ(rad["time"]["timeprisKr"], "0");
    EXPECT_EQ(rad["time"]["dato"], "2026-03-04");
    EXPECT_EQ(rad["statusTekst"], "Fakturafri");
    EXPECT_EQ(rad["time"]["opprettet"], "2026-03-10T12:00:00.000Z");
}

TEST_F(ProsjektKommandoer, DeletingAProjectIsToldHowManyHourEntriesGoWithIt) {
    const auto p = prosjekt("Bad");
    time(p, "2026-03-02", "2", "800", "");
    time(p, "2026-03-03", "1", "0", "", true);
    // The count takes in billable and free entries alike, since both go when the project is
    // deleted. Afterwards the same question answers 0 and not an error.
    EXPECT_EQ(ok("prosjekter.antallTimer", {{"id", p}}), 2);
    ok("prosjektDb.slett", {{"id", p}});
    EXPECT_EQ(ok("prosjekter.antallTimer", {{"id", p}}), 0);
    EXPECT_EQ(ok("prosjekter.liste")["rader"].size(), 0u);
}

TEST_F(ProsjektKommandoer, WarrantyWorkIsValuedAtTheEffectiveRateAndSpreadOverProjects) {
    const auto bad = prosjekt("Bad \"Storgata\"", {{"standardTimeprisKr", "800"}});
    const auto tak = prosjekt("Tak");
    time(bad, "2026-03-02", "1.25", "0", "Lekkasje", true);  // the project's rate: 1000
    time(bad, "2026-03-01", "0.5", "1001", "=1+1", true);    // its own rate: 500.5
    time(tak, "2026-03-03", "2", "0", "", true);             // no rate anywhere: no value
    // This entry would add 9 hours and 6300 kr if it were counted, so a slip in the selection
    // shows clearly in the totals.
    time(tak, "2026-03-03", "9", "700", "billable, not listed");

    const Json o = ok("garantiarbeid.oversikt");
    EXPECT_EQ(o["antall"], 3);
    // 1.25 + 0.5 + 2 = 3.75 hours, shown as 3.8.
    EXPECT_EQ(o["totalTimerTekst"], "3.8");
    EXPECT_EQ(o["totalVerdiKr"], "1501");  // 1500.5 rounded once, from the exact sum
    EXPECT_EQ(o["filterAktivt"], false);
    ASSERT_EQ(o["rader"].size(), 3u);
    // Rows come with the newest date first: 3 March, then 2 March, then 1 March.
    EXPECT_EQ(o["rader"][0]["time"]["prosjektNavn"], "Tak");
    // An entry without a rate has the value null, which is kept apart from zero. In the sums it
    // adds nothing, so its project is listed with "0".
    EXPECT_EQ(o["rader"][0]["verdiKr"], nullptr);
    EXPECT_EQ(o["rader"][1]["verdiKr"], "1000");
    // The entry's own rate comes before the project's: 0.5 × 1001 = 500.5, shown as 501. An entry
    // rate of "0" counts as none, which is why the row above uses 800 and gives 1.25 × 800 = 1000.
    EXPECT_EQ(o["rader"][2]["verdiKr"], "501");
    EXPECT_EQ(
        o["perProsjekt"],
        (Json::array({{{"prosjektId", bad}, {"navn", "Bad \"Storgata\""}, {"timerTekst", "1.8"}, {"verdiKr", "1501"}},
                      {{"prosjektId", tak}, {"navn", "Tak"}, {"timerTekst", "2.0"}, {"verdiKr", "0"}}})));
    EXPECT_EQ(o["prosjekter"].size(), 2u);

    // Only a to date: entries on that date are in, and the filter counts as active.
    const Json filtrert = ok("garantiarbeid.oversikt", {{"tilDato", "2026-03-02"}, {"fraDato", ""}});
    // The empty from date sets no lower limit. The entries of 1 and 2 March are in, and the one
    // from 3 March falls out.
    EXPECT_EQ(filtrert["antall"], 2);
    EXPECT_EQ(filtrert["filterAktivt"], true);
    // The second project has two entries, but the billable one is not warranty work.
    EXPECT_EQ(ok("garantiarbeid.oversikt", {{"prosjektId", tak}})["antall"], 1);
    // 30 February is refused and not rolled over into March.
    EXPECT_EQ(feil("garantiarbeid.oversikt", {{"tilDato", "2026-02-30"}})["feil"], "Ugyldig dato: \"2026-02-30\".");
}

TEST_F(ProsjektKommandoer, TheWarrantyFileIsNamedByTheUtcDateAndWrittenToThePickedPath) {
    // Twenty past midnight in Norway is still the 10th in UTC.
    kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-03-10T23:20:00.000Z"));
    // The line break in the description is there to test the file format: it must stay inside its
    // quoted field and not start a new record.
    const auto bad = prosjekt("Bad", {{"standardTimeprisKr", "800"}});
    time(bad, "2026-03-02", "1.25", "0", "Lekkasje\nvaskerom", true);
    // The expected bytes: a UTF-8 byte order mark, semicolons between fields, quotes around the
    // texts but not around the date or numbers, and no line break at the end. The value is 1.25 ×
    // 800 = 1000.
    const std::string ventet =
        "\xEF\xBB\xBF"
        "Dato;Prosjekt;Timer;Estimert verdi (kr);Beskrivelse\n2026-03-02;\"Bad\";1.25;1000;\"Lekkasje\nvaskerom\"";

    const Json fil = ok("garantiarbeid.fil");
    EXPECT_EQ(fil["filnavn"], "garantiarbeid_2026-03-10.csv");
    EXPECT_EQ(fil["mimeType"], "text/csv;charset=utf-8;");
    // The content crosses as base64 and is decoded before the comparison, so the byte order mark
    // and the line breaks are checked byte for byte.
    const auto bytes = brakvo::data::base64ToUint8(fil["innholdBase64"].get<std::string>());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ventet);

    const auto sti = mappe.sti() / "garantiarbeid.csv";
    // Saving answers with the path it was given, and the file must hold the same bytes as the
    // download above.
    EXPECT_EQ(ok("garantiarbeid.lagre", {{"sti", sti.string()}}), sti.string());
    // Read in binary mode so that no platform translates the line breaks before the comparison.
    std::ifstream inn(sti, std::ios::binary);
    std::stringstream lest;
    lest << inn.rdbuf();
    EXPECT_EQ(lest.str(), ventet);

    // bad + 1 is the id of no project here. An empty selection still gives a file: the mark and
    // the header alone, without a line break. The first line break in ventet ends the header, so
    // cutting there gives just that.
    const auto tom = brakvo::data::base64ToUint8(
        ok("garantiarbeid.fil", {{"prosjektId", bad + 1}})["innholdBase64"].get<std::string>());
    EXPECT_EQ(std::string(tom.begin(), tom.end()), ventet.substr(0, ventet.find('\n')));
}

}  // namespace
