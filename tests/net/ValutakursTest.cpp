// Exchange rates against a loopback stand-in that answers in the central bank's CSV form:
// the fallback to an earlier day, the per-machine cache, and the rules for what is cached.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "grunn/LokalLagring.h"
#include "net/Valutakurs.h"
#include "support/LoopbackTjener.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using namespace brakvo::net;

namespace {

// EUR on Friday 2025-03-14 (and the Thursday before), nothing at the weekend.
constexpr const char* kEurCsv =
    "KEY;FREQ;BASE_CUR;QUOTE_CUR;TENOR;DECIMALS;UNIT_MULT;TIME_PERIOD;OBS_VALUE\n"
    "EXR.B.EUR.NOK.SP;B;EUR;NOK;SP;4;0;2025-03-13;11.4835\n"
    "EXR.B.EUR.NOK.SP;B;EUR;NOK;SP;4;0;2025-03-14;11,5125\n";

// The handler reads the reply and status when a request arrives, so a test can change them between
// two look-ups without restarting the server.
struct Kurser : ::testing::Test {
    LoopbackTjener t;
    // Atomic because the handler counts on the server's side while the test reads the number.
    std::atomic<int> antall{0};
    std::string sistSporring;
    std::string svar = kEurCsv;
    int status = 200;
    test::TempMappe mappe;
    grunn::LokalLagring lager{mappe.sti() / "lokal-lagring.json"};

    void SetUp() override {
        t.tjener.Get(R"(/api/data/EXR/(.+))", [this](const httplib::Request& r, httplib::Response& s) {
            ++antall;
            // Series, start, end and format are packed into one text, so a single comparison
            // covers the whole request.
            sistSporring = r.matches[1].str() + "?" + r.get_param_value("startPeriod") + "|" +
                           r.get_param_value("endPeriod") + "|" + r.get_param_value("format");
            s.status = status;
            s.set_content(svar, "text/csv");
        });
        t.start();
    }
    // Today is a fixed date instead of the clock's. With the default of 1 June 2025, the March
    // dates in these tests lie in the past and may be cached.
    Kursoppslag oppslag(grunn::Dato iDag = {2025, 6, 1}) { return {t.url(), &lager, iDag, 1000}; }
};

// Catches any standard exception, so it checks the wording and not the type. The text in brackets
// marks a call that did not fail.
std::string melding(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(ingen feil)";
}

}  // namespace

TEST_F(Kurser, ASundayTakesTheFridayRateAndTheSecondAskComesFromTheCache) {
    const auto k = hentValutakurs("eur", "2025-03-16", oppslag());
    // The period starts 14 days before the asked date, from 16 March back to 2 March, so days
    // without a rate still have earlier ones to fall back on. The code is sent in capitals
    // although it was given in lower case.
    EXPECT_EQ(sistSporring, "B.EUR.NOK.SP?2025-03-02|2025-03-16|csv");
    EXPECT_EQ(k.valuta, "EUR");
    EXPECT_EQ(k.forespurtDato, "2025-03-16");
    EXPECT_EQ(k.kursDato, "2025-03-14");
    EXPECT_EQ(k.kurs.tekst(), "11.5125");  // a comma in the reply reads the same as a point
    EXPECT_EQ(k.kilde, "norges-bank");

    // The first ask used "eur" and this one "EUR", yet both meet the same cache item. The count of
    // one shows that the service was not asked again.
    const auto igjen = hentValutakurs("EUR", "2025-03-16", oppslag());
    EXPECT_EQ(antall, 1);
    EXPECT_EQ(igjen.kilde, "cache");
    EXPECT_EQ(igjen.kurs.tekst(), "11.5125");
    EXPECT_EQ(igjen.kursDato, "2025-03-14");
}

TEST_F(Kurser, TodayAndLaterAreFetchedEachTime) {
    // Two dates asked twice each give four requests. A rate for today or later is not kept, so
    // each ask goes to the service.
    for (const char* dato : {"2025-06-01", "2025-06-02"}) {
        hentValutakurs("EUR", dato, oppslag({2025, 6, 1}));
        hentValutakurs("EUR", dato, oppslag({2025, 6, 1}));
    }
    EXPECT_EQ(antall, 4);
    EXPECT_FALSE(lager.hent("nb-kurs:EUR:2025-06-01"));
    // The next day, that date lies in the past and is kept.
    hentValutakurs("EUR", "2025-06-01", oppslag({2025, 6, 2}));
    // The cache item is named after the currency and the asked date, not the date of the rate
    // found.
    EXPECT_TRUE(lager.hent("nb-kurs:EUR:2025-06-01"));
}

TEST_F(Kurser, UnitMultiplierAndCurrenciesQuotedPerHundred) {
    // A multiplier of 2 means that the rate is for 10² units, so 6.9 becomes 0.069 for one. No
    // cache is given here: the same currency and date are asked again below, and a cached answer
    // would hide the second reply.
    svar = "TIME_PERIOD;OBS_VALUE;UNIT_MULT\n2025-03-14;6.9;2\n";
    EXPECT_EQ(hentValutakurs("JPY", "2025-03-14", {t.url(), nullptr, {2025, 6, 1}, 0}).kurs.tekst(), "0.069");
    // Without the multiplier column the yen is still taken as quoted per hundred, with the same
    // result.
    svar = "TIME_PERIOD;OBS_VALUE\n2025-03-14;6.9\n";
    EXPECT_EQ(hentValutakurs("JPY", "2025-03-14", {t.url(), nullptr, {2025, 6, 1}, 0}).kurs.tekst(), "0.069");
    // Without the named columns: the last two fields.
    svar = "a;b;c\nx;2025-03-13;10.1\nx;2025-03-14;10.2\n";
    EXPECT_EQ(hentValutakurs("SEK", "2025-03-14", {t.url(), nullptr, {2025, 6, 1}, 0}).kurs.tekst(), "10.2");
}

TEST_F(Kurser, Refusals) {
    EXPECT_EQ(melding([&] { hentValutakurs("EURO", "2025-03-14", oppslag()); }),
              "Ugyldig valutakode: \"EURO\". Forventet ISO 4217 (3 store bokstaver).");
    EXPECT_EQ(melding([&] { hentValutakurs("E1R", "2025-03-14", oppslag()); }),
              "Ugyldig valutakode: \"E1R\". Forventet ISO 4217 (3 store bokstaver).");
    EXPECT_EQ(melding([&] { hentValutakurs("EUR", "14.03.2025", oppslag()); }),
              "Ugyldig dato: \"14.03.2025\". Forventet yyyy-mm-dd.");
    // The form is right but February has no 30th day, so the message leaves out the hint about the
    // format.
    EXPECT_EQ(melding([&] { hentValutakurs("EUR", "2025-02-30", oppslag()); }), "Ugyldig dato: \"2025-02-30\".");
    status = 503;
    EXPECT_EQ(melding([&] { hentValutakurs("EUR", "2025-03-14", oppslag()); }),
              "Klarte ikke hente kurs for EUR fra Norges Bank: Norges Bank API svarte 503");
    status = 200;
    // A reply with a header but no rows is a valid answer without rates, which has its own
    // message.
    svar = "TIME_PERIOD;OBS_VALUE\n";
    EXPECT_EQ(melding([&] { hentValutakurs("EUR", "2025-03-14", oppslag()); }),
              "Ingen Norges Bank-kurs funnet for EUR i perioden");
    // The two requests are the 503 and the empty reply. Both were for the same currency and date,
    // so the failed one was not cached.
    EXPECT_EQ(antall, 2);  // refused codes and dates never reach the service
}

TEST_F(Kurser, ABrokenCacheItemCountsAsAbsent) {
    // An item counts only with a positive plain rate and a real rate date; the page or another
    // program may have left anything in the store.
    const std::string dyp = std::string(200000, '[') + std::string(200000, ']');
    // The last item has an acceptable rate and date, but also a value nested 200,000 levels deep.
    // It must count as absent without the parser exhausting the stack. The others each break a
    // rule: no valid JSON, a negative or zero rate, an impossible date, an exponent, a number
    // where text is required, or a missing date.
    const std::string tilfeller[] = {
        "{ikke json",
        R"({"kurs":"-5","kursDato":"garbage"})",
        R"({"kurs":"-5","kursDato":"2025-03-14"})",
        R"({"kurs":"0","kursDato":"2025-03-14"})",
        R"({"kurs":"11.5","kursDato":"garbage"})",
        R"({"kurs":"11.5","kursDato":"2025-02-30"})",
        R"({"kurs":"1e3","kursDato":"2025-03-14"})",
        R"({"kurs":11.5,"kursDato":"2025-03-14"})",
        R"({"kurs":"11.5"})",
        "{\"kurs\":\"11.5\",\"kursDato\":\"2025-03-14\",\"valuta\":" + dyp + "}",
    };
    for (const auto& verdi : tilfeller) {
        lager.sett("nb-kurs:EUR:2025-03-16", verdi);
        const auto k = hentValutakurs("EUR", "2025-03-16", oppslag());
        EXPECT_EQ(k.kilde, "norges-bank") << verdi;
        // The fetched rate is used: 10 × 11.5125 is 115.125, which rounds to the even 115.12.
        EXPECT_EQ(omregnTilNok(Desimal(10), k).tekst(), "115.12") << verdi;
        lager.fjern("nb-kurs:EUR:2025-03-16");
    }
    // The counterpart to the rows above: a well-formed item is taken from the cache, so they were
    // refused for their content and not for their name.
    lager.sett("nb-kurs:EUR:2025-03-16", R"({"kurs":"12","kursDato":"2025-03-14"})");
    EXPECT_EQ(hentValutakurs("EUR", "2025-03-16", oppslag()).kilde, "cache");
}

TEST_F(Kurser, TheServicesRowsCountOnlyWithAPositiveRateAndARealDate) {
    // The first four rows fail on a negative rate, a zero rate, an unreadable date and an
    // exponent. The last row is the oldest, yet it is the only one left, so bad rows are skipped
    // rather than ending the search.
    svar = "TIME_PERIOD;OBS_VALUE\n2025-03-14;-11.5\n2025-03-15;0\ngarbage;12\n2025-03-13;1e2\n2025-03-12;11.25\n";
    const auto k = hentValutakurs("EUR", "2025-03-16", oppslag());
    EXPECT_EQ(k.kursDato, "2025-03-12");
    EXPECT_EQ(k.kurs.tekst(), "11.25");
}

TEST(Valutakurs, ConversionRoundsHalvesToEven) {
    // Only the currency and the rate are filled in; the dates and the source are left empty.
    const auto kurs = [](const char* k) { return Valutakurs{"EUR", "", "", Desimal::fraTekst(k), ""}; };
    EXPECT_EQ(omregnTilNok(Desimal::fraTekst("100.005"), kurs("11")).tekst(), "1100.06");  // 1100.055
    // A half goes to the even neighbour: 0.125 gives 0.12 and 0.135 gives 0.14. The sign makes no
    // difference, so -0.125 gives -0.12.
    EXPECT_EQ(omregnTilNok(Desimal::fraTekst("0.125"), kurs("1")).tekst(), "0.12");
    EXPECT_EQ(omregnTilNok(Desimal::fraTekst("0.135"), kurs("1")).tekst(), "0.14");
    EXPECT_EQ(omregnTilNok(Desimal::fraTekst("-0.125"), kurs("1")).tekst(), "-0.12");
    EXPECT_EQ(omregnTilNok(Desimal::fraTekst("10"), kurs("11.4835")).tekst(), "114.84");
}

TEST(Valutakurs, PruningKeepsTheMostRecentlyWritten) {
    test::TempMappe mappe;
    grunn::LokalLagring lager(mappe.sti() / "lokal-lagring.json");
    // Written directly as one file: 1,200 items through sett() would rewrite the file each time.
    nlohmann::json alle = nlohmann::json::object();
    // The number in the name rises together with the time of writing, so the names tell which
    // items should survive.
    for (int i = 0; i < 1200; ++i)
        alle["nb-kurs:EUR:" + std::to_string(10000 + i)] = nlohmann::json{{"kurs", "1"}, {"skrevet", i}}.dump();
    // An unreadable item has no time of writing, and an item from elsewhere lacks the cache's
    // prefix. The first should go before any readable one, and the second should be left alone.
    alle["nb-kurs:EUR:ødelagt"] = "{";
    alle["annen-nokkel"] = "x";
    std::filesystem::create_directories(mappe.sti());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before pruning reads it. The storage object was built before the file existed.
    std::ofstream(mappe.sti() / "lokal-lagring.json") << alle.dump();
    beskjaerKurscache(lager, 1000);
    const auto igjen = lager.alle();
    // Of 1,201 cache items, 1,000 stay: the broken one and numbers 10000 to 10199 go, making 10200
    // the oldest kept. The unrelated item is not counted against the limit and brings the total to
    // 1,001.
    EXPECT_EQ(igjen.size(), 1001u);
    EXPECT_FALSE(igjen.contains("nb-kurs:EUR:10199"));
    EXPECT_TRUE(igjen.contains("nb-kurs:EUR:10200"));
    EXPECT_TRUE(igjen.contains("annen-nokkel"));
    EXPECT_FALSE(igjen.contains("nb-kurs:EUR:ødelagt"));
}
