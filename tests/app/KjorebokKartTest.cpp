// The driving log's look-ups as the map commands run them: the caches in front of the services,
// the owner's key read from the company row, the vendor's proxy without a key.
#include <gtest/gtest.h>

#include "app/KjorebokKart.h"
#include "data/AdresseCacheDb.h"
#include "data/FirmaDb.h"
#include "net/GoogleMaps.h"
#include "support/Filer.h"
#include "support/KartStandin.h"
#include "support/LoopbackTjener.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::test::KartStandin;

namespace {

// The look-ups run against two local servers, one standing in for the map service and one for the
// vendor's proxy, and both record what they are asked. The two give different distances, 463.2 and
// 12.5 km, so an answer shows where it came from, and the number of recorded calls shows whether
// the cache answered instead. The key is stored in the company row as an owner would have it, and
// the context is built on a temporary folder so that it can be rebuilt with or without the proxy.
constexpr const char* kNokkel = "AIzaSyEgenNokkel-987";

// The vendor's map proxy: 12.5 km for every route, and two suggestions.
struct Kartproxy {
    // The handlers capture this object's address, so it must stay where it was constructed. Both
    // routes are registered before the server starts.
    LoopbackTjener t;
    std::vector<nlohmann::json> kropper;
    Kartproxy() {
        t.tjener.Post("/maps/distance", [this](const httplib::Request& r, httplib::Response& s) {
            kropper.push_back(nlohmann::json::parse(r.body));
            s.set_content(R"({"km":12.5})", "application/json");
        });
        t.tjener.Post("/maps/autocomplete", [this](const httplib::Request& r, httplib::Response& s) {
            kropper.push_back(nlohmann::json::parse(r.body));
            s.set_content(R"({"forslag":["Strandgaten 1, Bergen","Storgata 1, Oslo, Norge"]})", "application/json");
        });
        t.start();
    }
};

// The servers are declared before the context and are therefore destroyed after it, so the context
// never outlives the addresses it was given. The context is optional so that bygg can replace it
// in the middle of a test.
class KjorebokKart : public ::testing::Test {
protected:
    test::TempMappe mappe;
    KartStandin google;
    Kartproxy proxy;
    std::optional<app::Kontekst> kontekst;

    void SetUp() override { bygg(true); }

    void bygg(bool medProxy) {
        // The old context is closed before a new one opens on the same folder.
        kontekst.reset();
        auto oppsett = test::testOppsett(mappe.sti(), mappe.sti(), grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"));
        oppsett.adresser.googleMapsUrl = google.url();
        if (medProxy) {
            oppsett.adresser.leverandorUrl = proxy.t.url();
            oppsett.adresser.leverandorToken = "proxytoken";
        }
        kontekst.emplace(std::move(oppsett));
    }
    // Changes only the key when a company row exists and otherwise creates the row with it. Tests
    // can thus switch keys midway without touching the rest of the row.
    void settNokkel(const std::string& nokkel) {
        auto leie = kontekst->database().leie();
        data::FirmaDb firma(*leie);
        if (auto f = firma.hent()) {
            data::FirmaEndring e;
            e.googleMapsApiKey = nokkel;
            firma.oppdater(f->id, e);
            return;
        }
        data::Firma f;
        f.navn = "Fjordlys";
        f.regnskapsaarStart = "2026-01-01";
        f.googleMapsApiKey = nokkel;
        firma.opprett(f);
    }
    // The cache works on the leased connection, so the caller must keep the lease for as long as
    // it uses the cache.
    data::AdresseCacheDb cache(db::Leie& leie) { return data::AdresseCacheDb(*leie, kontekst->klokke()); }
    std::string km(const char* fra, const char* til) { return app::kjoreavstand(*kontekst, fra, til).tekst(); }
    // Gives the message of a failed look-up, or a fixed text when it succeeds, so an unexpected
    // success shows up as a failed comparison.
    std::string feil(const char* fra, const char* til) {
        try {
            km(fra, til);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "ingen feil";
    }
};

}  // namespace

TEST_F(KjorebokKart, ARouteIsAskedOnceAndThenAnsweredFromTheCacheInItsDirectionOnly) {
    settNokkel(kNokkel);
    // The spaces sit on different sides in these two calls, so the second can only hit the cache
    // if both addresses are trimmed before they become the cache key.
    EXPECT_EQ(km(" Oslo ", "Bergen"), "463.2");
    EXPECT_EQ(km("Oslo", " Bergen "), "463.2");
    ASSERT_EQ(google.kall().size(), 1u) << "the second look-up comes from the cache";
    EXPECT_NE(google.kall()[0].find("key=AIzaSyEgenNokkel-987"), std::string::npos) << "the key of the company row";

    EXPECT_EQ(km("Bergen", "Oslo"), "463.2");
    EXPECT_EQ(km("oslo", "Bergen"), "463.2");
    EXPECT_EQ(google.kall().size(), 3u) << "the way back and another spelling are other routes";

    settNokkel("nokkel-kvote");
    EXPECT_EQ(km("Oslo", "Bergen"), "463.2") << "a stored route holds whatever key the owner has now";
    EXPECT_EQ(google.kall().size(), 3u);

    auto leie = kontekst->database().leie();
    EXPECT_EQ(cache(leie).hentRute("Oslo", "Bergen")->tekst(), "463.2");
}

TEST_F(KjorebokKart, AFailedLookUpStoresNothingAndItsMessageNeverCarriesTheKey) {
    // Set up before the first look-up so that the log lines of every failure below are captured.
    test::FangetLogg logg;
    settNokkel("nokkel-avvist");
    EXPECT_EQ(feil("Oslo", "Bergen"), "Google avviste nøkkelen: The provided API key is invalid. ");
    settNokkel(kNokkel);
    EXPECT_EQ(feil("Oslo", "Longyearbyen"), "Fant ingen kjørerute mellom adressene");
    // An address of spaces only counts as missing and is refused with a request to fill it in.
    EXPECT_EQ(feil("Oslo", " "), "Fyll inn fra- og til-adresse før du beregner km.");
    // The fixed reply repeats the key in its own error text. The message must show an ellipsis in
    // its place, because the service's text is passed on to the user.
    google.fast =
        KartStandin::Fast{200, std::string(R"({"status":"REQUEST_DENIED","error_message":")") + kNokkel + "\"}"};
    EXPECT_EQ(feil("Oslo", "Bergen"), "Google avviste nøkkelen: …");
    auto leie = kontekst->database().leie();
    EXPECT_FALSE(cache(leie).hentRute("Oslo", "Longyearbyen"));
    EXPECT_FALSE(cache(leie).hentRute("Oslo", "Bergen"));
    EXPECT_EQ(logg.tekst().find(kNokkel), std::string::npos);
}

TEST_F(KjorebokKart, WithoutAKeyTheVendorsProxyAnswersAndWithoutEitherTheKeyIsAskedFor) {
    EXPECT_EQ(km("Oslo", "Bergen"), "12.5");
    ASSERT_EQ(proxy.kropper.size(), 1u);
    // The token travels in the body beside the two addresses.
    EXPECT_EQ(proxy.kropper[0], (nlohmann::json{{"fra", "Oslo"}, {"til", "Bergen"}, {"token", "proxytoken"}}));
    EXPECT_TRUE(google.kall().empty());
    EXPECT_EQ(app::adresseforslag(*kontekst, "Str"),
              (std::vector<std::string>{"Strandgaten 1, Bergen", "Storgata 1, Oslo, Norge"}));

    // A key of spaces only counts as no key.
    settNokkel("   ");
    bygg(false);
    // A route not asked for earlier in this test, so no stored distance can hide that both
    // services are gone.
    EXPECT_EQ(feil("Oslo", "Trondheim"), net::kIngenKarttjeneste);
    EXPECT_TRUE(app::adresseforslag(*kontekst, "Storgata").empty()) << "suggestions fail quietly";
    EXPECT_TRUE(google.kall().empty());
}

TEST_F(KjorebokKart, StoredAddressesComeFirstFromTwoCharactersAndTheServiceFromThree) {
    settNokkel(kNokkel);
    {
        // The block returns the lease before the look-ups below start.
        auto leie = kontekst->database().leie();
        auto c = cache(leie);
        // One address is registered twice and must still be suggested only once.
        for (const char* a : {"Storgata 1, Oslo, Norge", "Østre Storgate 9", "Storgata 1, Oslo, Norge", "Bergen"})
            c.registrer(a);
    }
    // Trimmed to one character, which is below the limit even for the cache.
    EXPECT_TRUE(app::adresseforslag(*kontekst, " S ").empty());
    // The second hit begins with another word, so stored addresses match inside the text and not
    // only at its start.
    EXPECT_EQ(app::adresseforslag(*kontekst, "St"),
              (std::vector<std::string>{"Storgata 1, Oslo, Norge", "Østre Storgate 9"}));
    EXPECT_TRUE(google.kall().empty()) << "two characters ask only the cache";

    // Stored first, then Google's without the repeat (ignoring case), at most six.
    EXPECT_EQ(app::adresseforslag(*kontekst, "Storg"),
              (std::vector<std::string>{"Storgata 1, Oslo, Norge", "Østre Storgate 9", "Storgata 1, Tromsø, Norge",
                                        "Storgata 1, Lillehammer, Norge"}));
    EXPECT_EQ(google.kall().size(), 1u);

    google.fast = KartStandin::Fast{500, "not json"};
    EXPECT_EQ(app::adresseforslag(*kontekst, "Storg"),
              (std::vector<std::string>{"Storgata 1, Oslo, Norge", "Østre Storgate 9"}))
        << "a failing service leaves the stored ones";
}

// A reply outside any road's length (negative, absurd) is refused and never kept; a distance of
// that kind already in the cache is asked for again.
TEST_F(KjorebokKart, ADistanceOutsideItsRangeIsRefusedAndNeverCached) {
    settNokkel(kNokkel);
    // The distance is pasted in as raw text, so the reply can carry any JSON number, even 1e308.
    const auto svar = [](const std::string& meter) {
        return R"({"status":"OK","rows":[{"elements":[{"status":"OK","distance":{"value":)" + meter + "}}]}]}";
    };
    const struct {
        const char* meter;
        const char* melding;
    } tilfeller[] = {
        {"-5000", "Karttjenesten svarte med en avstand utenfor gyldig område (-5 km)."},
        {"0", "Karttjenesten svarte med en avstand utenfor gyldig område (0 km)."},
        {"20000100", "Karttjenesten svarte med en avstand utenfor gyldig område (20000.1 km)."},
        {"1e308", nullptr},  // refused, whichever check comes first
    };
    for (const auto& t : tilfeller) {
        google.fast = KartStandin::Fast{200, svar(t.meter)};
        // Every round asks for the same route, which works only while nothing is stored: a kept
        // distance would answer the next round in place of the new reply.
        const std::string f = feil("Oslo", "Bergen");
        if (t.melding)
            EXPECT_EQ(f, t.melding) << t.meter;
        else
            EXPECT_NE(f, "ingen feil") << t.meter;
        auto leie = kontekst->database().leie();
        EXPECT_FALSE(cache(leie).hentRute("Oslo", "Bergen")) << t.meter;
    }
    {
        auto leie = kontekst->database().leie();
        // Written straight to the table, since the look-up itself would refuse to store such a
        // distance.
        leie->kjor(
            "INSERT INTO kjorebok_rute_cache (fra, til, km, sist_oppdatert) VALUES ('Oslo', 'Bergen', '-5', "
            "'2026-01-01T00:00:00.000Z')");
    }
    google.fast.reset();
    EXPECT_EQ(km("Oslo", "Bergen"), "463.2");
}
