// The voucher screens' commands as the page calls them: the entry form's balance and save, the
// journal and its detail, the trash, attachments, private postings and the repair.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "commands/Kommandoregister.h"
#include "data/poster/Bytekonvertering.h"
#include "domain/bilag/Filnavn.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"
#include "support/TempDb.h"

using namespace brakvo;
using commands::Json;

namespace {

// Attachment bytes travel through the commands as base64 text in the "data" field. kSvg is used
// below under a file name ending in .pdf, so that the name and the content disagree.
const char* kPdf = "JVBERi0xLjQK";          // "%PDF-1.4\n"
const char* kSvg = "PHN2ZyBvbmxvYWQ9Ii8+";  // "<svg onload="/>"

// Googletest builds a new fixture for each test, so the tests share no vouchers and the number
// series starts over. That is why literal numbers such as "1-2026" can be expected below. Tests
// reach the program through ok and feil, and build form data with linje, skjema and balansert.
class BilagtjenesteTest : public ::testing::Test {
protected:
    // Must stay above kontekst: members are constructed in order of declaration, and kontekst
    // takes the path of this folder. Destruction runs the other way, so the folder outlives the
    // context that uses it.
    test::TempMappe mappe;
    app::Kontekst kontekst{test::testOppsett(mappe.sti())};

    // The tests look accounts up by number, so the chart of accounts has to be there before a test
    // body runs.
    void SetUp() override { ok("seed.seedHvisTom"); }

    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    // After an unexpected refusal the test therefore carries on with the error value, and the
    // first failure reported is the one to read.
    Json ok(const char* navn, const Json& args = Json::object()) {
        auto svar = test::kjor(kontekst, navn, args);
        EXPECT_TRUE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }
    // The counterpart of ok: the command has to fail, and its "feil" text is returned for
    // comparison. If the answer has no such key the result is "", which then fails the comparison
    // with the expected message.
    std::string feil(const char* navn, const Json& args) {
        auto svar = test::kjor(kontekst, navn, args);
        EXPECT_FALSE(svar.ok) << navn;
        return svar.verdi.value("feil", "");
    }
    // Form lines refer to accounts by database id, while the tests think in account numbers such
    // as 1920. This turns one into the other.
    std::int64_t kontoId(int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"].get<std::int64_t>(); }

    // A null stands for a field left empty. Amounts are passed as text, so spellings such as
    // "100.10" and "100.1" reach the command unchanged.
    static Json linje(Json kontoId, Json debet, Json kredit) {
        return {{"kontoId", std::move(kontoId)}, {"debet", std::move(debet)}, {"kredit", std::move(kredit)}};
    }
    // The description has blanks around it on purpose: the test of posted vouchers expects it back
    // trimmed. With kvittering left out the form carries a null receipt.
    Json skjema(bool postert, Json linjer, Json kvittering = nullptr) {
        return {{"dato", "2026-03-15"},
                {"beskrivelse", "  Verktøy fra Maxbo  "},
                {"postert", postert},
                {"linjer", std::move(linjer)},
                {"kvittering", std::move(kvittering)}};
    }
    // The two sides spell the same amount differently, "125" and "125.00", so this form balances
    // only if the amounts are compared as numbers and not as text.
    Json balansert() {
        return Json::array({linje(kontoId(6500), "125", nullptr), linje(kontoId(1920), nullptr, "125.00")});
    }
    // Counts what the journal lists. Vouchers in the trash are not part of it, so a count of 0 or
    // an unchanged count shows that a refused command left no voucher behind there.
    std::int64_t tellBilag() { return ok("bilagJournal.hent")["bilag"].size(); }
};

// A line is valid when it has both an account and an amount. Whether the form balances is a
// separate matter: it takes a difference of 0 and a debit sum above 0, so two empty lines have
// difference "0" and still do not balance.
TEST_F(BilagtjenesteTest, BalanceCountsEmptyAmountsAsZeroAndNeedsADebitAboveZero) {
    struct Tilfelle {
        Json linjer;
        const char* differanse;
        bool balanserer;
        int gyldige;
    };
    const auto bank = kontoId(1920);
    // The difference is debit minus credit: 100 against 99.99 gives "0.01", and an empty debit
    // against 0.1 gives "-0.1". In the first case with corrections both sides sum to 100 - 50 =
    // 50, which balances. In the last both sums are -50, so the difference is "0" but the debit
    // sum is not above zero.
    const std::vector<Tilfelle> tilfeller = {
        {Json::array({linje(nullptr, nullptr, nullptr), linje(nullptr, nullptr, nullptr)}), "0", false, 0},
        {Json::array({linje(bank, "100.10", nullptr), linje(bank, nullptr, "100.1")}), "0", true, 2},
        {Json::array({linje(bank, "100", nullptr), linje(bank, nullptr, "99.99")}), "0.01", false, 2},
        // An amount without an account counts in the sums but not as a valid line.
        {Json::array({linje(nullptr, "50", nullptr), linje(bank, nullptr, "50")}), "0", true, 1},
        {Json::array({linje(bank, "", ""), linje(bank, nullptr, "0.1")}), "-0.1", false, 1},
        // A negative amount is a correction: the line counts, and the debit sum must stay above 0.
        {Json::array({linje(bank, "100", nullptr), linje(bank, nullptr, "100"), linje(bank, "-50", nullptr),
                      linje(bank, nullptr, "-50")}),
         "0", true, 4},
        {Json::array({linje(bank, "-50", nullptr), linje(bank, nullptr, "-50")}), "0", false, 2},
    };
    // The lines are printed with a failure, since the loop otherwise gives no hint of which case
    // it was.
    for (const auto& t : tilfeller) {
        const auto b = ok("bilagsskjema.balanse", {{"linjer", t.linjer}});
        EXPECT_EQ(b["differanse"], t.differanse) << t.linjer.dump();
        EXPECT_EQ(b["balanserer"], t.balanserer) << t.linjer.dump();
        EXPECT_EQ(b["antallGyldigeLinjer"], t.gyldige) << t.linjer.dump();
    }
}

// The forms are spoiled in different ways, and the exact message tells which check stopped the
// save. The voucher count at the end covers all the attempts together.
TEST_F(BilagtjenesteTest, SaveRefusesInTheFormsOrderAndWritesNothing) {
    const auto bank = kontoId(1920);
    const auto kost = kontoId(6500);
    // The form is complete and balanced apart from the description, which is blank once trimmed.
    auto tom = skjema(true, balansert());
    tom["beskrivelse"] = "   ";
    EXPECT_EQ(feil("bilagsskjema.lagre", {{"skjema", tom}}), "Skriv inn en beskrivelse.");
    EXPECT_EQ(feil("bilagsskjema.lagre",
                   {{"skjema", skjema(true, Json::array({linje(kost, "100", nullptr), linje(bank, nullptr, "90")}))}}),
              "Bilaget må balansere før du kan postere det.");
    // This form is a draft, and its sums differ too (100 against 0). The message is about the
    // number of lines, because balance is demanded only when posting.
    EXPECT_EQ(
        feil("bilagsskjema.lagre",
             {{"skjema", skjema(false, Json::array({linje(kost, "100", nullptr), linje(nullptr, nullptr, nullptr)}))}}),
        "Bilaget må ha minst 2 linjer med konto og beløp.");
    EXPECT_EQ(feil("bilagsskjema.lagre", {{"skjema", skjema(true, balansert())}, {"harBilagsnummer", false}}),
              "Kunne ikke generere bilagsnummer.");
    // Balanced and with two valid lines, but a third line carries an amount and no account.
    auto uten = balansert();
    // These two lines add 10 to each side, so the sums are 135 and 135. Without the credit line
    // the form would be out of balance and be refused with that message instead of the one about
    // the missing account.
    uten.push_back(linje(nullptr, "10", nullptr));
    uten.push_back(linje(bank, nullptr, "10"));
    EXPECT_EQ(feil("bilagsskjema.lagre", {{"skjema", skjema(true, uten)}}),
              "Kan ikke postere bilag: minst én linje mangler konto.");
    auto dato = skjema(true, balansert());
    // The text has the right shape but names a day that does not exist, so a check of the format
    // alone would let it through.
    dato["dato"] = "2026-02-30";
    EXPECT_EQ(feil("bilagsskjema.lagre", {{"skjema", dato}}), "Ugyldig dato: \"2026-02-30\".");
    EXPECT_EQ(tellBilag(), 0);
}

TEST_F(BilagtjenesteTest, PostedVoucherGetsTheAllocatedNumberVatCodesAndItsReceipt) {
    // Drafts draw from the same number series as posted vouchers, which is why the next one is
    // expected to be 2-2026.
    ok("bilagsskjema.lagre", {{"skjema", skjema(false, balansert())}});  // takes 1-2026
    // The receipt comes with an empty mimeType, so the expected "application/pdf" has to be worked
    // out by the program. Its file name holds two slashes and a colon; each becomes an underscore,
    // while the leading dots stay.
    auto lagret = ok("bilagsskjema.lagre",
                     {{"skjema", skjema(true, balansert(),
                                        Json{{"filnavn", "../kvit/te:ring.pdf"}, {"data", kPdf}, {"mimeType", ""}})}});
    EXPECT_EQ(lagret["nummer"], "2-2026");
    auto d = ok("bilagJournal.detalj", {{"id", lagret["id"]}});
    EXPECT_EQ(d["bilag"]["beskrivelse"], "Verktøy fra Maxbo");
    EXPECT_EQ(d["bilag"]["postert"], true);
    EXPECT_EQ(d["bilag"]["regnskapsaar"], 2026);
    // ASSERT stops the test here if the count is wrong, since the lines below index into the
    // array.
    ASSERT_EQ(d["linjer"].size(), 2u);
    EXPECT_EQ(d["linjer"][0]["kontoNummer"], 6500);
    EXPECT_EQ(d["linjer"][0]["linje"]["mvaKode"], 1);  // the account's own code
    EXPECT_EQ(d["linjer"][1]["linje"]["mvaKode"], 0);
    // Sums are written without trailing zeros: the credit was entered as "125.00" and comes back
    // as "125".
    EXPECT_EQ(d["sumDebet"], "125");
    EXPECT_EQ(d["sumKredit"], "125");
    ASSERT_EQ(d["vedlegg"].size(), 1u);
    EXPECT_EQ(d["vedlegg"][0]["filnavn"], ".._kvit_te_ring.pdf");
    EXPECT_EQ(d["vedlegg"][0]["mimeType"], "application/pdf");
    EXPECT_EQ(d["vedlegg"][0]["notat"], "Kvittering lastet opp via drag-and-drop / OCR");
}

TEST_F(BilagtjenesteTest, LinesWithANegativeAmountAreSavedAsTheyStand) {
    // Drafts and posted vouchers are both tried, as a negative amount must survive either way of
    // saving. The two rounds share one database, so the voucher is fetched by the id just
    // returned.
    for (const bool postert : {false, true}) {
        SCOPED_TRACE(postert ? "postert" : "kladd");
        // Each side is 100 - 50 = 50. The negative amounts must stay on the side where they were
        // entered: -50 in debit must not turn into 50 in credit, although the difference would be
        // the same.
        const auto linjer = Json::array({linje(kontoId(6800), "100", nullptr), linje(kontoId(1920), nullptr, "100"),
                                         linje(kontoId(6300), "-50", nullptr), linje(kontoId(1921), nullptr, "-50")});
        const auto lagret = ok("bilagsskjema.lagre", {{"skjema", skjema(postert, linjer)}});
        const auto d = ok("bilagJournal.detalj", {{"id", lagret["id"]}});
        ASSERT_EQ(d["linjer"].size(), 4u);
        EXPECT_EQ(d["linjer"][2]["kontoNummer"], 6300);
        EXPECT_EQ(d["linjer"][2]["linje"]["debet"], "-50");
        EXPECT_EQ(d["linjer"][3]["kontoNummer"], 1921);
        EXPECT_EQ(d["linjer"][3]["linje"]["kredit"], "-50");
        EXPECT_EQ(d["sumDebet"], "50");  // what the dialog showed is what is stored
        EXPECT_EQ(d["sumKredit"], "50");
    }
}

TEST_F(BilagtjenesteTest, DraftKeepsALineWithAnAmountButNoAccount) {
    // Four lines go in and three are expected back: the two balanced ones and the 40 without an
    // account, at index 2. The draft is out of balance, 165 against 125, and is still saved.
    auto linjer = balansert();
    linjer.push_back(linje(nullptr, "40", nullptr));
    linjer.push_back(linje(nullptr, nullptr, nullptr));  // empty: nothing to keep
    auto lagret = ok("bilagsskjema.lagre", {{"skjema", skjema(false, linjer)}});
    auto d = ok("bilagJournal.detalj", {{"id", lagret["id"]}});
    ASSERT_EQ(d["linjer"].size(), 3u);
    EXPECT_TRUE(d["linjer"][2]["linje"]["kontoId"].is_null());
    EXPECT_EQ(d["linjer"][2]["linje"]["debet"], "40");
}

TEST_F(BilagtjenesteTest, AReceiptThatCannotBeStoredTakesTheVoucherBack) {
    // Empty bytes are refused, and the voucher written before them goes too.
    EXPECT_EQ(feil("bilagsskjema.lagre",
                   {{"skjema", skjema(true, balansert(),
                                      Json{{"filnavn", "k.pdf"}, {"data", ""}, {"mimeType", "application/pdf"}})}}),
              "Filen «k.pdf» er tom.");
    EXPECT_EQ(tellBilag(), 0);
    // The number is given back together with the voucher. Had the failed save used it up, the
    // series would have a gap and this would say 2-2026.
    EXPECT_EQ(ok("bilagDb.nesteBilagsnummer", {{"aar", 2026}})["nummer"], "1-2026");
}

TEST_F(BilagtjenesteTest, JournalMarksBankMovementsAndCountsAttachmentsTrashAndRepairs) {
    // Posts a voucher of two lines with the same amount, the first argument being the account
    // debited and the second the account credited.
    auto post = [&](int debet, int kredit, const char* beloep) {
        return ok("bilagsskjema.lagre",
                  {{"skjema", skjema(true, Json::array({linje(kontoId(debet), beloep, nullptr),
                                                        linje(kontoId(kredit), nullptr, beloep)}))}});
    };
    // The order of these four calls decides their numbers, 1-2026 to 4-2026, and the expected rows
    // further down list them in reverse.
    post(2060, 1920, "1000");
    // Both accounts count as bank, so 250 in and 250 out give a net of 0 and the type "balanse",
    // while the amount shown is still 250.
    post(1920, 1921, "250");
    // Account 1950 does not count as a bank movement here: 75 is debited to it and the expected
    // net is still 0.
    post(1950, 2060, "75");
    const auto inn = post(1920, 3000, "500");
    ok("bilagVedlegg.leggTil", {{"bilagId", inn["id"]}, {"filnavn", "a.pdf"}, {"data", kPdf}});
    // A fifth voucher, put in the trash at once. It must be missing from the four journal rows but
    // show up in antallSlettede and in the trash list with its amount of 125.
    const auto kladd = ok("bilagsskjema.lagre", {{"skjema", skjema(false, balansert())}});
    ok("bilagDb.slett", {{"id", kladd["id"]}});

    const auto j = ok("bilagJournal.hent");
    ASSERT_EQ(j["bilag"].size(), 4u);
    struct Forventet {
        const char* type;
        const char* bankNetto;
        const char* beloep;
        int vedlegg;
    };
    // bankNetto has a sign, seen from the bank: money leaving 1920 gives "-1000". beloep is the
    // size of the voucher and has none.
    const std::vector<Forventet> forventet = {// highest number first
                                              {"inn", "500", "500", 1},
                                              {"balanse", "0", "75", 0},
                                              {"balanse", "0", "250", 0},
                                              {"ut", "-1000", "1000", 0}};
    for (std::size_t i = 0; i < forventet.size(); ++i) {
        EXPECT_EQ(j["bilag"][i]["bev"]["type"], forventet[i].type) << i;
        EXPECT_EQ(j["bilag"][i]["bev"]["bankNetto"], forventet[i].bankNetto) << i;
        EXPECT_EQ(j["bilag"][i]["bev"]["beloep"], forventet[i].beloep) << i;
        EXPECT_EQ(j["bilag"][i]["vedleggAntall"], forventet[i].vedlegg) << i;
    }
    EXPECT_EQ(j["antallSlettede"], 1);
    EXPECT_EQ(j["antallHerreloese"], 0);
    const auto kurv = ok("bilagJournal.papirkurv");
    ASSERT_EQ(kurv.size(), 1u);
    EXPECT_EQ(kurv[0]["beloep"], "125");
}

TEST_F(BilagtjenesteTest, JournalSearchMatchesWhatTheRowShows) {
    // The amounts are chosen to look alike. "125,00" must find only the voucher of 125, because
    // the other is shown as 1 250,00, where those characters do not occur in a row.
    const Json stor = Json::array({linje(kontoId(6500), "1250", nullptr), linje(kontoId(1920), nullptr, "1250")});
    const auto a = ok("bilagsskjema.lagre", {{"skjema", skjema(true, stor)}});
    auto annet = skjema(true, balansert());
    annet["dato"] = "2026-04-02";
    annet["beskrivelse"] = "Kontorrekvisita";
    const auto b = ok("bilagsskjema.lagre", {{"skjema", annet}});

    struct Tilfelle {
        const char* sok;
        std::vector<Json> nummer;
    };
    // A blank search lists everything, highest number first. Otherwise a part of what is shown is
    // enough: "04.2026" matches the tail of 02.04.2026, and "MAXBO" matches Maxbo whatever the
    // case.
    const Tilfelle tilfeller[] = {
        {"", {b["nummer"], a["nummer"]}},   {"  ", {b["nummer"], a["nummer"]}},
        {"1 250", {a["nummer"]}},  // a plain space finds the no-break space shown
        {"1\u00A0250,00", {a["nummer"]}},   {"1 250,00 kr", {a["nummer"]}},
        {"125,00", {b["nummer"]}},          {"15.03.2026", {a["nummer"]}},  // the date as the row shows it
        {"2026-03-15", {a["nummer"]}},                                      // and as stored
        {"04.2026", {b["nummer"]}},         {"MAXBO", {a["nummer"]}},
        {"kontorrekvisita", {b["nummer"]}}, {"2-2026", {b["nummer"]}},
    };
    // The list is narrowed by the search, but antall stays at 2 for each case, so it cannot be
    // used as the number of rows returned.
    for (const auto& t : tilfeller) {
        const auto j = ok("bilagJournal.hent", {{"sok", t.sok}});
        std::vector<Json> funnet;
        for (const auto& r : j["bilag"]) funnet.push_back(r["bilag"]["nummer"]);
        EXPECT_EQ(funnet, t.nummer) << "«" << t.sok << "»";
        EXPECT_EQ(j["antall"], 2) << "the count is of every voucher";
    }
}

TEST_F(BilagtjenesteTest, DetailNamesTheReversalAndADraftIsPostedWithItsChecks) {
    const auto postert = ok("bilagsskjema.lagre", {{"skjema", skjema(true, balansert())}});
    EXPECT_TRUE(ok("bilagJournal.detalj", {{"id", postert["id"]}})["reversertAv"].is_null());
    // The command answers with the number of the reversing voucher as a plain value, not an
    // object. The detail is expected to give that same number, and the id has to be looked up
    // through finnByNummer.
    const auto motbilag = ok("bilagDb.reverser", {{"id", postert["id"]}});
    EXPECT_EQ(ok("bilagJournal.detalj", {{"id", postert["id"]}})["reversertAv"], motbilag);
    // The link goes one way: the reversing voucher is not itself marked as reversed.
    EXPECT_TRUE(
        ok("bilagJournal.detalj", {{"id", ok("bilagDb.finnByNummer", {{"nummer", motbilag}})["id"]}})["reversertAv"]
            .is_null());

    const auto kladd = ok("bilagsskjema.lagre", {{"skjema", skjema(false, balansert())}});
    ok("bilagDb.poster", {{"id", kladd["id"]}});
    EXPECT_EQ(ok("bilagJournal.detalj", {{"id", kladd["id"]}})["bilag"]["postert"], true);

    // A draft may be saved out of balance, here 125 against 100. The check comes when it is
    // posted, and the refusal must leave it a draft.
    const Json skjev = Json::array({linje(kontoId(6500), "125", nullptr), linje(kontoId(1920), nullptr, "100")});
    const auto ubalansert = ok("bilagsskjema.lagre", {{"skjema", skjema(false, skjev)}});
    EXPECT_EQ(feil("bilagDb.poster", {{"id", ubalansert["id"]}}), "Kan ikke bokføre: debet (125) ≠ kredit (100).");
    EXPECT_EQ(ok("bilagJournal.detalj", {{"id", ubalansert["id"]}})["bilag"]["postert"], false);
}

TEST_F(BilagtjenesteTest, PostedVouchersAreNeverTrashedOrDeletedOnlyReversed) {
    const auto postert = ok("bilagsskjema.lagre", {{"skjema", skjema(true, balansert())}});
    EXPECT_EQ(feil("bilagDb.slett", {{"id", postert["id"]}}),
              "Posterte bilag kan IKKE slettes — kun reverseres med motbilag.");
    EXPECT_NE(feil("bilagDb.endeligSlett", {{"id", postert["id"]}}).find("bokføringsloven §13"), std::string::npos);
    // Reversing adds a voucher and leaves the first one in place, so the journal then holds both
    // 1-2026 and 2-2026.
    EXPECT_EQ(ok("bilagDb.reverser", {{"id", postert["id"]}}), "2-2026");
    EXPECT_EQ(tellBilag(), 2);

    // Emptying the trash deletes the drafts only.
    const auto kladd = ok("bilagsskjema.lagre", {{"skjema", skjema(false, balansert())}});
    ok("bilagDb.slett", {{"id", kladd["id"]}});
    // The answer is how many vouchers were deleted. Both posted ones must still be counted
    // afterwards.
    EXPECT_EQ(ok("bilagDb.tomPapirkurv"), 1);
    EXPECT_EQ(ok("bilagDb.antallSlettede"), 0);
    EXPECT_EQ(tellBilag(), 2);
}

TEST_F(BilagtjenesteTest, PrivateWithdrawalAndDepositPostAgainstTheBank) {
    const auto bank = kontoId(1920);
    // The description is a single blank, so the program supplies its own: the voucher text
    // includes the name of the bank account, while the line text is just "Privatuttak".
    auto uttak = ok(
        "privatBevegelse.bokfor",
        {{"type", "uttak"}, {"bankKontoId", bank}, {"beloep", "1000"}, {"dato", "2026-04-01"}, {"beskrivelse", " "}});
    auto d = ok("bilagJournal.detalj", {{"id", uttak["id"]}});
    // A withdrawal debits 2060 and credits the bank. The deposit below has the bank on the debit
    // side and uses 2061, not 2060.
    EXPECT_EQ(d["bilag"]["beskrivelse"], "Privatuttak fra Bankinnskudd, driftskonto");
    EXPECT_EQ(d["bilag"]["postert"], true);
    EXPECT_EQ(d["linjer"][0]["kontoNummer"], 2060);
    EXPECT_EQ(d["linjer"][0]["linje"]["debet"], "1000");
    EXPECT_EQ(d["linjer"][0]["linje"]["beskrivelse"], "Privatuttak");
    EXPECT_EQ(d["linjer"][1]["kontoNummer"], 1920);
    EXPECT_EQ(d["linjer"][1]["linje"]["kredit"], "1000");

    auto inn = ok("privatBevegelse.bokfor", {{"type", "innskudd"},
                                             {"bankKontoId", bank},
                                             {"beloep", "300.50"},
                                             {"dato", "2027-01-02"},
                                             {"beskrivelse", "Dekket innkjøp"}});
    // Numbers run per year of the voucher's date: the withdrawal is in 2026, so the deposit dated
    // 2027 starts a series of its own at 1.
    EXPECT_EQ(inn["nummer"], "1-2027");
    d = ok("bilagJournal.detalj", {{"id", inn["id"]}});
    EXPECT_EQ(d["bilag"]["beskrivelse"], "Dekket innkjøp");
    EXPECT_EQ(d["linjer"][0]["kontoNummer"], 1920);
    EXPECT_EQ(d["linjer"][1]["kontoNummer"], 2061);
    EXPECT_EQ(d["linjer"][1]["linje"]["beskrivelse"], "Dekket innkjøp");
}

TEST_F(BilagtjenesteTest, PrivatePostingRefusesWhatTheDialogRefuses) {
    const auto bank = kontoId(1920);
    auto args = [&](Json bankId, Json beloep) {
        return Json{{"type", "uttak"}, {"bankKontoId", bankId}, {"beloep", beloep}, {"dato", "2026-04-01"}};
    };
    // Two bad amounts, then two bad accounts. 1900 lies in the bank range but is not offered until
    // the update further down activates it, and 2060 lies outside the range. The same message
    // answers all four.
    for (const auto& a : {args(bank, "0"), args(bank, "-5"), args(kontoId(1900), "10"), args(kontoId(2060), "10")})
        EXPECT_EQ(feil("privatBevegelse.bokfor", a), "Velg bankkonto og fyll inn beløp.") << a.dump();
    (*kontekst.database().leie()).kjor("DELETE FROM konto WHERE nummer = 2061");
    // A deposit is used because it is the type that needs 2061, the account just removed.
    EXPECT_EQ(feil("privatBevegelse.bokfor",
                   {{"type", "innskudd"}, {"bankKontoId", bank}, {"beloep", "10"}, {"dato", "2026-04-01"}}),
              "Mangler konto 2061 Privatinnskudd. Aktiver den i Kontoplan.");
    EXPECT_EQ(tellBilag(), 0);
    // Only active 1900–1999 accounts are offered, the standard bank account first.
    std::vector<std::int64_t> nummer;
    for (const auto& k : ok("privatBevegelse.bankkontoer")) nummer.push_back(k["nummer"]);
    EXPECT_EQ(nummer, (std::vector<std::int64_t>{1920, 1921}));
    (*kontekst.database().leie()).kjor("UPDATE konto SET aktiv = 1 WHERE nummer IN (1900, 1950)");
    nummer.clear();
    for (const auto& k : ok("privatBevegelse.bankkontoer")) nummer.push_back(k["nummer"]);
    // With 1900 and 1950 activated, 1920 still comes first although 1900 is lower. The rest follow
    // in ascending order.
    EXPECT_EQ(nummer, (std::vector<std::int64_t>{1920, 1900, 1921, 1950}));
}

TEST_F(BilagtjenesteTest, RepairWritesBothVouchersOrNeither) {
    // db refers to what leie holds, so leie has to stay in scope for as long as db is used.
    auto leie = kontekst.database().leie();
    auto& db = *leie;
    const auto lagret = ok("bilagsskjema.lagre", {{"skjema", skjema(true, balansert())}});
    // Takes the account off the debit line behind the commands' back, since saving a posted
    // voucher with such a line is refused. The condition on debet leaves the credit line alone.
    db.kjor("UPDATE bilagslinje SET konto_id = NULL WHERE bilag_id = $1 AND debet <> '0'",
            {lagret["id"].get<std::int64_t>()});
    ASSERT_EQ(ok("bilagDb.antallHerreloese"), 1);

    // An account that does not exist fails the corrected copy, after the reversal was written.
    EXPECT_FALSE(
        test::kjor(kontekst, "bilagDb.rettHerreloestBilag", {{"id", lagret["id"]}, {"kontoer", Json::array({99999})}})
            .ok);
    // Still one voucher: the reversal written before the failure has been undone with it.
    EXPECT_EQ(tellBilag(), 1);
    EXPECT_EQ(ok("bilagDb.antallHerreloese"), 1);

    // kontoer holds account ids, not account numbers, with one entry for the one line that lacks
    // an account.
    const auto res =
        ok("bilagDb.rettHerreloestBilag", {{"id", lagret["id"]}, {"kontoer", Json::array({kontoId(6500)})}});
    // The numbers follow directly on 1-2026, so the failed attempt used up none.
    EXPECT_EQ(res["motbilag"], "2-2026");
    EXPECT_EQ(res["korrigert"], "3-2026");
    EXPECT_EQ(tellBilag(), 3);
    // The original voucher is still in the journal, which now has three, but once reversed and
    // corrected it no longer counts as needing repair.
    EXPECT_EQ(ok("bilagDb.antallHerreloese"), 0);
}

TEST_F(BilagtjenesteTest, AttachmentsAreShownOnlyAsPdfPngOrJpeg) {
    const auto b = ok("bilagsskjema.lagre", {{"skjema", skjema(false, balansert())}});
    const auto pdf = ok("bilagVedlegg.leggTil", {{"bilagId", b["id"]}, {"filnavn", "a/b:c.pdf"}, {"data", kPdf}});
    // The name claims PDF, the given type claims SVG and the bytes are SVG. The stored type
    // follows the name, but showing and opening go by the content, so both are refused.
    const auto svg =
        ok("bilagVedlegg.leggTil",
           {{"bilagId", b["id"]}, {"filnavn", "kvittering.pdf"}, {"data", kSvg}, {"mimeType", "image/svg+xml"}});

    const auto vis = ok("bilagVedlegg.vis", {{"id", pdf}});
    EXPECT_EQ(vis["mimeType"], "application/pdf");
    EXPECT_EQ(vis["data"], kPdf);
    // SVG bytes behind a PDF name: stored (as the name's type, never as SVG), but not shown.
    EXPECT_EQ(ok("bilagJournal.detalj", {{"id", b["id"]}})["vedlegg"][1]["mimeType"], "application/pdf");
    EXPECT_EQ(feil("bilagVedlegg.vis", {{"id", svg}}),
              "Vedlegget «kvittering.pdf» kan bare vises når det er PDF, PNG eller JPEG.");
    // Opening in another program accepts more types than showing in the window: HEIC and WebP come
    // in addition.
    EXPECT_EQ(feil("bilagVedlegg.skrivTilTemp", {{"id", svg}}),
              "Vedlegget «kvittering.pdf» kan bare åpnes når det er PDF, PNG, JPEG, HEIC eller WebP.");

    const std::filesystem::path sti = ok("bilagVedlegg.skrivTilTemp", {{"id", pdf}}).get<std::string>();
    // The id in the name keeps copies of attachments with equal names apart. The slash and the
    // colon have become underscores, so the name cannot point into another folder.
    EXPECT_EQ(sti.filename(), "brakvo_" + std::to_string(pdf.get<int>()) + "_a_b_c.pdf");
    std::ifstream inn(sti, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inn), {}), "%PDF-1.4\n");
    // The command leaves its copy on disk, so the test removes it.
    std::filesystem::remove(sti);

    // A voucher in the trash takes no new attachments, though it still exists.
    ok("bilagDb.slett", {{"id", b["id"]}});
    EXPECT_EQ(feil("bilagVedlegg.leggTil", {{"bilagId", b["id"]}, {"filnavn", "x.pdf"}, {"data", kPdf}}),
              "Bilaget ligger i papirkurven.");
}

TEST_F(BilagtjenesteTest, PhoneReceiptsOpenInTheViewerFromThePrivateFolderOfTheRun) {
    namespace fs = std::filesystem;
    const auto b = ok("bilagsskjema.lagre", {{"skjema", skjema(false, balansert())}});
    // Encodes raw bytes the way the page sends them and returns the id of the new attachment.
    auto leggTil = [&](const char* navn, const std::string& bytes) {
        return ok("bilagVedlegg.leggTil", {{"bilagId", b["id"]},
                                           {"filnavn", navn},
                                           {"data", data::uint8ToBase64(db::Blob(bytes.begin(), bytes.end()))}});
    };
    // The length must be given, because the text begins with a zero byte and would otherwise end
    // there: 4 + 8 + 4 + 8 = 24 bytes, the 0x18 in the first field. The literal is split after
    // \x18 since a hex escape takes in all hex digits that follow, and the "f" of "ftyp" is one.
    const std::string heic = std::string(
        "\0\0\0\x18"
        "ftypheic\0\0\0\0mif1heic",
        24);
    // Differs from the one above in the brand right after "ftyp", so both brands have to be
    // recognised as an openable picture.
    const std::string heif = std::string(
        "\0\0\0\x18"
        "ftypmif1\0\0\0\0mif1heic",
        24);
    // Sixteen bytes with zeros among them, so the length is given here as well. "WEBP" stands at
    // offset 8, after the four length bytes.
    const std::string webp = std::string("RIFF\x24\0\0\0WEBPVP8 ", 16);
    // The last case has a name without an extension, and ".webp" is expected on the copy, found
    // from the content. The member bytes is a reference to the strings above, which therefore have
    // to outlive the table.
    struct {
        Json id;
        const char* filnavn;  // of the written copy, after "brakvo_<id>_"
        const std::string& bytes;
    } tilfeller[] = {
        {leggTil("kvittering.heic", heic), "kvittering.heic", heic},
        {leggTil("IMG_0001.HEIF", heif), "IMG_0001.HEIF", heif},
        {leggTil("bilde", webp), "bilde.webp", webp},
    };
    // Hides the fixture's member of the same name. It is empty in the first round and afterwards
    // holds the folder of the previous copy, for the comparison.
    std::optional<fs::path> mappe;
    for (const auto& t : tilfeller) {
        const fs::path sti = ok("bilagVedlegg.skrivTilTemp", {{"id", t.id}}).get<std::string>();
        EXPECT_EQ(sti.filename(), "brakvo_" + std::to_string(t.id.get<int>()) + "_" + t.filnavn);
        EXPECT_EQ(test::lesFil(sti), t.bytes);
        // Only the owner may read and write the copy. The mask leaves out any file type
        // information and compares the permission bits alone.
        EXPECT_EQ(fs::status(sti).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        if (mappe) {
            EXPECT_EQ(sti.parent_path(), *mappe) << "one folder for the run";
        }
        mappe = sti.parent_path();
        // Shown inside the window they still are not.
        EXPECT_EQ(test::kjor(kontekst, "bilagVedlegg.vis", {{"id", t.id}}).verdi["kode"], "ikke_visbar");
    }
    EXPECT_EQ(mappe->parent_path(), fs::temp_directory_path());
    EXPECT_EQ(fs::status(*mappe).permissions() & fs::perms::all, fs::perms::owner_all);

    // Opened again, the copy is made anew even where a link was planted in its place.
    const fs::path forste = ok("bilagVedlegg.skrivTilTemp", {{"id", tilfeller[0].id}}).get<std::string>();
    // The copy has to go first, since a link cannot be created where a file already exists.
    fs::remove(forste);
    // The process id in the name keeps test runs going on at the same time from using the same
    // file.
    const fs::path offer = fs::temp_directory_path() / ("brakvo-offer-" + std::to_string(::getpid()));
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the link is made.
    std::ofstream(offer) << "urørt";
    fs::create_symlink(offer, forste);
    ok("bilagVedlegg.skrivTilTemp", {{"id", tilfeller[0].id}});
    // Writing through the link would leave the link in place and replace the text in the file it
    // points to. Both are checked.
    EXPECT_FALSE(fs::is_symlink(forste));
    EXPECT_EQ(test::lesFil(offer), "urørt");
    fs::remove(offer);
}

TEST(Filnavn, SafeNamesKeepTheExtensionWhenCut) {
    struct Tilfelle {
        std::string inn, ut;
    };
    const std::string lang(250, 'x');
    // Separators and control characters become underscores, and a name that is blank or just dots
    // becomes "vedlegg". A name of 200 characters is kept whole, counted in characters and not
    // bytes. Longer ones are cut: 250 to 195 without an extension, and to 191 + 5 = 196 with
    // ".jpeg", which must survive for the type to be recognised. The zero byte case needs its
    // explicit length of 10.
    const std::vector<Tilfelle> tilfeller = {
        {"a/b:c.pdf", "a_b_c.pdf"},
        {"..\\..\\etc\\passwd", ".._.._etc_passwd"},
        {std::string("kv\0it\n.png", 10), "kv_it_.png"},
        {"  ", "vedlegg"},
        {"..", "vedlegg"},
        {lang + ".jpeg", std::string(191, 'x') + ".jpeg"},
        {lang, std::string(195, 'x')},
        {std::string(199, 'x') + "æ", std::string(199, 'x') + "æ"},  // 200 characters, 201 bytes
    };
    for (const auto& t : tilfeller) EXPECT_EQ(bilag::trygtFilnavn(t.inn), t.ut) << t.inn;
}

TEST(Filnavn, TypesByExtensionAndByContent) {
    // The extension is read without regard to case, .heif shares its type with .heic, and an
    // unknown or missing extension gives the general binary type.
    EXPECT_EQ(bilag::mimeTypeForFilnavn("A.PDF"), "application/pdf");
    EXPECT_EQ(bilag::mimeTypeForFilnavn("bilde.JPG"), "image/jpeg");
    EXPECT_EQ(bilag::mimeTypeForFilnavn("x.heif"), "image/heic");
    EXPECT_EQ(bilag::mimeTypeForFilnavn("side.html"), "application/octet-stream");
    EXPECT_EQ(bilag::mimeTypeForFilnavn("uten"), "application/octet-stream");
    // Either the given type or the extension is enough to be accepted: here an empty type with a
    // known extension, then a known type with a name that has none.
    EXPECT_TRUE(bilag::erGodtattFil("", "skann.HEIC"));
    EXPECT_TRUE(bilag::erGodtattFil("image/webp", "x"));
    EXPECT_FALSE(bilag::erGodtattFil("image/svg+xml", "x.svg"));
    // visbarType looks at the leading bytes alone and has no name to go by. Without a match it
    // gives an empty optional.
    EXPECT_EQ(bilag::visbarType({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}), "image/png");
    EXPECT_EQ(bilag::visbarType({0xFF, 0xD8, 0xFF, 0xE0}), "image/jpeg");
    EXPECT_FALSE(bilag::visbarType({'<', 'h', 't', 'm', 'l'}).has_value());
    // "ftyp" counts only at offset 4, where the HEIC bytes above have it. Here it stands at offset
    // 8, after the SVG text and three zeros.
    EXPECT_FALSE(bilag::aapnbarType({'<', 's', 'v', 'g', '>', 0, 0, 0, 'f', 't', 'y', 'p'}).has_value());
    // RIFF is a container for several formats, so its first four bytes are not enough; offset 8
    // must say "WEBP", and here it says "WAVE".
    EXPECT_FALSE(bilag::aapnbarType({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}).has_value());
}

}  // namespace
