// The receipt commands as the voucher form calls them: reading on a worker thread and polling,
// the lines filled from the fields, learning the vendor's account at save, the repair's
// suggestions, the reference rate, and receipts from a phone through a stand-in relay.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/poster/Bytekonvertering.h"
#include "net/LeverandorTjeneste.h"
#include "net/Valutakurs.h"
#include "support/KommandoTest.h"
#include "support/Kvitteringsfiler.h"
#include "support/LoopbackTjener.h"

using namespace brakvo;
using commands::Json;

namespace {

// Drives receipts through the command layer, from uploaded bytes to filled voucher lines and a
// saved voucher. Reading is a job: one command starts it and returns an id, and the status command
// is polled with that id and the form's lines until it reports that it is done. The tests share
// the fixture's database, settings store and context, so an account learned or a setting stored
// early in a test decides what its later commands answer. The rate service and the phone relay are
// played by a local HTTP server whose address is put in the settings.
class KvitteringKommandoer : public test::KommandoTest {
protected:
    // The seed puts in the company and the chart of accounts that the helpers below look up.
    void SetUp() override { ok("seed.seedHvisTom"); }

    // Voucher lines refer to an account by its row id and not by its number, so expected accounts
    // are looked up through here.
    std::int64_t kontoId(int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"].get<std::int64_t>(); }
    void mvaRegistrert(bool ja) {
        // The update needs the company's row id, so the company is fetched first. The change holds
        // the one flag.
        const auto firma = ok("firmaDb.hent");
        ok("firmaDb.oppdater", {{"id", firma["id"]}, {"endring", {{"mvaRegistrert", ja}}}});
    }
    // Static so that it can serve as the default argument of les, which may not use a member that
    // needs an object.
    static Json tomme(int n) {
        Json l = Json::array();
        for (int i = 0; i < n; ++i) l.push_back({{"kontoId", nullptr}, {"debet", nullptr}, {"kredit", nullptr}});
        return l;
    }
    // Starts reading the PDF of these lines and polls as the form does until it is done.
    Json les(const std::vector<std::string>& linjer, const Json& skjemalinjer = tomme(2)) {
        const auto pdf = test::tekstPdf({linjer});
        const auto jobb = ok("kvitteringer.les", {{"filnavn", "k.pdf"},
                                                  {"mimeType", "application/pdf"},
                                                  {"data", data::uint8ToBase64(db::Blob(pdf.begin(), pdf.end()))}});
        // Gives up after 1000 polls with 10 ms between them, about ten seconds, so a reading that
        // hangs fails the test instead of blocking the run.
        for (int i = 0; i < 1000; ++i) {
            // The form's lines go along with each poll, because the reply that says the reading is
            // done also carries them filled in.
            const auto s =
                test::kjor(kontekst, "kvitteringer.status", {{"jobbId", jobb["jobbId"]}, {"linjer", skjemalinjer}});
            // A refused poll ends the loop as well, and its error object is returned in place of a
            // status.
            if (!s.ok || s.verdi["ferdig"].get<bool>()) return s.verdi;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The fatal FAIL() can't be used in a function that returns a value, so the failure is
        // recorded and null returned.
        ADD_FAILURE() << "lesingen ble ikke ferdig";
        return nullptr;
    }
};

// The amounts agree with each other: 100 net and 25 % VAT of 25 make the total of 125.
const std::vector<std::string> kRema = {"Rema 1000 AS | Org.nr 123", "Dato 03.03.2026", "Melk 100,00",
                                        "MVA 25 %: 25,00", "Totalt kr 125,00"};

}  // namespace

TEST_F(KvitteringKommandoer, AReadReceiptFillsNetVatAndBankForAVatRegisteredCompany) {
    mvaRegistrert(true);
    const auto s = les(kRema);
    ASSERT_TRUE(s["ferdig"].get<bool>()) << s.dump();
    EXPECT_EQ(s["tolkning"]["beloep"], "125");
    EXPECT_EQ(s["tolkning"]["leverandor"], "Rema 1000 AS");
    const auto& l = s["linjer"];
    // The form sent two empty lines. Net, VAT and bank need three, so one has been added, and they
    // balance: 100 + 25 in debit against 125 in credit.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]["debet"], "100");
    EXPECT_EQ(l[0]["kontoId"], nullptr);  // no confident suggestion for this vendor
    EXPECT_EQ(l[1]["debet"], "25");
    EXPECT_EQ(l[1]["kontoId"], kontoId(2710));
    // The net line carries the input code of the receipt's rate, whatever the account's own.
    EXPECT_EQ(l[0]["mvaKode"], 1);
    EXPECT_EQ(l[1]["mvaKode"], nullptr);
    EXPECT_EQ(l[2]["kredit"], "125");
    EXPECT_EQ(l[2]["kontoId"], kontoId(1920));
    EXPECT_EQ(s["status"],
              "Hentet: beløp 125,00\xC2\xA0kr, MVA 25% (25,00\xC2\xA0kr), dato 03.03.2026, leverandør «Rema 1000 AS». "
              "Sjekk og juster før du poster.");
    // Mended: reading changes nothing in the chart; 2710 starts inactive and is activated by the
    // save that keeps it, not by the reading (a cancelled form left it active).
    const auto aktiv = [&] { return (*db()).hentEn("SELECT aktiv FROM konto WHERE nummer = 2710")->heltall("aktiv"); };
    // Has to be read before the save below, which is what changes it.
    EXPECT_EQ(aktiv(), 0);
    EXPECT_FALSE(s.contains("kontoerEndret"));
    // Saved as a draft, with postert false: keeping the line on 2710 is enough to activate the
    // account, without posting.
    ok("bilagsskjema.lagre",
       {{"skjema", {{"dato", "2026-03-03"}, {"beskrivelse", "Rema"}, {"postert", false}, {"linjer", l}}}});
    EXPECT_EQ(aktiv(), 1);
}

// What a read receipt's VAT and account come to: a VAT line holding only the base gives no VAT
// rather than a wrong one, a whole-krone VAT is read, fuel is a vehicle cost whoever sells it, and
// a street beside a postcode is an address, not a boarding gate.
TEST_F(KvitteringKommandoer, AReceiptsVatAndAccountAreReadAsTheReceiptMeansThem) {
    struct Tilfelle {
        std::vector<std::string> linjer;
        const char* mva;  // nullptr: no VAT
        std::int64_t konto;
    };
    // In the first two rows the total of 1 250,00 includes 25 % VAT, which is 1 250 × 25 / 125 =
    // 250, leaving 1 000 net. The figure 1 000,00 on the VAT line is therefore the base and gives
    // no VAT, while 250,- is taken. "Stasjonen" shows that the word Diesel leads to 7000 without a
    // known chain's name, and the "gate S, 7011" row puts a letter and a number after "gate"
    // without it becoming a flight, as the Departure row does.
    const Tilfelle tilfeller[] = {
        {{"Fargehandel AS", "Maling 1 250,00", "Totalt 1 250,00", "MVA 25% 1 000,00"}, nullptr, 6890},
        {{"Fargehandel AS", "Maling 1 250,00", "MVA 25% 250,-", "Totalt 1 250,00"}, "250", 6890},
        {{"Circle K Storgata", "Diesel 45,3 l 912,00", "Totalt 912,00"}, nullptr, 7000},
        {{"Stasjonen", "Diesel 45,3 l 912,00", "Totalt 912,00"}, nullptr, 7000},
        {{"Kaffebaren", "Kongens gate, 7011 Trondheim", "Kaffe 45,00", "Totalt 45,00"}, nullptr, 6890},
        {{"Kaffebaren", "Kongens gate S, 7011 Trondheim", "Kaffe 45,00", "Totalt 45,00"}, nullptr, 6890},
        {{"Flyselskapet", "Gate 12 Departure 10:15", "Totalt 1 450,00"}, nullptr, 7140},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.linjer[1]);
        const auto s = les(t.linjer);
        ASSERT_TRUE(s["ferdig"].get<bool>()) << s.dump();
        // The null check has to come first, since indexing a null value by key throws.
        EXPECT_EQ(s["tolkning"]["mva"].is_null() ? Json(nullptr) : s["tolkning"]["mva"]["beloep"],
                  t.mva ? Json(t.mva) : Json(nullptr));
        EXPECT_EQ(s["tolkning"]["kontoForslag"]["kontoNummer"], t.konto);
    }
}

TEST_F(KvitteringKommandoer, ClosingTheFormCancelsItsReading) {
    const auto pdf = test::skannetPdf({"Kaffebaren AS", "Totalt 49,00"});
    const auto jobb = ok("kvitteringer.les", {{"filnavn", "k.pdf"},
                                              {"mimeType", "application/pdf"},
                                              {"data", data::uint8ToBase64(db::Blob(pdf.begin(), pdf.end()))}});
    ok("kvitteringer.avbryt", {{"jobbId", jobb["jobbId"]}});
    // A cancelled job is forgotten altogether: asking for it gives the same message as an id that
    // never existed.
    EXPECT_EQ(feil("kvitteringer.status", {{"jobbId", jobb["jobbId"]}})["feil"],
              "Fant ikke lesingen av kvitteringen. Slipp filen på nytt.");
    ok("kvitteringer.avbryt", {{"jobbId", jobb["jobbId"]}});  // twice: no error
}

TEST_F(KvitteringKommandoer, WithoutVatRegistrationTwoLinesAndFullLinesAreLeftAlone) {
    mvaRegistrert(false);
    Json linjer = tomme(3);
    // The first line is already filled in, as if by the user, and must come back unchanged.
    linjer[0] = {{"kontoId", kontoId(6500)}, {"debet", "10"}, {"kredit", nullptr}};
    const auto s =
        les({"GitHub, Inc.", "Abonnement", "Total NOK 125,00", "Dato 01.03.2026 ........................"}, linjer);
    const auto& l = s["linjer"];
    // One line is full and two are free, which is just what cost and bank need without VAT, so no
    // line is added.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]["debet"], "10");
    // Without VAT registration the whole 125 is the cost, placed on the first free line, with the
    // bank line after it.
    EXPECT_EQ(l[1]["debet"], "125");
    EXPECT_EQ(l[1]["kontoId"], kontoId(6420));
    EXPECT_EQ(l[2]["kredit"], "125");
    EXPECT_EQ(l[2]["kontoId"], kontoId(1920));
}

TEST_F(KvitteringKommandoer, SavingTeachesTheVendorsAccountAndTheNextReceiptSuggestsIt) {
    mvaRegistrert(false);
    // The bank line stands first, so the account learned must be the debited 6500 and not simply
    // that of the first line.
    const auto linjer =
        Json::array({{{"kontoId", kontoId(1920)}, {"kredit", "125"}}, {{"kontoId", kontoId(6500)}, {"debet", "125"}}});
    // The vendor's name sent along with the voucher is what ties the account to later receipts
    // from the same vendor.
    ok("bilagsskjema.lagre", {{"skjema",
                               {{"dato", "2026-03-03"},
                                {"beskrivelse", "Rema"},
                                {"postert", true},
                                {"linjer", linjer},
                                {"leverandor", "Rema 1000 AS"}}}});
    // The same receipt gets no account on its net line in the VAT test above, so the suggestion
    // here comes from the save.
    const auto s = les(kRema);
    EXPECT_EQ(s["tolkning"]["kontoForslag"]["kontoNummer"], 6500);
    EXPECT_EQ(s["tolkning"]["kontoForslag"]["grunn"], "Brukt for Rema 1000 AS tidligere");
    EXPECT_EQ(s["linjer"][0]["kontoId"], kontoId(6500));
    const auto laerte = ok("laerteLeverandorer.alle");
    ASSERT_EQ(laerte.size(), 1u);
    // The key is the name in lower case with the spaces taken out, so "Rema 1000 AS" becomes
    // "rema1000as".
    EXPECT_EQ(laerte[0]["nokkel"], "rema1000as");
    EXPECT_EQ(laerte[0]["antallGanger"], 1);
    // Not the date of the voucher, which is 2026-03-03.
    EXPECT_EQ(laerte[0]["sistBrukt"], "2026-03-10");
    // Forgetting by the key the list gives removes the entry.
    ok("laerteLeverandorer.glem", {{"nokkel", "rema1000as"}});
    EXPECT_TRUE(ok("laerteLeverandorer.alle").empty());
}

TEST_F(KvitteringKommandoer, AFailedReadingReachesTheFormAsItsMessage) {
    // Starting the job succeeds even though the bytes are no picture. The failure comes out when
    // the status is polled, so the loop below waits for a poll that is refused.
    const auto jobb = ok("kvitteringer.les", {{"filnavn", "k.png"}, {"mimeType", "image/png"}, {"data", "AAAAAAAA"}});
    Json s;
    for (int i = 0; i < 500; ++i) {
        auto svar = test::kjor(kontekst, "kvitteringer.status", {{"jobbId", jobb["jobbId"]}});
        if (!svar.ok) {
            s = svar.verdi;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(
        s.value("feil", ""),
        "Kunne ikke lese bildet. Filen er skadet eller har et format som ikke kan leses (bruk PNG, JPEG eller PDF).");
    EXPECT_EQ(feil("kvitteringer.status", {{"jobbId", 999}})["feil"],
              "Fant ikke lesingen av kvitteringen. Slipp filen på nytt.");
}

TEST_F(KvitteringKommandoer, TheRepairSuggestsAnActiveAccountFromTheVoucherText) {
    const auto lagret =
        ok("bilagsskjema.lagre", {{"skjema",
                                   {{"dato", "2026-03-03"},
                                    {"beskrivelse", "Flybillett Oslo"},
                                    {"postert", true},
                                    {"linjer", Json::array({{{"kontoId", kontoId(7140)}, {"debet", "500"}},
                                                            {{"kontoId", kontoId(1920)}, {"kredit", "500"}}})}}}});
    (*db()).kjor("UPDATE bilagslinje SET konto_id = NULL WHERE bilag_id = $1 AND debet <> '0'",
                 {lagret["id"].get<std::int64_t>()});
    // The update has taken the account from the debit line alone, so there is one line to suggest
    // for. The bank line still has its account and is not in the reply.
    const auto forslag = ok("kvitteringer.forslagHerreloese");
    ASSERT_EQ(forslag.size(), 1u);
    // The voucher text "Flybillett Oslo" leads back to 7140, the account that was removed.
    EXPECT_EQ(forslag.begin().value(), kontoId(7140));
    // An inactive suggested account is not chosen.
    (*db()).kjor("UPDATE konto SET aktiv = 0 WHERE nummer = 7140");
    EXPECT_TRUE(ok("kvitteringer.forslagHerreloese").empty());
}

TEST_F(KvitteringKommandoer, ReferenceRateFromTheSettingsAddress) {
    LoopbackTjener nb;
    // The path is matched as a regular expression, so the dots are escaped. A request for another
    // currency pair would not find this route.
    nb.tjener.Get(R"(/api/data/EXR/B\.EUR\.NOK\.SP)", [](const httplib::Request&, httplib::Response& s) {
        s.set_content("TIME_PERIOD;OBS_VALUE\n2026-03-06;11.5\n", "text/csv");
    });
    nb.start();
    kontekst.lager().sett(net::kNorgesBankUrlNokkel, nb.url());
    // 8 March 2026 is a Sunday and the server's one observation is from Friday the 6th. That rate
    // is used and its own date reported, and 12.5 × 11.5 = 143.75.
    const auto k = ok("valutakurs.hent", {{"valuta", "EUR"}, {"dato", "2026-03-08"}, {"beloep", "12.5"}});
    EXPECT_EQ(k["kurs"], "11.5");
    EXPECT_EQ(k["kursDato"], "2026-03-06");
    EXPECT_EQ(k["nokBeloep"], "143.75");
    // The rate is stored under the date that was asked for, not the date of the observation.
    EXPECT_TRUE(kontekst.lager().hent("nb-kurs:EUR:2026-03-08"));
}

TEST_F(KvitteringKommandoer, PhoneReceiptsThroughTheRelay) {
    LoopbackTjener rele;
    // Filled in by the handlers, so that the tests further down can see what the relay was
    // actually sent.
    std::string startKropp, token;
    rele.tjener.Post("/kvittering/start", [&](const httplib::Request& r, httplib::Response& s) {
        startKropp = r.body;
        s.set_content(R"({"opplastingsUrl":"https://rele.example/opplast/abc"})", "application/json");
    });
    rele.tjener.Get("/kvittering/sjekk", [&](const httplib::Request& r, httplib::Response& s) {
        token = r.get_param_value("token");
        // Three cases in one reply: an id made of path parts, a proper id with a path in its file
        // name, and an id that is a number with neither name nor type.
        s.set_content(
            R"({"kvitteringer":[{"id":"../../etc"},{"id":"k-1","filnavn":"../kvittering:1.pdf","mime_type":"application/pdf"},{"id":7}]})",
            "application/json");
    });
    rele.tjener.Get("/kvittering/hent/k-1", [](const httplib::Request&, httplib::Response& s) {
        s.set_content("%PDF-1.4\n", "application/octet-stream");
    });
    rele.tjener.Get("/kvittering/hent/7", [](const httplib::Request&, httplib::Response& s) {
        s.set_content("<svg onload=\"x\"/>", "image/svg+xml");
    });
    rele.tjener.Get("/kvittering/hent/8", [](const httplib::Request&, httplib::Response& s) { s.status = 404; });
    rele.start();

    // Must run before the address and the token are stored below, as it checks the message given
    // when both are missing.
    EXPECT_EQ(feil("mobilKvittering.start", Json::object())["feil"],
              "Mottak fra mobil er ikke satt opp: adressen og tilgangsnøkkelen til leverandørtjenesten mangler.");
    kontekst.lager().sett(net::kLeverandorUrlNokkel, rele.url());
    // The & would end the parameter in a query string if it were not encoded. The token has to
    // arrive whole both in the JSON body of start and in the query of sjekk.
    kontekst.lager().sett(net::kLeverandorTokenNokkel, "hemmelig&token");

    const auto start = ok("mobilKvittering.start");
    EXPECT_EQ(start["opplastingsUrl"], "https://rele.example/opplast/abc");
    EXPECT_TRUE(start["qrBilde"].get<std::string>().starts_with("data:image/png;base64,iVBORw0KGgo"));
    EXPECT_EQ(Json::parse(startKropp)["token"], "hemmelig&token");

    const auto sjekk = ok("mobilKvittering.sjekk");
    EXPECT_EQ(token, "hemmelig&token");
    ASSERT_EQ(sjekk["kvitteringer"].size(), 2u);  // the id with path separators is left out
    EXPECT_EQ(sjekk["kvitteringer"][0]["id"], "k-1");
    // The slash and the colon are each replaced by an underscore and the rest is kept, dots
    // included.
    EXPECT_EQ(sjekk["kvitteringer"][0]["filnavn"], ".._kvittering_1.pdf");
    // The entry with the number 7 as its id is kept, and the name and type it lacks are filled in
    // with a JPEG's.
    EXPECT_EQ(sjekk["kvitteringer"][1]["filnavn"], "kvittering.jpg");
    EXPECT_EQ(sjekk["kvitteringer"][1]["mimeType"], "image/jpeg");

    const auto fil = ok("mobilKvittering.hent", {{"id", "k-1"}, {"filnavn", "../kvittering:1.pdf"}});
    // The relay sent this as application/octet-stream, so the type doesn't come from its header;
    // the body begins with %PDF.
    EXPECT_EQ(fil["mimeType"], "application/pdf");
    EXPECT_EQ(fil["filnavn"], ".._kvittering_1.pdf");
    // The list gave this receipt the type image/jpeg for want of another, but what is downloaded
    // is an SVG, and that is refused.
    EXPECT_EQ(feil("mobilKvittering.hent", {{"id", "7"}})["feil"],
              "Kvitteringen fra mobilen er ikke en PDF, PNG eller JPEG.");
    EXPECT_EQ(feil("mobilKvittering.hent", {{"id", "8"}})["feil"], "Kunne ikke laste ned kvitteringen: HTTP 404");
    // An id with a path separator is refused here too, not just left out of the list. The message
    // is about the id and not an HTTP status, unlike the one for id 8.
    EXPECT_EQ(feil("mobilKvittering.hent", {{"id", "../x"}})["feil"],
              "Ugyldig kvitterings-id fra leverandørtjenesten.");
}

TEST_F(KvitteringKommandoer, ARefusedStartShowsTheRelaysWords) {
    LoopbackTjener rele;
    // The handler captures both by reference, so changing them between the calls makes the same
    // route answer differently.
    int status = 500;
    std::string kropp;
    rele.tjener.Post("/kvittering/start", [&](const httplib::Request&, httplib::Response& s) {
        s.status = status;
        s.set_content(kropp, "text/plain");
    });
    rele.start();
    kontekst.lager().sett(net::kLeverandorUrlNokkel, rele.url());
    kontekst.lager().sett(net::kLeverandorTokenNokkel, "t");
    // With no text in the reply, the message falls back on the status code.
    EXPECT_EQ(feil("mobilKvittering.start", Json::object())["feil"], "Kunne ikke starte sesjon: HTTP 500");
    status = 403;
    // When the relay sends a text, it takes the place of the status code in the message.
    kropp = "Ugyldig token";
    EXPECT_EQ(feil("mobilKvittering.start", Json::object())["feil"], "Kunne ikke starte sesjon: Ugyldig token");
}
