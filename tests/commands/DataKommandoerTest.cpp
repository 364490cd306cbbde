// The repository commands as the bridge runs them: JSON in, camelCase JSON out,
// decimals as text, errors as {feil, kode}.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

// Sends commands through ok and feil with JSON arguments and compares what comes back. Ids taken
// from one reply feed the next command, so the statements within a test depend on their order.
// Several tests seed the books first, and where a state is easier to make in SQL the test leases
// the connection and writes rows itself. Refusals are checked twice: by the error text or code,
// and often by a second read showing that the stored data did not change. The constructor clears
// the fixed clock, so a test that compares times has to pin one itself.
class DataKommandoTest : public test::KommandoTest {
protected:
    DataKommandoTest() { kontekst.klokke().settFast(std::nullopt); }
    // Voucher lines and opening balances refer to an account by its database id, not by its
    // number, so the tests look the id up here. The account has to exist already, from the seed or
    // an insert.
    std::int64_t kontoId(int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"].get<std::int64_t>(); }
};

TEST_F(DataKommandoTest, TheContextOpensOneConnectionPerRun) {
    auto a = kontekst.database().leie();
    auto b = kontekst.database().leie();
    // Compares the addresses behind the two leases. Both are still held at this point, so equality
    // means one shared connection and not a second one opened after the first was closed.
    EXPECT_EQ(&*a, &*b);
    EXPECT_TRUE(std::filesystem::exists(mappe.sti() / BRAKVO_IDENTIFIER / "brakvo.db"));
}

TEST_F(DataKommandoTest, AFailedOpenIsTriedAgainByTheNextCall) {
    // A plain file where the data folder should be: neither the repair nor the load can work.
    test::TempMappe annen;
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the context meets it and before it is removed below.
    std::ofstream(annen.sti() / BRAKVO_IDENTIFIER) << "ikke en mappe";
    app::Kontekst blokkert(test::testOppsett(annen.sti()));
    EXPECT_ANY_THROW(blokkert.database().leie());
    // Removing the obstacle is all that changes between the two attempts. The same context object
    // is used again, so a remembered failure would make the next lease throw too.
    std::filesystem::remove(annen.sti() / BRAKVO_IDENTIFIER);
    EXPECT_NO_THROW(blokkert.database().leie());
    // The first parent_path gives the folder named by BRAKVO_IDENTIFIER and the second the folder
    // the context was given, which shows that the retry opened the file in the intended place.
    EXPECT_EQ(blokkert.database().leie()->fil().parent_path().parent_path(), annen.sti());
}

TEST_F(DataKommandoTest, VoucherCommandsSpeakCamelCaseWithDecimalsAsText) {
    // Pinned because the posting time is compared to the millisecond further down, and because the
    // current year in the aarsrom reply must be 2026.
    kontekst.klokke().settFast(*grunn::klokke::lesIso("2026-03-15T10:00:00.000Z"));
    ok("seed.seedHvisTom");
    // Tied to the seeded chart of accounts: adding or removing an account there changes this
    // number.
    EXPECT_EQ(ok("kontoDb.alle").size(), 55u);
    const auto bank = kontoId(1920), kostnad = kontoId(6800);
    // Offers values that the core is expected to replace: number 99-2026 comes back as 1-2026, and
    // the posting time from 1999 as the pinned clock's. The sides are written 125.50 and 125.5, so
    // the voucher balances by value though the texts differ.
    Json bilag = {{"nummer", "99-2026"},
                  {"sekvensnummer", 99},
                  {"regnskapsaar", 2026},
                  {"dato", "2026-03-15"},
                  {"beskrivelse", "Papir"},
                  {"postert", true},
                  {"postertTidspunkt", "1999-01-01T00:00:00.000Z"},
                  {"linjer",
                   {{{"kontoId", kostnad}, {"debet", "125.50"}, {"kredit", "0"}, {"mvaKode", 1}},
                    {{"kontoId", bank}, {"debet", "0"}, {"kredit", "125.5"}}}}};
    auto laget = ok("bilagDb.opprett", {{"bilag", bilag}});
    EXPECT_EQ(laget["nummer"], "1-2026");  // the offered number is only an offer

    auto linjer = ok("bilagDb.linjerPerBilag", {{"aar", 2026}});
    // The reply is an object keyed by voucher id, and JSON keys are text, hence to_string. The
    // reference points into linjer, which must stay alive while l is used.
    const auto& l = linjer[std::to_string(laget["id"].get<std::int64_t>())];
    ASSERT_EQ(l.size(), 2u);
    // Sent as 125.50: a decimal comes back without its trailing zero, so a comparison with the
    // text that was sent would fail.
    EXPECT_EQ(l[0]["debet"], "125.5");
    EXPECT_EQ(l[0]["kontoId"], kostnad);
    auto lest = ok("bilagDb.finn", {{"id", laget["id"]}});
    EXPECT_EQ(lest["postert"], true);
    EXPECT_EQ(lest["postertTidspunkt"], "2026-03-15T10:00:00.000Z");
    // Looking up an id that does not exist is answered with null and is not an error, unlike
    // hentData for attachments, which replies ikke_funnet.
    EXPECT_EQ(ok("bilagDb.finn", {{"id", 4711}}), nullptr);
    EXPECT_EQ(ok("bilagDb.nesteBilagsnummer", {{"aar", 2026}}), (Json{{"sekvens", 2}, {"nummer", "2-2026"}}));
    EXPECT_EQ(ok("bilagDb.aarsrom"), (Json{{"forste", 2026}, {"siste", 2027}, {"iAar", 2026}}));
    // Books begun in an earlier year offer it before any voucher is entered there.
    ok("firmaDb.oppdater", {{"id", 1}, {"endring", {{"regnskapsaarStart", "2024-01-01"}}}});
    EXPECT_EQ(ok("bilagDb.aarsrom")["forste"], 2024);

    // The screen's rule, kept by the core: a posted voucher is reversed, never trashed.
    auto f = feil("bilagDb.slett", {{"id", laget["id"]}});
    EXPECT_EQ(f["feil"], "Posterte bilag kan IKKE slettes — kun reverseres med motbilag.");
    EXPECT_EQ(f["kode"], "postert");
    // The refused deletion must leave nothing behind, so the count of deleted vouchers is still
    // zero.
    EXPECT_EQ(ok("bilagDb.antallSlettede"), 0);
    // The reversal is a voucher of its own and takes the next number in the year's series, the
    // same 2-2026 that nesteBilagsnummer announced above.
    EXPECT_EQ(ok("bilagDb.reverser", {{"id", laget["id"]}}), "2-2026");

    // Index 1 is the bank line. Lowering its credit to 99 leaves 125.5 against 99, and the error
    // text has to quote both sums.
    bilag["linjer"][1]["kredit"] = "99";
    f = feil("bilagDb.opprett", {{"bilag", bilag}});
    EXPECT_EQ(f["feil"], "Kan ikke postere bilag: debet (125.5) ≠ kredit (99).");
    EXPECT_EQ(f["kode"], "ubalanse");
    // Decimals travel as text but a year does not: "2026" in quotes is refused as an argument and
    // is not converted.
    f = feil("bilagDb.iAar", {{"aar", "2026"}});
    EXPECT_EQ(f["kode"], "ugyldig_argument");
}

TEST_F(DataKommandoTest, RepairTakesOneIdOrAListWithGaps) {
    ok("seed.seedHvisTom");
    // This lease is held while the commands run. They share its connection, so rows changed
    // through db are seen by the next command.
    auto leie = kontekst.database().leie();
    auto& db = *leie;
    db.kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (6999, 'x', 6)");
    const auto midlertidig = kontoId(6999), bank = kontoId(1920), kostnad = kontoId(6800);
    // Two debits of 1 balance one credit of 2. Both debits use the temporary account, so removing
    // it leaves two lines to repair in one voucher. Each line leaves out its zero side.
    Json bilag = {{"regnskapsaar", 2026},
                  {"dato", "2026-03-15"},
                  {"beskrivelse", "x"},
                  {"postert", true},
                  {"linjer",
                   {{{"kontoId", midlertidig}, {"debet", "1"}},
                    {{"kontoId", midlertidig}, {"debet", "1"}},
                    {{"kontoId", bank}, {"kredit", "2"}}}}};
    auto id = ok("bilagDb.opprett", {{"bilag", bilag}})["id"];
    // Deleting the account in SQL, underneath a posted voucher, is what creates the state that the
    // repair commands look for.
    db.kjor("DELETE FROM konto WHERE nummer = 6999");
    EXPECT_EQ(ok("bilagDb.antallHerreloese"), 1);
    EXPECT_EQ(ok("bilagDb.finnHerreloese")[0]["utenKonto"].size(), 2u);
    // kontoer has one entry for each line without an account. A null is a gap, and one gap is
    // enough to refuse the whole repair even though the first line has its account.
    EXPECT_EQ(feil("bilagDb.rettHerreloestBilag", {{"id", id}, {"kontoer", Json::array({kostnad, nullptr})}})["feil"],
              "Alle linjer uten konto må tildeles en konto.");
    auto res = ok("bilagDb.rettHerreloestBilag", {{"id", id}, {"kontoer", Json::array({kostnad, kostnad})}});
    // The repair adds two vouchers, a counter-voucher and a corrected one. Numbers 2 and 3 follow
    // directly on voucher 1, so the refused attempt above used up no number.
    EXPECT_EQ(res, (Json{{"motbilag", "2-2026"}, {"korrigert", "3-2026"}}));
}

TEST_F(DataKommandoTest, AttachmentBytesCrossAsBase64) {
    ok("seed.seedHvisTom");
    auto bilag =
        ok("bilagDb.opprett", {{"bilag", {{"regnskapsaar", 2026}, {"dato", "2026-01-01"}, {"beskrivelse", "x"}}}});
    // The file name is only spaces, which is expected to be stored as "vedlegg". The data is eight
    // base64 characters, two of them padding, which gives the dataLen of 4 checked below.
    auto id =
        ok("vedleggDb.opprett",
           {{"vedlegg",
             {{"bilagId", bilag["id"]}, {"filnavn", "  "}, {"data", "JVBERg=="}, {"mimeType", "application/pdf"}}}});
    EXPECT_EQ(ok("vedleggDb.hentData", {{"id", id}}), "JVBERg==");
    const Json mangler = feil("vedleggDb.hentData", {{"id", 999999}});
    EXPECT_EQ(mangler["feil"], "Fant ikke vedlegg #999999.");
    EXPECT_EQ(mangler["kode"], "ikke_funnet");
    auto liste = ok("vedleggDb.forBilag", {{"bilagId", bilag["id"]}});
    EXPECT_EQ(liste[0]["filnavn"], "vedlegg");
    EXPECT_EQ(liste[0]["dataLen"], 4);
    EXPECT_EQ(ok("vedleggDb.antallPerBilag")[std::to_string(bilag["id"].get<int>())], 1);
    // The space and the exclamation mark are outside the base64 alphabet, so the text is refused
    // and not stored as it stands.
    EXPECT_EQ(feil("vedleggDb.opprett", {{"vedlegg", {{"bilagId", bilag["id"]}, {"data", "ikke base64!"}}}})["feil"],
              "Ugyldig base64-data");
}

TEST_F(DataKommandoTest, TheIntegrityCheckKeepsItsResultPerMachine) {
    ok("seed.seedHvisTom");
    // Before the first run the stored result is null, which a caller must be able to tell from a
    // run that found nothing, where totalt is 0.
    EXPECT_EQ(ok("vedleggDb.sisteHelsekontroll"), nullptr);
    auto forste = ok("vedleggDb.kjorVedleggHelsekontroll");
    ASSERT_TRUE(forste.is_object());
    EXPECT_EQ(forste["totalt"], 0);
    EXPECT_EQ(ok("vedleggDb.sisteHelsekontroll"), forste);
    EXPECT_EQ(ok("vedleggDb.kjorVedleggHelsekontroll"), forste);  // not due again yet
    EXPECT_TRUE(std::filesystem::exists(mappe.sti() / BRAKVO_IDENTIFIER / "lokal-lagring.json"));
}

// The logo is shown in the window and printed on invoices: only a PNG or a JPEG of a logo's size
// is taken, by its own bytes; anything else leaves the stored logo as it was.
TEST_F(DataKommandoTest, TheLogoIsAPngOrJpegWithinItsSize) {
    ok("seed.seedHvisTom");
    const auto id = ok("konfigurasjonDb.hent")["id"];
    // Builds a file from its first bytes and pads it with zeros. The max means start is never cut:
    // a length of 100 gives a four-byte start 96 zeros, while a length of 0 leaves the text as it
    // is.
    const auto bytes = [](std::string start, std::size_t lengde) {
        start.resize(std::max(lengde, start.size()), '\0');
        return Json(db::Blob(start.begin(), start.end()));
    };
    // Neither signature contains a zero byte, which would have ended the conversion from a literal
    // to std::string too early.
    const std::string png = "\x89PNG\r\n\x1a\n", jpeg = "\xff\xd8\xff\xe0";
    ok("konfigurasjonDb.oppdaterLogo", {{"id", id}, {"logo", bytes(jpeg, 100)}});
    const auto lagret = ok("konfigurasjonDb.hent")["logoData"];
    const struct {
        const char* hva;
        Json logo;
        // The expected code tells the two reasons apart: the 10 MB PNG has a valid start and fails
        // on size alone, the other three on their content.
        const char* kode;
    } tilfeller[] = {
        {"four bytes of text", bytes("logo", 4), "ugyldig_logo"},
        {"an SVG", bytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", 0), "ugyldig_logo"},
        {"a PDF", bytes("%PDF-1.4", 100), "ugyldig_logo"},
        {"a 10 MB PNG", bytes(png, 10 * 1024 * 1024), "for_stor"},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(feil("konfigurasjonDb.oppdaterLogo", {{"id", id}, {"logo", t.logo}})["kode"], t.kode) << t.hva;
        // Read again after each refusal, so a case that overwrote or cleared the logo is reported
        // under its own name.
        EXPECT_EQ(ok("konfigurasjonDb.hent")["logoData"], lagret) << t.hva;
    }
    // Two megabytes is accepted where ten was refused, so the limit has to lie between them.
    ok("konfigurasjonDb.oppdaterLogo", {{"id", id}, {"logo", bytes(png, 2 * 1024 * 1024)}});
    // Leaving out logo removes the stored one. That differs from oppdater, where a field missing
    // from endring is left unchanged.
    ok("konfigurasjonDb.oppdaterLogo", {{"id", id}});
    EXPECT_EQ(ok("konfigurasjonDb.hent")["logoData"], nullptr);
}

TEST_F(DataKommandoTest, SettingsAndCompanyFormsSendOnlyTheirFields) {
    ok("seed.seedHvisTom");
    auto konfig = ok("konfigurasjonDb.hent");
    EXPECT_EQ(konfig["synligeSeksjoner"].size(), 5u);
    // Sends one field in endring and the logo through its own command, then reads once: neither
    // update may undo the other.
    ok("konfigurasjonDb.oppdater", {{"id", konfig["id"]}, {"endring", {{"fakturanummerStart", 5000}}}});
    ok("konfigurasjonDb.oppdaterLogo", {{"id", konfig["id"]}, {"logo", "iVBORw0KGgo="}});
    konfig = ok("konfigurasjonDb.hent");
    EXPECT_EQ(konfig["fakturanummerStart"], 5000);
    EXPECT_EQ(konfig["logoData"], "iVBORw0KGgo=");
    EXPECT_EQ(konfig["onboardingFullfort"], false);

    auto firma = ok("firmaDb.hent");
    ok("firmaDb.oppdater", {{"id", firma["id"]}, {"endring", {{"navn", "Hansen ENK"}}}});
    EXPECT_EQ(ok("firmaDb.hent")["regnskapsaarStart"], firma["regnskapsaarStart"]);
    // Dates are taken in ISO form, so the Norwegian way of writing one is refused with the text
    // quoted back.
    EXPECT_EQ(feil("firmaDb.oppdater", {{"id", firma["id"]}, {"endring", {{"regnskapsaarStart", "1.1.2026"}}}})["feil"],
              "Ugyldig dato: \"1.1.2026\".");

    ok("ibPerAarDb.sett", {{"kontoId", kontoId(1920)}, {"aar", 2026}, {"beloep", "1250.50"}});
    EXPECT_EQ(ok("ibPerAarDb.hent", {{"kontoId", kontoId(1920)}, {"aar", 2026}}), "1250.5");
    EXPECT_EQ(ok("ibPerAarDb.harForAar", {{"aar", 2026}}), true);
}

}  // namespace

// The pick lists of the editors: a sub-account is offered wherever its head account is, in its
// head's place; the paying accounts come private deposit, bank, supplier, withdrawals, the rest.
TEST_F(DataKommandoTest, AccountsForAPurposeGoByTheHeadAccount) {
    ok("oppstart.kjor");
    // Switches on the head accounts the expectations rely on, so the lists do not depend on which
    // of them the chart has active from the start.
    db()->kjor("UPDATE konto SET aktiv = 1 WHERE nummer IN (1230, 1500, 1740, 1920, 1950, 2060, 2061, 2400, 6020)");
    // Each number is its head account followed by a 1, as in 15001 under 1500. Integer division by
    // 10000 gives the class: 15001 becomes 1 and 60201 becomes 6.
    for (int nummer : {15001, 19201, 20611, 30001, 40001, 60201, 79991, 80001, 12301, 17401, 24001})
        ok("kontoDb.opprett", {{"konto",
                                {{"nummer", nummer},
                                 {"navn", "Underkonto"},
                                 {"klasse", nummer / 10000},
                                 {"mvaKode", 0},
                                 {"inngaaendeSaldo", "0"},
                                 {"aktiv", true}}}});
    // The counterpart to 40001: same head, but inactive. It is among the accounts looked at and in
    // none of the expected lists, so being offered anywhere fails the test.
    ok("kontoDb.opprett", {{"konto",
                            {{"nummer", 40002},
                             {"navn", "Inaktiv"},
                             {"klasse", 4},
                             {"mvaKode", 0},
                             {"inngaaendeSaldo", "0"},
                             {"aktiv", false}}}});
    const Json lister = ok("kontoDb.etterFormaal");

    // Each purpose's list, narrowed to the accounts this test looks at, in the order offered.
    const std::vector<int> sett = {1230,  12301, 1500,  15001, 1740,  17401, 1920,  19201, 1950,
                                   2060,  2061,  20611, 2400,  24001, 3000,  30001, 4000,  40001,
                                   40002, 6000,  6020,  60201, 7999,  79991, 8000,  80001};
    struct Tilfelle {
        const char* formaal;
        std::vector<int> tilbudt;
    };
    // The vectors are compared element by element, so order counts as much as content. In the
    // payment list 20611 follows 2061 at the front, well ahead of 2060.
    const Tilfelle tilfeller[] = {
        {"kostnad", {40001, 6020, 60201, 79991}},
        {"eiendel", {1230, 12301}},
        {"avskrivning", {6020, 60201}},
        {"periodisering", {1740, 17401}},
        {"betaling", {2061, 20611, 1920, 19201, 1950, 2400, 24001, 2060, 1230, 12301, 1500, 15001, 1740, 17401}},
    };
    for (const auto& t : tilfeller) {
        std::vector<int> tilbudt;
        for (const auto& k : lister.at(t.formaal)) {
            const int nr = k["nummer"].get<int>();
            // Drops the rest of the chart, so new accounts there do not disturb the test. An
            // account in sett that is offered without being expected still fails it.
            if (std::find(sett.begin(), sett.end(), nr) != sett.end()) tilbudt.push_back(nr);
        }
        EXPECT_EQ(tilbudt, t.tilbudt) << t.formaal;
    }
}

TEST_F(DataKommandoTest, AnAccountNumberAlreadyInTheChartIsRefusedByName) {
    ok("seed.seedHvisTom");
    const auto foer = ok("kontoDb.alle").size();
    // The name differs from the existing account's, so the number alone causes the refusal. The
    // count taken before shows that no row was added.
    const Json svar = feil("kontoDb.opprett", {{"konto", {{"nummer", 1920}, {"navn", "Bank 2"}, {"klasse", 1}}}});
    EXPECT_EQ(svar["feil"], "Konto 1920 finnes allerede i kontoplanen.");
    EXPECT_EQ(svar["kode"], "finnes_allerede");
    EXPECT_EQ(ok("kontoDb.alle").size(), foer);
}
