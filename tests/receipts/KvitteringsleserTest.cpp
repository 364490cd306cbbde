// Reading receipt files: the text layer of a PDF, OCR of pictures and scanned PDFs, and the
// messages for files that cannot be read. The fixtures are made here (support/Kvitteringsfiler).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "formats/pdf/PdfSkriver.h"
#include "receipts/Kvitteringsleser.h"
#include "receipts/Lesejobber.h"
#include "receipts/PdfTekst.h"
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
    // Exactly 50 characters of text layer: recognised (and the rendered text read back); 51 kept.
    const std::string femti(50, 'x');
    const auto lest = lesKvitteringTekst("f.pdf", "application/pdf", tekstPdf({{femti}}, 10));
    EXPECT_NE(lest, femti);
    const std::string femtien(51, 'x');
    EXPECT_EQ(lesKvitteringTekst("f.pdf", "application/pdf", tekstPdf({{femtien}}, 10)), femtien);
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

// Polls the job as the form does until it is done.
Lesestatus naarFerdig(Lesejobber& jobber, std::int64_t id) {
    for (int i = 0; i < 6000; ++i) {
        const auto s = jobber.status(id);
        if (!s) break;
        if (s->ferdig) return *s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "lesingen ble ikke ferdig";
    return {};
}

TEST(Lesejobber, ReadsOnAWorkerThreadAndHandsTheResultOutOnce) {
    Lesejobber jobber;
    const auto id = jobber.start("k.pdf", "application/pdf", tekstPdf({kKvittering}));
    const auto feil = jobber.start("x.pdf", "application/pdf", std::vector<std::uint8_t>(100, 1));
    const auto s = naarFerdig(jobber, id);
    EXPECT_NE(s.tekst.value_or("").find("Totalt 249,00"), std::string::npos);
    EXPECT_FALSE(jobber.status(id));
    EXPECT_EQ(naarFerdig(jobber, feil).feil.value_or(""),
              "Kunne ikke åpne PDF-filen. Den er skadet eller passordbeskyttet.");
    EXPECT_FALSE(jobber.status(12345));
}
