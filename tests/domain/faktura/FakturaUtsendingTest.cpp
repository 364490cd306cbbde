// The invoice's ways out: the e-mail texts, the PDF's file name, the relay request against a
// loopback stand-in with each of its failures, and the mail program's arguments.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Skrivetilgang.h"
#include "data/poster/Bytekonvertering.h"
#include "data/FakturaDb.h"
#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/KundeDb.h"
#include "domain/faktura/FakturaEpost.h"
#include "domain/faktura/FakturaUtsending.h"
#include "grunn/Klokke.h"
#include "grunn/Tekstformat.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"
#include "support/LoopbackTjener.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::BrakvoFeil;
using brakvo::grunn::Desimal;
using namespace brakvo::faktura;

namespace {

struct Utsending : ::testing::Test {
    test::TempDb tdb;
    std::int64_t fakturaId = 0;

    void SetUp() override {
        data::Firma f;
        f.navn = "Bjørkås Snekkeri";
        f.epost = "post@bjorkas.no";
        f.regnskapsaarStart = "2026-01-01";
        data::FirmaDb(tdb.db()).opprett(f);
        data::Kunde k;
        k.navn = "Ola Nordmann AS";
        k.epost = "ola@nordmann.no";
        auto kunde = data::KundeDb(tdb.db(), tdb.klokke()).opprett(k);
        data::Faktura fa;
        fa.kundeId = kunde.id;
        fa.fakturadato = "2026-03-05";
        fa.forfallsdato = "2026-03-19";
        data::Fakturalinje l;
        l.beskrivelse = "Montering";
        l.antall = 2;
        l.prisPerEnhet = 1000;
        l.mvaSats = 25;
        fakturaId = data::FakturaDb(tdb.db(), tdb.klokke()).opprett(fa, {l}).id;
    }
};

}  // namespace

TEST(FakturaTekst, NumbersAndDatesAreWrittenTheNorwegianWay) {
    EXPECT_EQ(grunn::kroner(Desimal::fraTekst("1234567.5")), "1\u00A0234\u00A0567,50\u00A0kr");
    EXPECT_EQ(grunn::kroner(Desimal::fraTekst("-0.001")), "0,00\u00A0kr") << "negative zero shows as zero";
    EXPECT_EQ(grunn::kroner(Desimal::fraTekst("-12.345")), "\u221212,35\u00A0kr");
    EXPECT_EQ(grunn::antallPaaDokument(Desimal::fraTekst("1.5")), "1,50");
    EXPECT_EQ(grunn::antallPaaDokument(Desimal::fraTekst("2")), "2");
    EXPECT_EQ(grunn::datoKort("2026-03-05"), "05.03.2026");
}

TEST(FakturaTekst, TheFileNameIsOnePlainName) {
    EXPECT_EQ(pdfFilnavn(1042, "Ola Nordmann AS"), "Faktura-1042-Ola Nordmann AS.pdf");
    EXPECT_EQ(pdfFilnavn(7, "A/S Bygg\\Drift"), "Faktura-7-A-S Bygg-Drift.pdf");
    EXPECT_EQ(pdfFilnavn(7, ""), "Faktura-7-kunde.pdf");
    EXPECT_EQ(pdfFilnavn(7, std::string("a\0b\nc", 5)), "Faktura-7-abc.pdf");
}

TEST(FakturaTekst, TheBodyGreetsTheFirstWordAndFillsEachPlaceholderOnce) {
    EpostFelter f{"Ola Nordmann AS", 1042, "2\u00A0500,00\u00A0kr", "19.03.2026", "Bjørkås {firma}"};
    EXPECT_EQ(epostTekst("  ", f),
              "Hei Ola,\n\nVedlagt finner du faktura 1042 på 2\u00A0500,00\u00A0kr med forfall 19.03.2026.\n\n"
              "Ta gjerne kontakt om du har spørsmål.\n\nMed vennlig hilsen,\nBjørkås {firma}\n");
    EXPECT_EQ(epostTekst("Hei {kunde}! {fakturanummer}/{beløp}/{forfall} fra {firma} {ukjent} {kunde}", f),
              "Hei Ola! 1042/2\u00A0500,00\u00A0kr/19.03.2026 fra Bjørkås {firma} {ukjent} Ola")
        << "a value holding a placeholder is not expanded again";
    f.kundenavn = "";
    EXPECT_TRUE(epostTekst("", f).starts_with("Hei,\n"));
    EXPECT_EQ(epostEmne(f), "Faktura 1042 fra Bjørkås {firma}");
}

TEST_F(Utsending, TheDraftNeedsACompanyAndACustomer) {
    auto u = epostUtkast(tdb.db(), tdb.klokke(), fakturaId);
    EXPECT_EQ(u.til, "ola@nordmann.no");
    EXPECT_EQ(u.emne, "Faktura 1001 fra Bjørkås Snekkeri");
    EXPECT_TRUE(u.tekst.starts_with("Hei Ola,")) << u.tekst;
    EXPECT_EQ(u.filnavn, "Faktura-1001-Ola Nordmann AS.pdf");

    tdb.db().kjor("UPDATE faktura SET kunde_id = NULL");
    try {
        epostUtkast(tdb.db(), tdb.klokke(), fakturaId);
        ADD_FAILURE();
    } catch (const BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Kunde mangler på fakturaen.");
    }
    tdb.db().kjor("DELETE FROM firma");
    try {
        fakturaDokument(tdb.db(), tdb.klokke(), fakturaId);
        ADD_FAILURE();
    } catch (const BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Firmainfo mangler.");
    }
}

TEST_F(Utsending, TheRelayGetsTheRequestAndASuccessStoresTheTimeOnly) {
    LoopbackTjener t;
    nlohmann::json mottatt;
    std::string innholdstype;
    t.tjener.Post("/api/send-faktura", [&](const httplib::Request& r, httplib::Response& s) {
        mottatt = nlohmann::json::parse(r.body);
        innholdstype = r.get_header_value("Content-Type");
        s.set_content("sendt", "text/plain");  // not JSON: a success body is not read
    });
    t.start();
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-06T09:30:00.000Z"));

    auto tid = sendFakturaEpost(tdb.db(), tdb.klokke(), fakturaId, {"  ola@nordmann.no\r\n", "Em\r\nne", "Tekst\nto"},
                                {t.url("/"), "hemmelig"});
    EXPECT_EQ(tid, "2026-03-06T09:30:00.000Z");
    EXPECT_EQ(innholdstype, "application/json");
    EXPECT_EQ(mottatt["token"], "hemmelig");
    EXPECT_EQ(mottatt["til_epost"], "ola@nordmann.no");
    EXPECT_EQ(mottatt["emne"], "Emne") << "no line break reaches a header";
    EXPECT_EQ(mottatt["tekst"], "Tekst\nto");
    EXPECT_EQ(mottatt["fra_navn"], "Bjørkås Snekkeri");
    EXPECT_EQ(mottatt["svar_til"], "post@bjorkas.no");
    EXPECT_EQ(mottatt["faktura_nummer"], 1001);
    EXPECT_EQ(mottatt["belop"], "2\u00A0500,00\u00A0kr");
    EXPECT_EQ(mottatt["forfall"], "19.03.2026");
    EXPECT_EQ(mottatt["farge"], "") << "no settings row";
    auto pdf = data::base64ToUint8(mottatt["pdf_base64"].get<std::string>());
    ASSERT_GT(pdf.size(), 4u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");

    auto f = data::FakturaDb(tdb.db(), tdb.klokke()).finn(fakturaId);
    EXPECT_EQ(f->epostSendtTidspunkt, "2026-03-06T09:30:00.000Z");
    EXPECT_EQ(f->status, "kladd") << "sending books nothing";
    EXPECT_FALSE(f->bilagsnummer);
}

TEST_F(Utsending, RelayFailuresGiveTheirTextsAndStoreNothing) {
    LoopbackTjener t;
    t.tjener.Post("/a/api/send-faktura", [](const httplib::Request&, httplib::Response& s) {
        s.status = 400;
        s.set_content(R"({"feil":"Ugyldig mottaker","melding":"x"})", "application/json");
    });
    t.tjener.Post("/b/api/send-faktura", [](const httplib::Request&, httplib::Response& s) {
        s.status = 502;
        s.set_content(R"({"melding":"Relé nede"})", "application/json");
    });
    t.tjener.Post("/c/api/send-faktura", [](const httplib::Request&, httplib::Response& s) {
        s.status = 503;
        s.set_content("<html>", "text/html");
    });
    t.start();
    struct {
        std::string base;
        std::string til;
        std::string melding;
    } tilfeller[] = {
        {t.url("/a"), "a@b.no", "Ugyldig mottaker"},
        {t.url("/b"), "a@b.no", "Relé nede"},
        {t.url("/c"), "a@b.no", "HTTP 503"},
        {t.url("/c"), "   ", "Mottaker-e-post mangler."},
    };
    for (const auto& c : tilfeller) {
        try {
            sendFakturaEpost(tdb.db(), tdb.klokke(), fakturaId, {c.til, "E", "T"}, {c.base, "tok"});
            ADD_FAILURE() << c.base;
        } catch (const BrakvoFeil& e) {
            EXPECT_EQ(e.what(), c.melding);
        }
    }
    // A relay that cannot be reached at all.
    int port = t.port;
    t.tjener.stop();
    t.traad.join();
    try {
        sendFakturaEpost(tdb.db(), tdb.klokke(), fakturaId, {"a@b.no", "E", "T"},
                         {"http://127.0.0.1:" + std::to_string(port), "tok"});
        ADD_FAILURE();
    } catch (const BrakvoFeil& e) {
        std::string m = e.what();
        EXPECT_TRUE(
            m.starts_with("Fikk ikke kontakt med serveren. Sjekk internett-tilkoblingen, eller bruk "
                          "«Åpne i e-postklient». ("))
            << m;
        EXPECT_EQ(m.find("tok"), std::string::npos) << "the token never reaches an error text";
    }
    EXPECT_FALSE(data::FakturaDb(tdb.db(), tdb.klokke()).finn(fakturaId)->epostSendtTidspunkt);
}

TEST(FakturaEpostklient, TheMailProgramGetsItsArgumentsAndNoOptionInTheAddress) {
    auto k =
        epostklientKommando({" ola@nordmann.no ", "Faktura 1", "Hei \"Ola\"\nlinje 2"}, "/tmp/brakvo-faktura/F.pdf");
    std::vector<std::string> ventet{"xdg-email",
                                    "--subject",
                                    "Faktura 1",
                                    "--body",
                                    "Hei \"Ola\"\nlinje 2",
                                    "--attach",
                                    "/tmp/brakvo-faktura/F.pdf",
                                    "ola@nordmann.no"};
    EXPECT_EQ(k, ventet);
    EXPECT_THROW(epostklientKommando({"--utility=x", "E", "T"}, "/tmp/f.pdf"), BrakvoFeil);
    EXPECT_THROW(epostklientKommando({"  ", "E", "T"}, "/tmp/f.pdf"), BrakvoFeil);
}

// A line break in a subject or an address would start a header of its own (a hidden Bcc).
TEST(FakturaEpostklient, LineBreaksAreTakenOutOfTheSubjectAndTheAddress) {
    auto k = epostklientKommando({"ola@nordmann.no\r\n", "Faktura 1\r\nBcc: tyv@example.com", "linje 1\nlinje 2"},
                                 "/tmp/f.pdf");
    EXPECT_EQ(k.at(2), "Faktura 1Bcc: tyv@example.com");
    EXPECT_EQ(k.at(4), "linje 1\nlinje 2") << "the body keeps its lines";
    EXPECT_EQ(k.back(), "ola@nordmann.no");
    // Joined into one line, the text is no address at all.
    for (const char* til : {"ola@nordmann.no\nBcc:tyv@example.com", "ola@nordmann.no\r\nBcc: tyv@example.com"}) {
        try {
            epostklientKommando({til, "E", "T"}, "/tmp/f.pdf");
            ADD_FAILURE() << til;
        } catch (const BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), "Ugyldig e-postadresse.");
        }
    }
}

// What reaches the relay is checked first: a recipient that is no address, or a stored colour that
// is no #rrggbb (it goes into the relay's HTML), is refused with nothing sent and nothing stored.
TEST_F(Utsending, TheRelayGetsNoRequestForABadRecipientOrAStoredColourThatIsNoColour) {
    LoopbackTjener t;
    int forespoersler = 0;
    nlohmann::json mottatt;
    t.tjener.Post("/api/send-faktura", [&](const httplib::Request& r, httplib::Response& s) {
        ++forespoersler;
        mottatt = nlohmann::json::parse(r.body);
        s.set_content("ok", "text/plain");
    });
    t.start();
    data::KonfigurasjonDb(tdb.db(), tdb.klokke()).opprett();
    const char* fargeFeil =
        "«Primærfarge» må være en farge som #rrggbb, for eksempel #0066CC. Rett den under Innstillinger.";
    const struct {
        const char* til;
        const char* farge;
        const char* melding;  // empty: sent
    } tilfeller[] = {
        {"ola", "#0066CC", "Ugyldig e-postadresse."},
        {"ola@nordmann", "#0066CC", "Ugyldig e-postadresse."},
        {"-x@nordmann.no", "#0066CC", "Ugyldig e-postadresse."},
        {"ola@nordmann.no, tyv@example.com", "#0066CC", "Ugyldig e-postadresse."},
        {"ola@nordmann.no", "red\" onload=\"x", fargeFeil},
        {"ola@nordmann.no", "#0066C", fargeFeil},
        {"ola@nordmann.no", "", fargeFeil},
        {"ola@nordmann.no", "#0066cc", ""},
    };
    for (const auto& c : tilfeller) {
        SCOPED_TRACE(std::string(c.til) + " " + c.farge);
        tdb.db().kjor("UPDATE konfigurasjon SET primaerfarge_hex = $1", {std::string(c.farge)});
        const int foer = forespoersler;
        try {
            sendFakturaEpost(tdb.db(), tdb.klokke(), fakturaId, {c.til, "E", "T"}, {t.url("/"), "tok"});
            EXPECT_STREQ(c.melding, "");
            EXPECT_EQ(mottatt["farge"], c.farge);
        } catch (const BrakvoFeil& e) {
            EXPECT_EQ(e.what(), std::string(c.melding));
            EXPECT_EQ(forespoersler, foer);
            EXPECT_FALSE(data::FakturaDb(tdb.db(), tdb.klokke()).finn(fakturaId)->epostSendtTidspunkt);
        }
    }
    EXPECT_EQ(forespoersler, 1);
}

TEST_F(Utsending, TheMailClientGetsThePdfWrittenOnlyForAUsableAddress) {
    test::TempMappe tmp;
    const auto mappe = tmp.sti() / "privat";
    std::filesystem::create_directory(mappe);

    EXPECT_THROW(forberedEpostklient(tdb.db(), tdb.klokke(), fakturaId, {"  ", "Faktura 1001", "Hei"}, mappe),
                 BrakvoFeil);
    EXPECT_THROW(forberedEpostklient(tdb.db(), tdb.klokke(), fakturaId, {"--utility=x", "Faktura 1001", "Hei"}, mappe),
                 BrakvoFeil);
    EXPECT_TRUE(std::filesystem::is_empty(mappe)) << "a refused address writes nothing";

    // A link planted where the PDF goes is replaced, never followed.
    const auto offer = tmp.sti() / "offer.txt";
    std::ofstream(offer) << "urørt";
    std::filesystem::create_symlink(offer, mappe / "Faktura-1001-Ola Nordmann AS.pdf");

    auto e = forberedEpostklient(tdb.db(), tdb.klokke(), fakturaId, {"ola@nordmann.no", "Faktura 1001", "Hei"}, mappe);
    EXPECT_EQ(e.vedleggSti, (mappe / "Faktura-1001-Ola Nordmann AS.pdf").string());
    EXPECT_FALSE(std::filesystem::is_symlink(e.vedleggSti));
    EXPECT_TRUE(test::lesFil(e.vedleggSti).starts_with("%PDF"));
    EXPECT_EQ(std::filesystem::status(e.vedleggSti).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(test::lesFil(offer), "urørt");
    EXPECT_EQ(e.kommando.front(), "xdg-email");
    EXPECT_EQ(e.kommando.back(), "ola@nordmann.no");
}

TEST_F(Utsending, ThePdfIsNamedBeforeTheDialogAndWrittenWhereTheOwnerPicked) {
    EXPECT_EQ(dokumentFilnavn(tdb.db(), tdb.klokke(), fakturaId), "Faktura-1001-Ola Nordmann AS.pdf");
    EXPECT_THROW(dokumentFilnavn(tdb.db(), tdb.klokke(), 999), BrakvoFeil);

    test::TempMappe mappe;
    const auto sti = mappe.sti() / "valgt.pdf";
    lagrePdf(tdb.db(), tdb.klokke(), fakturaId, sti);
    lagrePdf(tdb.db(), tdb.klokke(), fakturaId, sti);  // a second save replaces the first whole
    EXPECT_TRUE(test::lesFil(sti).starts_with("%PDF"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mappe.sti()), {}), 1);
}

namespace {

struct UtsendingKommando : test::KommandoTest {};

}  // namespace

TEST_F(UtsendingKommando, SavingThePdfIsCheckedAgainstTheWriteScope) {
    data::Firma f;
    f.navn = "Bjørkås Snekkeri";
    f.regnskapsaarStart = "2026-01-01";
    auto leie = db();
    data::FirmaDb(*leie).opprett(f);
    const auto id = data::FakturaDb(*leie, kontekst.klokke())
                        .opprett(test::fakturahode(std::nullopt), {test::fakturalinje("Montering", "1", "100")})
                        .id;
    EXPECT_EQ(ok("fakturaUtsending.dokumentFilnavn", {{"fakturaId", id}}), "Faktura-1001-kunde.pdf");

    test::TempMappe valgt;
    const auto sti = (valgt.sti() / "faktura.pdf").string();
    EXPECT_EQ(ok("fakturaUtsending.lagrePdf", {{"fakturaId", id}, {"sti", sti}}), (Json{{"sti", sti}}));
    EXPECT_TRUE(test::lesFil(sti).starts_with("%PDF"));

    kontekst.skrivetilgang().settSjekk([&](const std::filesystem::path& p) { return p == sti; });
    const auto utenfor = (valgt.sti() / "utenfor.pdf").string();
    const Json nektet = feil("fakturaUtsending.lagrePdf", {{"fakturaId", id}, {"sti", utenfor}});
    EXPECT_EQ(nektet["kode"], "ikke_tillatt");
    EXPECT_FALSE(std::filesystem::exists(utenfor));
}
