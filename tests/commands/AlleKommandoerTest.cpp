// Every core command of the manifest, run once through the checked call on books that hold one of
// each record the commands take an id of, with every outside service answering from a stand-in: a
// reply must keep to the shape the command declares, so no reply builder goes unrun and a key
// renamed in a builder alone fails here. A command may be refused only where the list below says
// why, and then with the program's own error (a message and a code the manifest lists, which is the
// list the page's codes are held to), never a stray exception from a library.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/KommandoTest.h"
#include "support/LoopbackTjener.h"

using namespace brakvo;
using commands::Json;

namespace {

// One test's parameter: the command to run and what it takes, as the manifest has it.
struct Kommando {
    std::string navn;
    Json argumenter;  // the manifest's list: name, kind, whether required
};

// Googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Kommando. Without it a failing test would describe its parameter in googletest's general form
// instead of by the command's name.
void PrintTo(const Kommando& k, std::ostream* ut) { *ut << k.navn; }

// The path is a macro set by the build. A file that cannot be read gives the parser no input and
// it throws, so a wrong path does not pass as a manifest with no commands.
Json manifest() {
    std::ifstream inn(BRAKVO_KOMMANDOMANIFEST);
    return Json::parse(inn);
}

// Picks the commands whose source lies under core/; the host's own are left out, as a core context
// cannot run them. It is called while googletest sets up the tests, before any test body, so a
// command added to the manifest gets its test with no change here.
std::vector<Kommando> kjernensKommandoer() {
    const Json m = manifest();
    std::vector<Kommando> ut;
    for (const auto& k : m["kommandoer"])
        if (k["kilde"].get<std::string>().starts_with("core/"))
            ut.push_back({k["navn"].get<std::string>(), k["argumenter"]});
    return ut;
}

// The commands these books cannot carry through, and why; each must still refuse with a code.
const std::map<std::string, const char*>& avvistMedVilje() {
    // The text is the reason, shown in the failure if the command one day succeeds. A name must
    // match the manifest's to the letter, or the command is held to the rule for the others and
    // has to succeed.
    static const std::map<std::string, const char*> liste = {
        {"kvitteringer.status", "asks after a reading started earlier in the same run"},
        {"oppdatering.fremdrift", "the updater is the host's, absent from a core context"},
    };
    return liste;
}

// The ids of the records the books are made with: each is the first of its table (id 1) but for
// the draft invoice (2), the draft voucher (2) and the voucher with a line of no account (3).
constexpr const char* kPdf = "JVBERi0xLjQKJSVFT0YK";  // "%PDF-1.4\n%%EOF\n"
// Amounts are texts and not numbers, as the commands take decimals. It comes to 1000 before VAT
// and 1250 with it. The template and the quote below copy this line when they are initialised, so
// it must stay above them.
const Json kFakturalinje = {{"beskrivelse", "Arbeid"}, {"antall", "1"}, {"prisPerEnhet", "1000"}, {"mvaSats", "25"}};

// One of each record the books are made with, which the commands then create or change.
const Json kEiendel = {{"navn", "Bil"}, {"kjopDato", "2026-01-15"}, {"kjopBeloep", "60000"}, {"levetidAar", 5}};
// 1200 over 12 months is 100 a month, from the January before the test's clock. The accounts are
// given by number here, not by id as in a voucher's lines.
const Json kPeriodisering = {{"navn", "Forsikring"},  {"totalBeloep", "1200"},     {"kontoKostnad", 6400},
                             {"kontoForskudd", 1740}, {"startDato", "2026-01-01"}, {"antallMaaneder", 12}};
// The next due date lies after the test's clock of 10 March 2026, so this cost is not yet due when
// the commands run.
const Json kFastKostnad = {{"navn", "Telefon"},
                           {"beloep", "499"},
                           {"mvaSats", "25"},
                           {"kontoNr", 6900},
                           {"motkontoNr", 1920},
                           {"frekvens", "manedlig"},
                           {"nesteForfall", "2026-04-01"},
                           {"aktiv", true}};
// 40 kilometres at 3.5 comes to 140.
const Json kTur = {{"dato", "2026-03-03"}, {"fra", "Oslo"},     {"til", "Drammen"},
                   {"formal", "Kunde"},    {"kilometer", "40"}, {"sats", "3.5"}};
// The next date, 1 March, is before the test's clock of 10 March, so the template has an invoice
// due.
const Json kMal = {{"kundeId", 1},
                   {"navn", "Drift"},
                   {"frekvens", "manedlig"},
                   {"startDato", "2026-03-01"},
                   {"nesteDato", "2026-03-01"},
                   {"linjer", Json::array({kFakturalinje})}};
// Has no status of its own; the books mark their copy as sent when they save it.
const Json kTilbud = {
    {"kundeId", 1}, {"tittel", "Tak"}, {"dato", "2026-03-09"}, {"linjer", Json::array({kFakturalinje})}};

// Posted paper bought from the bank account.
const Json kBilag = {{"dato", "2026-03-06"},
                     {"beskrivelse", "Papir"},
                     {"postert", true},
                     {"linjer", Json::array({{{"kontoId", "konto:6800"}, {"debet", "100"}, {"kredit", "0"}},
                                             {{"kontoId", "konto:1920"}, {"debet", "0"}, {"kredit", "100"}}})}};

// Takes `post` by value, so the shared constants stay as they are. update() replaces whole
// top-level values: a changed "linjer" takes the place of the old list and is not merged into it.
Json med(Json post, const Json& endring) {
    post.update(endring);
    return post;
}

// Arguments a command gets on top of (or in place of) those built from the kinds, where the plain
// ones would only ever reach its first check. In texts, "{mappe}" is the test's folder; a text
// "konto:<nummer>" becomes that account's id.
const std::map<std::string, Json>& egneArgumenter() {
    // Built on the first call, after the constants above are in place. The ids follow the books:
    // deleting and posting use 2, the draft, where 1 is booked. The database copy's file name
    // holds the moment the books are made at, so a change of that clock must be made here too.
    // March lies in VAT term 2, hence the terms below. Confirmation words must match the command's
    // own exactly.
    static const std::map<std::string, Json> tabell = {
        {"aiAktivitetDb.settStatus", {{"status", "forkastet"}}},
        {"backupZip.sjekkBackup", {{"sti", "{mappe}/backup.zip"}}},
        {"backupZip.sjekkForGjenoppretting", {{"sti", "{mappe}/backup.zip"}}},
        {"backupZip.gjenopprettFraBackup", {{"sti", "{mappe}/backup.zip"}, {"bekreftelse", "OVERSKRIV"}}},
        {"bilagDb.finnByNummer", {{"nummer", "1"}}},
        {"bilagDb.slett", {{"id", 2}}},
        {"bilagDb.endeligSlett", {{"id", 2}}},
        {"bilagDb.poster", {{"id", 2}}},
        {"bilagDb.opprett", {{"bilag", kBilag}}},
        {"bilagDb.rettHerreloestBilag", {{"id", 3}, {"kontoer", "konto:6800"}}},
        {"bilagsskjema.lagre", {{"skjema", kBilag}}},
        {"brreg.hentEnhetFraBrreg", {{"organisasjonsnummer", "923609016"}}},
        {"bilagVedlegg.leggTil", {{"data", kPdf}, {"filnavn", "kvittering.pdf"}}},
        {"databaseKopier.gjenopprettDatabaseKopi",
         {{"sti", "{mappe}/Documents/Brakvo-backups/brakvo-2026-03-10-12-00-00.db"}}},
        {"dataImport.analyserHovedbokCsv", {{"sti", "{mappe}/hovedbok.csv"}}},
        {"dataImport.importerHovedbokCsv", {{"sti", "{mappe}/hovedbok.csv"}}},
        {"dataImport.analyserSaftImport", {{"sti", "{mappe}/saft.xml"}, {"type", "fil"}}},
        {"dataImport.importerSaft", {{"sti", "{mappe}/saft.xml"}, {"type", "fil"}}},
        // "Kjøpsdato;Varetekst;Beløp" and one row of screws
        {"dataImport.materialkostKolonner",
         {{"data", "S2rDuHBzZGF0bztWYXJldGVrc3Q7QmVsw7hwCjAzLjAyLjIwMjY7U2tydWVyOzEyNSwwMAo="}}},
        {"dataImport.materialkostForhaandsvisning",
         {{"data", "S2rDuHBzZGF0bztWYXJldGVrc3Q7QmVsw7hwCjAzLjAyLjIwMjY7U2tydWVyOzEyNSwwMAo="},
          {"datoKolonne", 0},
          {"beskrivelseKolonne", 1},
          {"belopKolonne", 2}}},
        {"dataImport.importerMaterialkost",
         {{"data", "S2rDuHBzZGF0bztWYXJldGVrc3Q7QmVsw7hwCjAzLjAyLjIwMjY7U2tydWVyOzEyNSwwMAo="},
          {"datoKolonne", 0},
          {"beskrivelseKolonne", 1},
          {"belopKolonne", 2},
          {"linjer", {2}},
          {"kostnadskontoId", "konto:6800"},
          {"bankkontoId", "konto:1920"}}},
        {"eiendelDb.opprett", {{"eiendel", med(kEiendel, {{"navn", "Sag"}, {"levetidAar", 3}})}}},
        {"eiendelDb.oppdater", {{"eiendel", med(kEiendel, {{"id", 1}})}}},
        {"eiendeler.lagre", {{"eiendel", med(kEiendel, {{"id", 1}, {"levetidAar", 4}})}}},
        {"eiendeler.endringSporsmaal", {{"eiendel", med(kEiendel, {{"id", 1}, {"levetidAar", 4}})}}},
        {"fakturaBokforing.bokforFaktura", {{"fakturaId", 2}}},
        {"fakturaBokforing.redigerFaktura",
         {{"endring",
           {{"kundeId", 1},
            {"fakturadato", "2026-03-05"},
            {"forfallsdato", "2026-03-19"},
            {"linjer", Json::array({kFakturalinje})}}}}},
        {"fakturaDb.oppdater",
         {{"id", 2},
          {"endring",
           {{"kundeId", 1},
            {"fakturadato", "2026-03-07"},
            {"forfallsdato", "2026-03-21"},
            {"linjer", Json::array({kFakturalinje})}}}}},
        {"fakturaDb.opprett",
         {{"faktura",
           {{"kundeId", 1},
            {"fakturadato", "2026-03-08"},
            {"forfallsdato", "2026-03-22"},
            {"linjer", Json::array({kFakturalinje})}}}}},
        {"fakturaDb.slett", {{"id", 2}}},
        {"fakturaRedigering.lagre", {{"kundeId", 1}, {"linjer", Json::array({kFakturalinje})}}},
        {"fakturaUtsending.forberedEpostklient", {{"til", "kari@example.no"}}},
        {"fakturaUtsending.sendFakturaEpost", {{"til", "kari@example.no"}}},
        {"fasteKostnader.lagre", {{"kostnad", kFastKostnad}}},
        {"fastKostnadDb.opprett", {{"kostnad", kFastKostnad}}},
        {"fastKostnadDb.oppdater",
         {{"kostnad", med(kFastKostnad, {{"id", 1}, {"navn", "Husleie"}, {"beloep", "5000"}})}}},
        {"fradrag.beregnDiett", {{"type", "dagsdiett_lang"}}},
        {"fradrag.bokforDiett", {{"type", "dagsdiett_lang"}, {"reisemaal", "Bergen"}, {"formaal", "Kunde"}}},
        {"fradrag.bokforElektronisk", {{"aar", 2026}, {"beloep", "1000"}}},
        {"fradrag.bokforHjemmekontor", {{"aar", 2026}, {"metode", "sjablong"}}},
        {"fremdrift.stand", {{"jobb", "backup"}}},
        {"gjentakendeFaktura.lagre", kMal},
        {"gjentakendeFakturaDb.opprett", {{"mal", kMal}}},
        {"innstillinger.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "SETT IB"}}},
        {"saldoberegner.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "SETT IB"}}},
        {"kjorebok.bokforSamlebilag", {{"aar", 2026}, {"kjoringIder", {1}}}},
        {"kjorebok.lagreKjoring", kTur},
        {"kjorebokDb.opprett", {{"tur", med(kTur, {{"til", "Asker"}})}}},
        {"kjorebokDb.oppdater", {{"tur", med(kTur, {{"id", 1}, {"til", "Asker"}})}}},
        {"konfigurasjonDb.settBransje", {{"bransje", "handverker"}}},
        {"kundeDb.opprett", {{"kunde", {{"navn", "Ola Hansen"}}}}},
        {"kundeDb.oppdater", {{"kunde", {{"id", 1}, {"navn", "Kari Nordmann"}, {"epost", "kari@example.no"}}}}},
        {"kvitteringer.les", {{"data", kPdf}, {"filnavn", "kvittering.pdf"}, {"mimeType", "application/pdf"}}},
        {"likviditet.prognose", {{"maaneder", 3}}},
        {"lokalLagring.sett", {{"nokkel", "brakvo:tema"}, {"verdi", "lys"}}},
        {"lokalLagring.fjern", {{"nokkel", "brakvo:tema"}}},
        {"mva.lagreXml", {{"aar", 2026}, {"termin", 2}, {"sti", "{mappe}/mva.xml"}}},
        {"mva.meldingsdata", {{"aar", 2026}, {"termin", 2}}},
        {"mva.rapport", {{"aar", 2026}, {"termin", 2}}},
        {"mva.terminer", {{"aar", 2026}}},
        {"mobilKvittering.hent", {{"id", "k1"}, {"filnavn", "k.pdf"}}},
        {"nullstilling.nullstillAlt", {{"bekreftelse", "NULLSTILL ALT"}}},
        {"nullstilling.nullstillIngåendeSaldoer", {{"bekreftelse", "NULLSTILL IB"}}},
        {"nullstilling.nullstillKontoaktivering", {{"bekreftelse", "TILBAKESTILL"}}},
        {"nullstilling.slettAlleBilag", {{"bekreftelse", "SLETT BILAG"}}},
        {"nullstilling.slettAlleFakturaer", {{"bekreftelse", "SLETT FAKTURAER"}}},
        {"nullstilling.slettAlleKunder", {{"bekreftelse", "SLETT KUNDER"}}},
        {"onboarding.fullfor", {{"bransje", "handverker"}}},
        {"onboarding.lagreFirma", {{"bransje", "handverker"}, {"firma", {{"navn", "Nordmann Bygg"}}}}},
        {"periodisering.lagre", {{"periodisering", kPeriodisering}}},
        {"periodisering.endringSporsmaal",
         {{"periodisering", med(kPeriodisering, {{"id", 1}, {"totalBeloep", "2400"}})}}},
        {"periodiseringDb.opprett", {{"periodisering", kPeriodisering}}},
        {"periodiseringDb.oppdater", {{"periodisering", med(kPeriodisering, {{"id", 1}})}}},
        {"privatBevegelse.bokfor", {{"bankKontoId", "konto:1920"}, {"type", "uttak"}, {"beloep", "500"}}},
        {"prosjektDb.opprett", {{"prosjekt", {{"navn", "Tak"}, {"status", "aktiv"}}}}},
        {"prosjektDb.oppdater", {{"prosjekt", {{"id", 1}, {"navn", "Bad"}, {"status", "aktiv"}, {"kundeId", 1}}}}},
        {"prosjekter.lagre", {{"navn", "Tak"}, {"status", "aktiv"}}},
        {"prosjekter.lagreTime", {{"timer", "1.5"}}},
        {"regler.nesteForfall", {{"frekvens", "manedlig"}}},
        {"regler.beregnNesteForfall", {{"frekvens", "manedlig"}}},
        {"saft.genererSaft", {{"aar", 2026}, {"sti", "{mappe}/eksport.xml"}}},
        {"skattemelding.forhaandsvis", {{"aar", 2026}, {"foedselsnummer", "01010012356"}}},
        {"skattemelding.lagreXml", {{"aar", 2026}, {"foedselsnummer", "01010012356"}, {"sti", "{mappe}/ns.xml"}}},
        {"tilbudDb.erstatt", {{"tilbud", med(kTilbud, {{"tittel", "Bad"}})}}},
        {"tilbudDb.opprett", {{"tilbud", kTilbud}}},
        {"tilbudDb.oppdaterStatus", {{"status", "akseptert"}}},
        {"tilbudRedigering.lagre", kTilbud},
        {"timeregistreringDb.opprett", {{"time", {{"prosjektId", 1}, {"dato", "2026-03-05"}, {"timer", "3"}}}}},
        {"timeregistreringDb.oppdater",
         {{"time", {{"id", 1}, {"prosjektId", 1}, {"dato", "2026-03-04"}, {"timer", "2.5"}, {"timeprisKr", "900"}}}}},
        {"valutakurs.hent", {{"valuta", "EUR"}, {"dato", "2026-03-09"}, {"beloep", "100"}}},
        {"vedleggDb.opprett",
         {{"vedlegg", {{"bilagId", 1}, {"filnavn", "a.pdf"}, {"data", kPdf}, {"mimeType", "application/pdf"}}}}},
    };
    return tabell;
}

// Commands run first, where a command's own rule would refuse it on these books.
const std::map<std::string, std::vector<std::pair<const char*, Json>>>& forarbeid() {
    // These run through ok() as they are written: the placeholders of the table above are not
    // filled in here, so ids must be plain numbers. Quote 1 belongs to customer 1, which is why it
    // has to go before the customer can.
    static const std::map<std::string, std::vector<std::pair<const char*, Json>>> tabell = {
        // A customer with a quote is kept.
        {"kundeDb.slett", {{"tilbudDb.slett", {{"id", 1}}}}},
        {"nullstilling.slettAlleKunder", {{"tilbudDb.slett", {{"id", 1}}}}},
        {"nullstilling.nullstillAlt", {{"tilbudDb.slett", {{"id", 1}}}}},
        // Only an accepted quote becomes an invoice.
        {"tilbudDb.konverterTilFaktura", {{"tilbudDb.oppdaterStatus", {{"id", 1}, {"status", "akseptert"}}}}},
    };
    return tabell;
}

// Runs `navn` in `kontekst` and expects it to succeed.
Json ok(app::Kontekst& kontekst, const char* navn, const Json& args) {
    // Uses an expectation and not an assertion, because ASSERT needs a function that returns
    // nothing. After a refusal it therefore goes on and returns the error object, and the caller
    // may fail again on it.
    auto svar = test::kjor(kontekst, navn, args);
    EXPECT_TRUE(svar.ok) << navn << ": " << svar.verdi.dump();
    return svar.verdi;
}

// Account ids are given out by the database and differ from account numbers, so lines that need an
// id ask for it here. With no such account there is no id to read, and get() throws.
std::int64_t kontoId(app::Kontekst& k, int nummer) {
    return ok(k, "kontoDb.finn", {{"nummer", nummer}})["id"].get<std::int64_t>();
}

// The books, made once for the run through the commands (and, for the assistant's draft and a line
// of no account, as the connector writes them) and copied for each command.
class Bokene {
public:
    // Made on the first call and kept until the program ends. Later tests only copy the folder, so
    // the cost of seeding and filling the books is paid once per run. A failure while making them
    // shows up in whichever test came first.
    static const std::filesystem::path& mappe() {
        static const Bokene b;
        return b.mappe_.sti();
    }

private:
    test::TempMappe mappe_;

    Bokene() {
        // The context is local to this constructor, so it is gone and its database closed before
        // mappe() returns and a test starts copying the files. The clock is the same one SetUp
        // uses, which keeps the books' dates in the past for the tests.
        app::Kontekst k(
            test::testOppsett(mappe_.sti(), mappe_.sti(), grunn::klokke::lesIso("2026-03-10T12:00:00.000Z")));
        const auto sti = [&](const char* navn) { return (mappe_.sti() / navn).string(); };
        ok(k, "seed.seedHvisTom", Json::object());  // the chart of accounts, as at start-up
        ok(k, "firmaDb.oppdater",
           {{"id", 1},
            {"endring",
             {{"navn", "Nordmann Bygg"},
              {"organisasjonsnummer", "923609016"},
              {"adresse", "Storgata 1"},
              {"postnummer", "0155"},
              {"poststed", "Oslo"},
              {"epost", "post@nordmannbygg.no"},
              {"bankkonto", "12345678903"},
              {"mvaRegistrert", true}}}});
        ok(k, "kundeDb.opprett", {{"kunde", {{"navn", "Kari Nordmann"}, {"epost", "kari@example.no"}}}});
        // The order decides the ids: the booked one must come first to be invoice 1 and to give
        // voucher 1, and the table of arguments counts on invoice 2 being open to changes.
        for (const bool bokfor : {true, false})  // invoice 1 booked (voucher 1), invoice 2 a draft
            ok(k, "fakturaRedigering.lagre",
               {{"kundeId", 1},
                {"fakturadato", "2026-03-05"},
                {"betalingsfristDager", 14},
                {"linjer", Json::array({kFakturalinje})},
                {"bokfor", bokfor}});
        // The lines need real ids, so they are looked up; the "konto:" texts are replaced only in
        // the arguments of a test.
        ok(k, "bilagsskjema.lagre",  // voucher 2, a draft
           {{"skjema",
             {{"dato", "2026-03-06"},
              {"beskrivelse", "Kontorrekvisita"},
              {"postert", false},
              {"linjer", Json::array({{{"kontoId", kontoId(k, 6800)}, {"debet", "250"}, {"kredit", "0"}},
                                      {{"kontoId", kontoId(k, 1920)}, {"debet", "0"}, {"kredit", "250"}}})}}}});
        // Hung on voucher 1, which exists because the first invoice was booked above.
        ok(k, "vedleggDb.opprett",
           {{"vedlegg",
             {{"bilagId", 1}, {"filnavn", "faktura.pdf"}, {"data", kPdf}, {"mimeType", "application/pdf"}}}});
        // The project must come before the hours, which refer to it as project 1. From here on
        // each record is the first of its kind and gets id 1, the value a whole-number argument is
        // given by default.
        ok(k, "prosjekter.lagre", {{"navn", "Bad"}, {"status", "aktiv"}, {"kundeId", 1}});
        ok(k, "prosjekter.lagreTime",
           {{"prosjektId", 1},
            {"dato", "2026-03-04"},
            {"timer", "2"},
            {"timeprisKr", "900"},
            {"beskrivelse", "Riving"}});
        ok(k, "eiendeler.lagre", {{"eiendel", kEiendel}});
        ok(k, "periodisering.lagre", {{"periodisering", kPeriodisering}});
        ok(k, "fasteKostnader.lagre", {{"kostnad", kFastKostnad}});
        ok(k, "kjorebok.lagreKjoring", kTur);
        ok(k, "gjentakendeFaktura.lagre", kMal);
        // Marked as sent, so the quote is past its draft stage when the tests set it to accepted.
        ok(k, "tilbudRedigering.lagre", med(kTilbud, {{"markerSendt", true}}));
        {
            // Held inside this block alone, so the connection is given back before the commands
            // that follow need one.
            auto db = k.database().leie();
            // Voucher 3, posted by another program with a line of no account; the assistant's
            // draft of voucher 2.
            db->kjorSkript(R"(
INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, postert_tidspunkt, opprettet)
  VALUES ('3-2026', 3, 2026, '2026-03-07', 'Fra banken', 1, '2026-03-07T08:00:00.000Z', '2026-03-07T08:00:00.000Z');
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT 3, NULL, '80', '0';
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT 3, id, '0', '80' FROM konto WHERE nummer = 1920;
INSERT INTO ai_aktivitet (type, tittel, ref_bilag_id, opprettet)
  VALUES ('bilag_kvittering', 'Kontorrekvisita', 2, '2026-03-06T09:00:00.000Z');
)");
        }
        // 100 in debit and 100 in credit, so the ledger balances, and dated 2025, apart from the
        // year of the other records. The temporary stream closes at the end of the statement,
        // which leaves the file complete.
        std::ofstream(sti("hovedbok.csv")) << "Konto;Bilag;Dato;Beskrivelse;Beløp\n6800;1;2025-06-01;Papir;100\n"
                                              "1920;1;2025-06-01;Papir;-100\n";
        // The file the SAF-T commands read is an export of these same books, so it knows the
        // accounts and vouchers above.
        ok(k, "saft.genererSaft", {{"aar", 2026}, {"sti", sti("saft.xml")}});
        ok(k, "backupZip.lagFullBackup", {{"sti", sti("backup.zip")}});
        // Last, with the full backup, so that both copies hold the records made above and a
        // restore brings back books the checks can use. The copy is named after the fixed clock.
        ok(k, "databaseKopier.lagDatabaseKopi", Json::object());
    }
};

// One test per command, each on its own copy of the books, because many commands delete or change
// what others need.
class AlleKommandoer : public ::testing::TestWithParam<Kommando> {
protected:
    // Declared before the context and so destroyed after it: the database is closed by the time
    // the folder goes.
    test::TempMappe mappe;
    // Every outside service answers from one stand-in on loopback, as it does when all is well.
    LoopbackTjener tjeneste;

    // The routes must be in place before the server starts. Each gives one fixed reply, whatever
    // the request holds beyond its path.
    void svarSomTjenestene() {
        auto& t = tjeneste.tjener;
        // Captures the two pointers and not the text, so it may be given string literals, which
        // live as long as the program, but not the c_str() of a temporary.
        const auto svar = [](const char* kropp, const char* type) {
            return [kropp, type](const httplib::Request&, httplib::Response& s) { s.set_content(kropp, type); };
        };
        // Any organisation number gets this same company; the number in the reply is the one
        // brreg.hentEnhetFraBrreg asks for.
        t.Get(R"(/enhetsregisteret/api/enheter/(\d+))",
              svar(R"({"organisasjonsnummer": "923609016", "navn": "NORDMANN BYGG AS",
                       "forretningsadresse": {"adresse": ["Storgata 1"], "postnummer": "0155", "poststed": "OSLO"}})",
                   "application/json"));
        // One row, for 9 March 2026, the day valutakurs.hent asks for.
        t.Get(R"(/api/data/EXR/(.+))", svar("TIME_PERIOD;OBS_VALUE\n2026-03-09;11.5\n", "text/csv"));
        t.Post("/kvittering/start", svar(R"({"opplastingsUrl": "https://example.no/last-opp/1"})", "application/json"));
        // The id and file name are those mobilKvittering.hent is given in the table of arguments.
        t.Get("/kvittering/sjekk",
              svar(R"({"kvitteringer": [{"id": "k1", "filnavn": "k.pdf", "mime_type": "application/pdf"}]})",
                   "application/json"));
        t.Get(R"(/kvittering/hent/(.+))", svar("%PDF-1.4\n%%EOF\n", "application/pdf"));
        t.Post("/api/send-faktura", svar("ok", "text/plain"));
    }
    std::unique_ptr<app::Kontekst> kontekst;

    void SetUp() override {
        // Brings the database along with the ledger file, the SAF-T file and the backups, so that
        // paths under "{mappe}" lead to this test's own copies.
        std::filesystem::copy(Bokene::mappe(), mappe.sti(), std::filesystem::copy_options::recursive);
        svarSomTjenestene();
        tjeneste.start();
        auto o = test::testOppsett(mappe.sti(), mappe.sti(), grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"));
        // Read after start(), since the address with its port is known first when the server is
        // listening.
        const auto url = tjeneste.url();
        // Filled in by position: the third value is the token and the rest are addresses, so a new
        // member in the structure has to be matched here in the same place.
        o.adresser = {url, url, "token", url, url, url};
        // Made last, when the books are in the folder and the services answer.
        kontekst = std::make_unique<app::Kontekst>(std::move(o));
    }

    // A value of the argument's kind that points at the books' records.
    Json verdiFor(const Json& argument) const {
        const auto art = argument["art"].get<std::string>();
        const auto navn = argument["navn"].get<std::string>();
        // 1 is the first record of its table, so an id points at something that exists. A year has
        // to be 2026, where the books' own vouchers are dated.
        if (art == "heltall") return navn == "aar" ? 2026 : 1;
        // Text, as for the amounts in the records above.
        if (art == "desimal") return "100";
        if (art == "dato") return "2026-03-10";
        // False leaves an optional action off where a command asks for a yes or no.
        if (art == "flagg") return false;
        if (art == "liste") return Json::array();
        if (art == "tekst") {
            if (navn == "sti") return "{mappe}/fil";  // a path stays inside the test's folder
            // For dates declared as plain text. The first letter is left out of the search so that
            // both "dato" and "startDato" match.
            if (navn.find("ato") != std::string::npos) return "2026-03-10";
            return "x";
        }
        // An empty object seldom satisfies a command that wants a record, so most of those have
        // their own entry in the table.
        return Json::object();  // a record or free JSON
    }

    // The table's placeholders made real for this test's books.
    void fyllInn(Json& verdi) {
        // Goes down through lists and objects and changes the values in place, so a placeholder
        // may sit as deep as a voucher's line.
        if (verdi.is_structured()) {
            for (auto& v : verdi) fyllInn(v);
        } else if (verdi.is_string()) {
            auto tekst = verdi.get<std::string>();
            // "konto:6800" loses its first six characters, and 6800 is looked up in this test's
            // own database. The text after the colon must be a number, or std::stoi throws.
            if (tekst.starts_with("konto:")) {
                verdi = kontoId(*kontekst, std::stoi(tekst.substr(6)));
            } else if (const auto i = tekst.find("{mappe}"); i != std::string::npos) {
                // 7 is the length of "{mappe}", and the first one in the text is replaced. The
                // text is a copy, so writing the result back to `verdi` is in order.
                verdi = tekst.replace(i, 7, mappe.sti().string());
            }
        }
    }

    // Starts from the arguments the manifest requires; an optional one is sent only if the table
    // names it. The table goes on top and wins where both have a value. Placeholders are filled in
    // last, because the default for a path has one as well.
    Json argumenterFor(const Kommando& k) {
        Json args = Json::object();
        for (const auto& a : k.argumenter)
            if (a["paakrevd"].get<bool>()) args[a["navn"].get<std::string>()] = verdiFor(a);
        if (const auto egne = egneArgumenter().find(k.navn); egne != egneArgumenter().end()) args.update(egne->second);
        fyllInn(args);
        return args;
    }
};

TEST_P(AlleKommandoer, RunsWithinItsShapeOrRefusesWithTheProgramsOwnError) {
    const auto& k = GetParam();
    // Must come before the command itself, and on the same context, so that its effect is in the
    // database. A failure here is reported under the name of the preparing command.
    if (const auto foer = forarbeid().find(k.navn); foer != forarbeid().end())
        for (const auto& [navn, args] : foer->second) ok(*kontekst, navn, args);
    const auto args = argumenterFor(k);
    const auto svar = test::kjor(*kontekst, k.navn.c_str(), args);  // holds a reply to its shape
    const auto grunn = avvistMedVilje().find(k.navn);
    if (grunn == avvistMedVilje().end()) {
        // A command that is not on the list has to succeed, even if its refusal would carry a
        // proper code. The arguments are printed with the reply, since most failures here come
        // from an argument the command no longer accepts.
        EXPECT_TRUE(svar.ok) << k.navn << " " << args.dump() << " was refused: " << svar.verdi.dump();
        return;
    }
    // Keeps the list honest: an entry whose command has begun to work fails the test until it is
    // removed. It is an assertion because the lines below read fields that only an error has.
    ASSERT_FALSE(svar.ok) << k.navn << " now runs here: take it off the list (" << grunn->second << ")";
    EXPECT_TRUE(svar.verdi["feil"].is_string() && !svar.verdi["feil"].get<std::string>().empty()) << svar.verdi;
    // Stops here when the code is no text, because reading it as a string below would throw and
    // hide this message.
    ASSERT_TRUE(svar.verdi["kode"].is_string())
        << k.navn << " " << args.dump() << " failed with an error of no code: " << svar.verdi["feil"];
    // Static, so the manifest is read once for the error codes however many commands are refused.
    static const auto feilkoder = manifest()["feilkoder"].get<std::set<std::string>>();
    EXPECT_TRUE(feilkoder.contains(svar.verdi["kode"].get<std::string>()))
        << k.navn << " refused with the code " << svar.verdi["kode"] << ", which the manifest does not list";
}

INSTANTIATE_TEST_SUITE_P(Manifestet, AlleKommandoer, ::testing::ValuesIn(kjernensKommandoer()),
                         [](const ::testing::TestParamInfo<Kommando>& i) {
                             // Test names may hold letters, digits and underscores, so
                             // "backupZip.lagFullBackup" becomes "backupZip_lagFullBackup". The
                             // names must also stay different after this.
                             std::string navn;
                             // The cast matters for letters outside ASCII: isalnum is undefined
                             // for a negative char. The two bytes of the å in
                             // nullstillIngåendeSaldoer come out as two underscores in the default
                             // locale.
                             for (char c : i.param.navn) navn += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return navn;
                         });

}  // namespace
