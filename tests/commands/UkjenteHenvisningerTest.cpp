// A record that points at another by id (a voucher, customer, project, account, invoice line) is
// refused before anything is written when that one is not in the books, the repair of a voucher's
// lines included: the message names what is missing, with a code, instead of the schema's bare
// "FOREIGN KEY constraint failed".
#include <gtest/gtest.h>

#include <string>

#include "support/KommandoTest.h"

namespace {

using Json = brakvo::commands::Json;

// Sends each command a reference to a record that does not exist and expects a named refusal with
// the code ikke_funnet and no new rows. SetUp builds the records that the cases need as valid
// counterparts, so that a request has just one reference leading nowhere. Voucher 1 is written by
// SQL because one of its lines has no account, the state that the repair command is tried on.
// tellRader is read before the first case and after the last, and the two counts must agree.
class UkjenteHenvisninger : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
        // The cases refer to this customer and the hour below by id 1, as the hour does to the
        // project. The order matters: the project must exist before hours can be entered on it.
        ok("kundeDb.opprett", {{"kunde", {{"navn", "Kari Nordmann"}}}});
        ok("prosjekter.lagre", {{"navn", "Bad"}, {"status", "aktiv"}});
        ok("prosjekter.lagreTime", {{"prosjektId", 1}, {"dato", "2026-03-04"}, {"timer", "2"}});
        // Voucher 1, posted by another program with a line of no account.
        db()->kjorSkript(R"(
INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
  VALUES ('1-2026', 1, 2026, '2026-03-07', 'Fra banken', 1, '2026-03-07T08:00:00.000Z');
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES (1, NULL, '80', '0');
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT 1, id, '0', '80' FROM konto WHERE nummer = 1920;
)");
    }

    // Adds up the rows of all the listed tables into one figure. A command that gets a case here
    // but writes to another table needs that table in the list, or its stray rows go unseen.
    std::int64_t tellRader() {
        std::int64_t n = 0;
        for (const char* tabell : {"vedlegg", "bilag", "faktura", "tilbud", "gjentakende_faktura", "prosjekter",
                                   "timeregistrering", "kjorebok", "periodisering", "inngaaende_saldo_per_aar"})
            n += db()->hentEn(std::string("SELECT COUNT(*) AS n FROM ") + tabell)->heltall("n");
        return n;
    }
};

// Far above the ids that rows get in this small database, so it matches none of them in any table.
constexpr std::int64_t kUkjent = 999999;

// A complete, valid line, so that an invoice, offer or template is refused for its customer or
// project and not for its contents.
Json linje() { return {{"beskrivelse", "Arbeid"}, {"antall", "1"}, {"prisPerEnhet", "100"}, {"mvaSats", "25"}}; }

TEST_F(UkjenteHenvisninger, ARecordPointingAtNothingIsRefusedByNameAndNothingIsWritten) {
    struct Tilfelle {
        const char* kommando;
        Json args;
        const char* feil;
    };
    // The only line, with 10 in debit and nothing in credit, does not balance. The case sends it
    // with postert false and still expects the account to be what is refused.
    const Json bilagslinjer = Json::array({{{"kontoId", kUkjent}, {"debet", "10"}, {"kredit", "0"}}});
    // Where a request holds several references, the others are good: markerFakturert gets the
    // existing hour 1 with an unknown invoice line, and the repair gets voucher 1 with an unknown
    // account. bilagDb.opprett appears twice, once for an account in a line and once for a
    // project, the latter without lines so that no account comes into it.
    const Tilfelle tilfeller[] = {
        {"vedleggDb.opprett",
         {{"vedlegg",
           {{"bilagId", kUkjent}, {"filnavn", "a.pdf"}, {"data", "JVBERg=="}, {"mimeType", "application/pdf"}}}},
         "Fant ikke bilaget."},
        {"bilagVedlegg.leggTil",
         {{"bilagId", kUkjent}, {"filnavn", "a.pdf"}, {"data", "JVBERg=="}},
         "Bilaget finnes ikke."},
        {"bilagDb.opprett",
         {{"bilag", {{"dato", "2026-03-02"}, {"beskrivelse", "Papir"}, {"postert", false}, {"linjer", bilagslinjer}}}},
         "Fant ikke kontoen."},
        {"bilagDb.opprett",
         {{"bilag",
           {{"dato", "2026-03-02"}, {"beskrivelse", "Papir"}, {"prosjektId", kUkjent}, {"linjer", Json::array()}}}},
         "Fant ikke prosjektet."},
        {"fakturaDb.opprett",
         {{"faktura",
           {{"kundeId", kUkjent},
            {"fakturadato", "2026-03-10"},
            {"forfallsdato", "2026-03-24"},
            {"linjer", {linje()}}}}},
         "Fant ikke kunden."},
        {"fakturaRedigering.lagre",
         {{"kundeId", 1}, {"prosjektId", kUkjent}, {"fakturadato", "2026-03-10"}, {"linjer", {linje()}}},
         "Fant ikke prosjektet."},
        {"tilbudDb.opprett",
         {{"tilbud", {{"kundeId", kUkjent}, {"tittel", "T"}, {"dato", "2026-03-10"}, {"linjer", {linje()}}}}},
         "Fant ikke kunden."},
        {"gjentakendeFakturaDb.opprett",
         {{"mal",
           {{"kundeId", kUkjent},
            {"navn", "Drift"},
            {"frekvens", "manedlig"},
            {"startDato", "2026-01-01"},
            {"nesteDato", "2026-04-01"},
            {"linjer", {linje()}}}}},
         "Fant ikke kunden."},
        {"prosjekter.lagre", {{"navn", "Tak"}, {"status", "aktiv"}, {"kundeId", kUkjent}}, "Fant ikke kunden."},
        {"prosjektDb.opprett",
         {{"prosjekt", {{"navn", "Tak"}, {"status", "aktiv"}, {"kundeId", kUkjent}}}},
         "Fant ikke kunden."},
        {"timeregistreringDb.opprett",
         {{"time", {{"prosjektId", kUkjent}, {"dato", "2026-03-04"}, {"timer", "2"}}}},
         "Fant ikke prosjektet."},
        {"prosjekter.lagreTime",
         {{"prosjektId", kUkjent}, {"dato", "2026-03-04"}, {"timer", "2"}},
         "Fant ikke prosjektet."},
        {"timeregistreringDb.markerFakturert",
         {{"ider", {1}}, {"fakturaLinjeId", kUkjent}},
         "Fant ikke fakturalinjen."},
        {"periodiseringDb.opprett",
         {{"periodisering",
           {{"navn", "Forsikring"},
            {"totalBeloep", "1200"},
            {"kontoKostnad", 6400},
            {"kontoForskudd", 1740},
            {"startDato", "2026-01-01"},
            {"antallMaaneder", 12},
            {"bilagIdOpprinnelig", kUkjent}}}},
         "Fant ikke bilaget."},
        {"bilagDb.rettHerreloestBilag", {{"id", 1}, {"kontoer", kUkjent}}, "Fant ikke kontoen."},
        {"ibPerAarDb.sett", {{"kontoId", kUkjent}, {"aar", 2026}, {"beloep", "100"}}, "Fant ikke kontoen."},
    };
    // Taken after SetUp, so the fixture's own rows are part of the baseline.
    const auto foer = tellRader();
    for (const auto& t : tilfeller) {
        // Puts the command and its arguments in the failure message, which otherwise would not
        // tell which round of the loop failed.
        SCOPED_TRACE(std::string(t.kommando) + " " + t.args.dump());
        const Json svar = feil(t.kommando, t.args);
        EXPECT_EQ(svar["feil"], t.feil);
        // The wording varies between commands ("Fant ikke bilaget.", "Bilaget finnes ikke."), but
        // the code is the same for every case.
        EXPECT_EQ(svar["kode"], "ikke_funnet");
    }
    // One comparison covers all the cases together, so a difference here shows that some command
    // wrote a row, but not which one.
    EXPECT_EQ(tellRader(), foer);
}

}  // namespace
