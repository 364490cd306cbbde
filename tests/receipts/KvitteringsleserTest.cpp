// Reading receipt files: the text layer of a PDF, OCR of pictures and scanned PDFs, and the
// messages for files that cannot be read. The fixtures are made here (support/Kvitteringsfiler).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "formats/pdf/PdfSkriver.h"
#include "receipts/Kvitteringsleser.h"
#include "receipts/Kvitteringstolk.h"
#include "receipts/Lesejobber.h"
#include "receipts/Ocr.h"
#include "receipts/PdfTekst.h"
#include "receipts/Tegn.h"
#include "support/Kvitteringsfiler.h"

using namespace brakvo;
using namespace brakvo::receipts;
using brakvo::test::skannetPdf;
using brakvo::test::tekstPdf;
using brakvo::test::tekstPng;

namespace {

const std::vector<std::string> kKvittering = {"Kaffebaren Storgata AS", "Dato 03.06.2025", "Cappuccino 49,00",
                                              "Totalt 249,00"};

std::string feilmelding(const std::vector<std::uint8_t>& data, const char* navn, const char* type) {
    try {
        lesKvitteringTekst(navn, type, data);
    } catch (const KvitteringFeil& e) {
        return e.what();
    }
    return "(ingen feil)";
}

}  // namespace

TEST(Kvitteringsleser, PdfTextLayerLineByLineTopFirst) {
    const auto tekst = lesKvitteringTekst("k.pdf", "application/pdf", tekstPdf({kKvittering}));
    EXPECT_EQ(tekst, "Kaffebaren Storgata AS\nDato 03.06.2025\nCappuccino 49,00\nTotalt 249,00");
    // By the name alone, in any case.
    EXPECT_EQ(lesKvitteringTekst("KVITTERING.PDF", "", tekstPdf({kKvittering})), tekst);
    EXPECT_TRUE(erPdf("", "a.Pdf"));
    EXPECT_FALSE(erPdf("image/png", "a.png"));
}

TEST(Kvitteringsleser, OnlyTheFirstFivePagesAreRead) {
    std::vector<std::vector<std::string>> sider;
    for (int i = 1; i <= 12; ++i) sider.push_back({"Side " + std::to_string(i) + " av en lang kvittering med tekst"});
    const auto tekst = lesKvitteringTekst("lang.pdf", "application/pdf", tekstPdf(sider));
    EXPECT_NE(tekst.find("Side 5 "), std::string::npos);
    EXPECT_EQ(tekst.find("Side 6 "), std::string::npos);
}

TEST(Kvitteringsleser, PictureIsRecognised) {
    std::vector<Lesefremdrift> meldt;
    const auto tekst = lesKvitteringTekst("kvittering.png", "image/png", tekstPng(kKvittering),
                                          [&](const Lesefremdrift& f) { meldt.push_back(f); });
    for (const char* ord : {"Kaffebaren", "Storgata", "Totalt", "249,00", "03.06.2025"})
        EXPECT_NE(tekst.find(ord), std::string::npos) << ord << " i «" << tekst << "»";
    ASSERT_FALSE(meldt.empty());
    EXPECT_EQ(meldt.front().steg, "ocr");
}

TEST(Kvitteringsleser, ATextLayerOfFiftyCharactersOrLessIsRecognisedInstead) {
    // A scan: no text layer at all, so the rendered page is recognised.
    const auto skannet = lesKvitteringTekst("skann.pdf", "application/pdf", skannetPdf(kKvittering));
    EXPECT_NE(skannet.find("Totalt"), std::string::npos) << skannet;
    // Characters, not bytes: a text layer of 50 letters (60 bytes) is too little, and the picture
    // under it is read instead; 51 letters are taken as they stand. The layer is not what the page
    // shows, so a reader that kept it could not pass for one that recognised the page.
    const std::string femti = "Blåbærsyltetøy på kjøkkenbenken på Ærø og i Åsgård";
    ASSERT_EQ(antallTegn(femti), 50u);
    const auto gjenkjent = lesKvitteringTekst("f.pdf", "application/pdf", skannetPdf(kKvittering, femti));
    EXPECT_NE(gjenkjent.find("Totalt"), std::string::npos) << gjenkjent;
    EXPECT_EQ(gjenkjent.find("kjøkkenbenken"), std::string::npos) << gjenkjent;
    const std::string femtien = femti + "å";
    EXPECT_EQ(lesKvitteringTekst("f.pdf", "application/pdf", skannetPdf(kKvittering, femtien)), femtien);
}

TEST(Kvitteringsleser, APhotoIsScaledDownForRecognitionAndReadsTheSameFields) {
    const std::vector<std::string> linjer = {"Jernvarehandel Storgata AS", "Dato 03.06.2025", "Skruer 149,00",
                                             "MVA 25% 29,80", "Totalt 149,00"};
    // Larger than the reader reads it, turned and noisy: the fields still come through.
    const auto foto = test::kvitteringsfoto(linjer, 3000, 2250);
    const auto tekst = lesKvitteringTekst("IMG_0001.jpg", "image/jpeg", foto);
    const auto felt = tolkKvitteringTekst(tekst, {2025, 6, 15});
    EXPECT_EQ(felt.beloep.value_or(grunn::Desimal()).tekst(), "149") << tekst;
    EXPECT_EQ(felt.dato.value_or(""), "2025-06-03") << tekst;
    EXPECT_NE(tekst.find("Storgata"), std::string::npos) << tekst;
}

TEST(Kvitteringsleser, ACancelStopsTheEngineWhileItRecognises) {
    std::stop_source stopp;
    bool meldt = false;
    try {
        // The engine reports its first progress; the owner closes the form then.
        lesKvitteringTekst(
            "skann.pdf", "application/pdf", skannetPdf(kKvittering),
            [&](const Lesefremdrift& f) {
                if (f.steg == "ocr" && f.prosent > 0) meldt = stopp.request_stop();
            },
            Avbrudd(stopp.get_token(), std::chrono::steady_clock::time_point::max()));
        ADD_FAILURE() << "lesingen ble ikke avbrutt";
    } catch (const KvitteringFeil& e) {
        EXPECT_STREQ(e.what(), "Lesingen av kvitteringen ble avbrutt.");
    }
    EXPECT_TRUE(meldt);
    // Past its deadline a reading ends with the owner's message.
    try {
        lesKvitteringTekst("k.pdf", "application/pdf", tekstPdf({kKvittering}), {},
                           Avbrudd({}, std::chrono::steady_clock::now()));
        ADD_FAILURE() << "fristen ble ikke holdt";
    } catch (const KvitteringFeil& e) {
        EXPECT_STREQ(e.what(), "Kvitteringen tok for lang tid å lese.");
    }
}

TEST(Kvitteringsleser, FilesThatCannotBeReadGiveTheOwnersMessage) {
    const std::string pdf = "Kunne ikke åpne PDF-filen. Den er skadet eller passordbeskyttet.";
    const std::string bilde =
        "Kunne ikke lese bildet. Filen er skadet eller har et format som ikke kan leses (bruk PNG, JPEG eller PDF).";
    auto avkuttet = tekstPdf({kKvittering});
    avkuttet.resize(avkuttet.size() / 3);
    const std::vector<std::uint8_t> soppel(2000, 0x5a);
    const struct {
        std::vector<std::uint8_t> data;
        const char* navn;
        const char* type;
        std::string melding;
    } tilfeller[] = {
        {{}, "tom.pdf", "application/pdf", "Kvitteringsfilen er tom."},
        {std::vector<std::uint8_t>(kMaksKvitteringBytes + 1, 0), "stor.pdf", "application/pdf",
         "Kvitteringen er for stor (over 20 MB). Velg en mindre fil."},
        {soppel, "x.pdf", "application/pdf", pdf},
        {avkuttet, "halv.pdf", "application/pdf", pdf},
        {soppel, "x.png", "image/png", bilde},
        {{'G', 'I', 'F', '8', '9', 'a'}, "x.gif", "image/gif", bilde},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(feilmelding(t.data, t.navn, t.type), t.melding) << t.navn;
}

TEST(Kvitteringsleser, TextItemsOnOneBaselineFormOneLineTopLineFirst) {
    pdf::PdfSkriver s;
    s.nySide();
    s.tekst(60, 300, "Nederst", {10, false, {}});
    s.tekst(300, 100, "Høyre", {10, false, {}});
    s.tekst(60, 100, "Venstre", {10, false, {}});
    const std::string d = s.ferdig();
    const PdfDokument dok(std::vector<std::uint8_t>(d.begin(), d.end()));
    const auto linjer = dok.linjer(0);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_NE(linjer[0].find("Høyre"), std::string::npos);
    EXPECT_NE(linjer[0].find("Venstre"), std::string::npos);
    EXPECT_EQ(linjer[1], "Nederst");
}

namespace {

// Counts the readings that have begun, and those that have returned. With one reading at a time,
// the n-th reading begins only after every earlier one has ended and its job holds its result.
struct Startteller {
    std::mutex laas;
    std::condition_variable_any signal;
    int startet = 0;
    int sluttet = 0;

    void merk(int& teller) {
        std::lock_guard l(laas);
        ++teller;
        signal.notify_all();
    }
    void ventTil(const int& teller, int n) {
        std::unique_lock l(laas);
        signal.wait(l, [&] { return teller >= n; });
    }
    void ventTilStartet(int n) { ventTil(startet, n); }
    void ventTilSluttet(int n) { ventTil(sluttet, n); }
};

// The real reader, counted.
Kvitteringsleser telt(Startteller& teller) {
    return [&teller](std::string_view filnavn, std::string_view mimeType, const std::vector<std::uint8_t>& data,
                     const Fremdriftsmelder& melder, const Avbrudd& avbrudd) {
        teller.merk(teller.startet);
        return lesKvitteringTekst(filnavn, mimeType, data, melder, avbrudd);
    };
}

}  // namespace

TEST(Lesejobber, ReadsOnAWorkerThreadAndHandsTheResultOutOnce) {
    Startteller teller;
    Lesejobber jobber(telt(teller), Lesejobber::kFrist, 1);
    const auto id = jobber.start("k.pdf", "application/pdf", tekstPdf({kKvittering}));
    teller.ventTilStartet(1);
    const auto feil = jobber.start("x.pdf", "application/pdf", std::vector<std::uint8_t>(100, 1));
    teller.ventTilStartet(2);
    const auto s = jobber.status(id);
    ASSERT_TRUE(s && s->ferdig);
    EXPECT_NE(s->tekst.value_or("").find("Totalt 249,00"), std::string::npos);
    EXPECT_FALSE(jobber.status(id));
    jobber.start("k.pdf", "application/pdf", tekstPdf({kKvittering}));
    teller.ventTilStartet(3);
    const auto f = jobber.status(feil);
    ASSERT_TRUE(f && f->ferdig);
    EXPECT_EQ(f->feil.value_or(""), "Kunne ikke åpne PDF-filen. Den er skadet eller passordbeskyttet.");
    EXPECT_FALSE(jobber.status(12345));
}

namespace {

// A reader the test holds: it says when it has started, and returns when released or stopped.
struct HoldtLeser : Startteller {
    bool sluppet = false;
    bool stoppSett = false;

    Kvitteringsleser leser(bool lystrer = true) {
        return [this, lystrer](std::string_view, std::string_view, const std::vector<std::uint8_t>&,
                               const Fremdriftsmelder&, const Avbrudd& avbrudd) -> std::string {
            std::unique_lock l(laas);
            ++startet;
            signal.notify_all();
            if (lystrer)
                signal.wait(l, avbrudd.stopp(), [&] { return sluppet; });
            else
                signal.wait(l, [&] { return sluppet; });  // stuck inside one page
            if (avbrudd.stopp().stop_requested()) stoppSett = true;
            ++sluttet;
            signal.notify_all();
            if (lystrer) avbrudd.sjekk();
            return "tekst";
        };
    }
    void slipp() {
        std::lock_guard l(laas);
        sluppet = true;
        signal.notify_all();
    }
};

}  // namespace

TEST(Lesejobber, AReadingPastItsDeadlineEndsWithTheOwnersMessageEvenWhenTheReaderIsStuck) {
    HoldtLeser holdt;
    {
        Lesejobber jobber(holdt.leser(false), std::chrono::milliseconds(0), 1);
        const auto id = jobber.start("bombe.pdf", "application/pdf", {1});
        holdt.ventTilStartet(1);
        const auto s = jobber.status(id);
        ASSERT_TRUE(s && s->ferdig);
        EXPECT_EQ(s->feil.value_or(""), "Kvitteringen tok for lang tid å lese.");
        EXPECT_FALSE(s->tekst);
        EXPECT_FALSE(jobber.status(id));  // handed out once
        holdt.slipp();
    }  // the stuck thread is waited for, not left behind
    // The poll that finds the deadline passed stops a reader that heeds its stop.
    HoldtLeser lydig;
    Lesejobber jobber(lydig.leser(), std::chrono::milliseconds(0), 1);
    const auto id = jobber.start("bombe.pdf", "application/pdf", {1});
    lydig.ventTilStartet(1);
    const auto s = jobber.status(id);
    ASSERT_TRUE(s && s->ferdig);
    EXPECT_EQ(s->feil.value_or(""), "Kvitteringen tok for lang tid å lese.");
    lydig.ventTilSluttet(1);
    EXPECT_TRUE(lydig.stoppSett);
}

TEST(Lesejobber, ACancelStopsTheReadingAndFreesItsTurnForTheNext) {
    HoldtLeser holdt;
    Lesejobber jobber(holdt.leser(), std::chrono::hours(1), 1);
    const auto forste = jobber.start("a.pdf", "application/pdf", {1});
    holdt.ventTilStartet(1);
    // One reading at a time: the second waits its turn.
    const auto andre = jobber.start("b.pdf", "application/pdf", {2});
    const auto venter = jobber.status(andre);
    ASSERT_TRUE(venter);
    EXPECT_FALSE(venter->ferdig);
    EXPECT_EQ(venter->fremdrift.steg, "venter");
    // The dialog closes: the first is stopped and forgotten, and the second gets its turn.
    jobber.avbryt(forste);
    EXPECT_FALSE(jobber.status(forste));
    holdt.ventTilStartet(2);
    EXPECT_TRUE(holdt.stoppSett);
    holdt.slipp();
    // A third reading begins only when the second has ended.
    jobber.start("c.pdf", "application/pdf", {3});
    holdt.ventTilStartet(3);
    const auto s = jobber.status(andre);
    ASSERT_TRUE(s && s->ferdig);
    EXPECT_EQ(s->tekst.value_or(""), "tekst");
    jobber.avbryt(999);  // unknown: no error
}
