// The Google Maps client against a loopback stand-in that replays recorded replies.
#include <gtest/gtest.h>

#include "net/GoogleMaps.h"
#include "support/KartStandin.h"

using namespace brakvo;
using namespace brakvo::net;
using brakvo::test::KartStandin;

namespace {

// The key consists of letters, digits and a hyphen, which URL encoding leaves alone. A leaked
// request address would therefore contain it literally, and the search in feil() would find it.
constexpr const char* kNokkel = "AIzaSyTestNokkel-123";

struct Kart : ::testing::Test {
    KartStandin standin;
    GoogleMaps kart{standin.url(), {std::chrono::seconds(2), std::chrono::seconds(2), 64 * 1024}};

    // The message the look-up fails with; the key must never be part of it.
    template <class F>
    std::string feil(F&& kall, std::string_view nokkel = kNokkel) {
        // Only KartFeil is caught. Another exception type escapes and fails the test, so this also
        // checks the type of the error.
        try {
            kall();
        } catch (const KartFeil& e) {
            // A blank key is left out of the search: an empty text is found in any string, and a
            // single space in nearly every sentence, so the check would fail without a leak.
            if (nokkel.find_first_not_of(" \t") != std::string_view::npos) {
                EXPECT_EQ(std::string(e.what()).find(nokkel), std::string::npos) << e.what();
            }
            return e.what();
        }
        // The empty text returned after this also fails the caller's comparison, so a call that
        // wrongly succeeds shows up with its expected message.
        ADD_FAILURE() << "no failure";
        return {};
    }
    // The key goes both to the call and to the leak check, so the search is for the key that was
    // really used.
    std::string avstandFeil(std::string_view fra = "Oslo", std::string_view til = "Bergen",
                            std::string_view nokkel = kNokkel) {
        return feil([&] { kart.avstandKm(fra, til, nokkel); }, nokkel);
    }
};

}  // namespace

TEST_F(Kart, TheDistanceIsAskedWithTrimmedValuesInTheirOrderAndAnsweredInKilometresToOneDecimal) {
    // The key is trimmed like the addresses and then percent-encoded: ø becomes its two UTF-8
    // bytes, %C3%B8, and the plus becomes %2B, since a bare plus in a query can be read as a
    // space.
    EXPECT_EQ(kart.avstandKm("  Karl Johans gate 1, Oslo \t", " Bryggen, Bergen ", " AIza/ø+ ").tekst(), "463.2");
    // Comparing the whole list shows both the exact address and that a single request was made.
    EXPECT_EQ(standin.kall(), std::vector<std::string>{
                                  "/maps/api/distancematrix/json?origins=Karl%20Johans%20gate%201%2C%20Oslo"
                                  "&destinations=Bryggen%2C%20Bergen&key=AIza%2F%C3%B8%2B&mode=driving&language=no"});
}

// 50 metres is 0.05 km and must give 0.1. This row separates the rule from rounding to even, which
// would give 0; 12350 metres gives 12.4 under both. A zero decimal is dropped, so 49 metres reads
// "0", and metres may have a fraction.
TEST_F(Kart, MetresBecomeKilometresRoundedHalfAwayFromZero) {
    const std::pair<const char*, const char*> tilfeller[] = {{"12349", "12.3"}, {"12350", "12.4"},     {"49", "0"},
                                                             {"50", "0.1"},     {"463249.7", "463.2"}, {"0", "0"}};
    for (const auto& [meter, km] : tilfeller) {
        standin.fast = KartStandin::Fast{200, std::string(R"({"status":"OK","rows":[{"elements":[{"status":"OK",)") +
                                                  R"("distance":{"value":)" + meter + "}}]}]}"};
        EXPECT_EQ(kart.avstandKm("A", "B", kNokkel).tekst(), km) << meter;
    }
}

TEST_F(Kart, EveryFailureOfTheDistanceHasItsMessage) {
    // The outer status and the element's status are judged separately: ZERO_RESULTS outside means
    // that Google returned no route, and inside that no driving route was found. A missing row,
    // element list or element counts as no route. A distance must be a JSON number, so the text
    // "12000" counts as missing. A reply that is valid JSON but no object reads like one with an
    // empty status.
    const std::pair<std::string, std::string> tilfeller[] = {
        {R"({"status":"OK","rows":[{"elements":[{"status":"ZERO_RESULTS"}]}]})",
         "Fant ingen kjørerute mellom adressene"},
        {R"({"status":"OK","rows":[{"elements":[{"status":"NOT_FOUND"}]}]})", "Fant ingen kjørerute mellom adressene"},
        {R"({"status":"ZERO_RESULTS","rows":[]})", "Google returnerte ingen rute"},
        {R"({"status":"OK","rows":[{"elements":[]}]})", "Google returnerte ingen rute"},
        {R"({"status":"OK","rows":[{}]})", "Google returnerte ingen rute"},
        {R"({"status":"OK"})", "Google returnerte ingen rute"},
        {R"({"status":"OK","rows":[{"elements":[{"status":"MAX_ROUTE_LENGTH_EXCEEDED"}]}]})",
         "Google kunne ikke beregne rute: MAX_ROUTE_LENGTH_EXCEEDED"},
        {R"({"status":"OK","rows":[{"elements":[{}]}]})", "Google kunne ikke beregne rute: "},
        {R"({"status":"OK","rows":[{"elements":[{"status":"OK","distance":{"text":"12 km"}}]}]})",
         "Google-svaret manglet avstand"},
        {R"({"status":"OK","rows":[{"elements":[{"status":"OK","distance":{"value":"12000"}}]}]})",
         "Google-svaret manglet avstand"},
        {R"({"status":"REQUEST_DENIED"})", "Google avviste nøkkelen: ukjent feil"},
        {R"({"status":"INVALID_REQUEST","error_message":"Invalid request. Missing the 'origins' parameter."})",
         "Ugyldig forespørsel til Google: Invalid request. Missing the 'origins' parameter."},
        {R"({"status":"OVER_QUERY_LIMIT","error_message":"You have exceeded your daily request quota."})",
         "Google-kvoten er brukt opp (prøv igjen senere)"},
        {R"({"status":"UNKNOWN_ERROR"})", "Google-feil (UNKNOWN_ERROR): ukjent feil"},
        {R"({"rows":[]})", "Google-feil (): ukjent feil"},
        {R"([1,2])", "Google-feil (): ukjent feil"},
    };
    for (const auto& [kropp, melding] : tilfeller) {
        standin.fast = KartStandin::Fast{200, kropp};
        EXPECT_EQ(avstandFeil(), melding) << kropp;
    }
    // The body is read whatever the status says.
    standin.fast = KartStandin::Fast{
        403,
        R"({"status":"REQUEST_DENIED","error_message":"API keys with referer restrictions cannot be used with this API."})"};
    // The reply has status 403, yet the message is built from the JSON body and does not mention
    // the HTTP status.
    EXPECT_EQ(avstandFeil(),
              "Google avviste nøkkelen: API keys with referer restrictions cannot be used with this API.");
    standin.fast = KartStandin::Fast{502, "<html>Bad Gateway</html>"};
    // rfind with position 0 matches only at the very start. The wording after the colon is left
    // open.
    EXPECT_EQ(avstandFeil().rfind("Kunne ikke tolke Google-svar: ", 0), 0u);
}

TEST_F(Kart, RecordedRepliesOfRefusedKeysSpentQuotaAndMissingRoutes) {
    EXPECT_EQ(avstandFeil("Oslo", "Bergen", "nokkel-avvist"),
              "Google avviste nøkkelen: The provided API key is invalid. ");
    EXPECT_EQ(avstandFeil("Oslo", "Bergen", "nokkel-kvote"), "Google-kvoten er brukt opp (prøv igjen senere)");
    EXPECT_EQ(avstandFeil("Oslo", "Longyearbyen"), "Fant ingen kjørerute mellom adressene");
    EXPECT_EQ(avstandFeil("Oslo", "Ingensteds"), "Fant ingen kjørerute mellom adressene");
}

TEST_F(Kart, TheKeyIsCutOutOfGooglesOwnTexts) {
    // The key is placed first in the error message and then in the status. Both texts end up in
    // the client's own message, so both need the replacement by an ellipsis.
    standin.fast = KartStandin::Fast{
        200, std::string(R"({"status":"REQUEST_DENIED","error_message":"Key )") + kNokkel + R"( is not authorized"})"};
    EXPECT_EQ(avstandFeil(), "Google avviste nøkkelen: Key … is not authorized");
    standin.fast = KartStandin::Fast{200, std::string(R"({"status":")") + kNokkel + R"("})"};
    EXPECT_EQ(avstandFeil(), "Google-feil (…): ukjent feil");
}

TEST_F(Kart, AMissingKeyOrAddressFailsBeforeAnyRequest) {
    // Spaces and tabs alone count as no key, because the check applies to the trimmed value. The
    // same holds for the address in the next line.
    EXPECT_EQ(avstandFeil("Oslo", "Bergen", "  \t "), "Ingen Google Maps-nøkkel konfigurert");
    EXPECT_EQ(avstandFeil(" ", "Bergen"), "Fyll inn både fra- og til-adresse");
    EXPECT_EQ(avstandFeil("Oslo", ""), "Fyll inn både fra- og til-adresse");
    EXPECT_EQ(avstandFeil("", "", ""), "Ingen Google Maps-nøkkel konfigurert") << "the key is checked first";
    // "St" is too short for a look-up and would give an empty list, but the missing key is
    // reported first.
    EXPECT_EQ(feil([&] { kart.autocomplete("St", " "); }, " "), "Ingen Google Maps-nøkkel konfigurert")
        << "before the length check";
    EXPECT_TRUE(standin.kall().empty());
}

TEST_F(Kart, SuggestionsStartAtThreeBytesAndComeInGooglesOrder) {
    // The length is counted after trimming: " ab " has four bytes, but only two remain.
    EXPECT_TRUE(kart.autocomplete(" ab ", kNokkel).empty());
    EXPECT_TRUE(standin.kall().empty()) << "two plain letters ask nothing";
    EXPECT_TRUE(kart.autocomplete("åb", kNokkel).empty()) << "the stand-in knows no such place";
    // ASSERT protects the index below, which would read outside the list if no request had been
    // made.
    ASSERT_EQ(standin.kall().size(), 1u) << "å is two bytes, so three in all";
    EXPECT_EQ(standin.kall()[0],
              "/maps/api/place/autocomplete/json?input=%C3%A5b&key=AIzaSyTestNokkel-123"
              "&components=country%3Ano&language=no");

    EXPECT_EQ(kart.autocomplete(" Storgata 1 ", kNokkel),
              (std::vector<std::string>{"Storgata 1, Oslo, Norge", "Storgata 1, Tromsø, Norge",
                                        "Storgata 1, Lillehammer, Norge"}));
    // Only entries that are objects with a text as description are kept. The missing description,
    // the number 7 and the bare text "B" are skipped without spoiling A and C.
    standin.fast = KartStandin::Fast{
        200,
        R"({"status":"OK","predictions":[{"description":"A"},{"place_id":"x"},{"description":7},"B",{"description":"C"}]})"};
    EXPECT_EQ(kart.autocomplete("Sto", kNokkel), (std::vector<std::string>{"A", "C"}));
    // Predictions that are not a list give no suggestions instead of an error.
    standin.fast = KartStandin::Fast{200, R"({"status":"OK","predictions":{}})"};
    EXPECT_TRUE(kart.autocomplete("Sto", kNokkel).empty());
    standin.fast = KartStandin::Fast{200, R"({"status":"REQUEST_DENIED"})"};
    EXPECT_EQ(feil([&] { kart.autocomplete("Sto", kNokkel); }), "Google avviste nøkkelen: ukjent feil");
}

TEST_F(Kart, AServiceOutOfReachFailsAsANetworkErrorWithoutTheKey) {
    // This client is aimed at port 1 on the loopback address, where the test counts on nothing
    // listening.
    GoogleMaps stengt{"http://127.0.0.1:1", {std::chrono::seconds(2), std::chrono::seconds(2), 1024}};
    const std::string melding = feil([&] { stengt.avstandKm("Oslo", "Bergen", kNokkel); });
    EXPECT_EQ(melding.rfind("Nettverksfeil mot Google: ", 0), 0u) << melding;

    standin.pause = std::chrono::milliseconds(600);
    GoogleMaps treg{standin.url(), {std::chrono::seconds(2), std::chrono::milliseconds(200), 1024}};
    EXPECT_EQ(feil([&] { treg.autocomplete("Storgata", kNokkel); }),
              "Nettverksfeil mot Google: Tjenesten svarte ikke i tide.");

    standin.pause = {};
    // 2048 bytes exceed the limit of 1024. The blank body is not valid JSON either, so the
    // expected message also shows that the size is judged before any parsing.
    standin.fast = KartStandin::Fast{200, std::string(2048, ' ')};
    GoogleMaps liten{standin.url(), {std::chrono::seconds(2), std::chrono::seconds(2), 1024}};
    EXPECT_EQ(feil([&] { liten.avstandKm("Oslo", "Bergen", kNokkel); }),
              "Nettverksfeil mot Google: Svaret fra tjenesten var for stort.");

    // The body "{}" could be parsed, but a redirect is refused on its status. Reading the body
    // whatever the status says does not extend to redirects.
    standin.fast = KartStandin::Fast{302, "{}"};
    EXPECT_EQ(avstandFeil(), "Nettverksfeil mot Google: Tjenesten svarte med en omdirigering, som ikke følges.");

    // The host is not the loopback address and the scheme is plain http, so the address itself is
    // the reason for the refusal.
    GoogleMaps usikker{"http://maps.googleapis.com", {}};
    EXPECT_EQ(feil([&] { usikker.avstandKm("Oslo", "Bergen", kNokkel); }),
              "Nettverksfeil mot Google: Bare HTTPS-adresser kan brukes for eksterne tjenester.");
}
