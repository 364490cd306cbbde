// The account suggestion: every vendor rule and text rule hit by a receipt naming one of its
// patterns, and the way a name hit and a text hit are weighed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "receipts/Kontoregler.h"

using namespace brakvo::receipts;

TEST(Kontoregler, EveryPatternOfEveryRuleHitsItsOwnRowFirst) {
    // A pattern earlier rows also hit is the table's intended overlap, listed here.
    const std::set<std::string_view> overlapp = {"sparebank 1 forsikring", "abonnement \xE2\x80\xA6 gb",
                                                 "abonnement \xE2\x80\xA6 minutter", "abonnement \xE2\x80\xA6 sms"};
    for (auto regler : {LEVERANDOR_REGLER(), TEKSTREGLER()}) {
        for (const auto& r : regler) {
            for (std::string_view m : r.monstre) {
                if (overlapp.contains(m)) continue;
                std::string tekst(m);
                if (tekst.front() == '*') tekst = "x" + tekst.substr(1) + "x";  // hits inside a word
                for (std::string_view merke : {" \xE2\x80\xA6 ", "\xE2\x80\xA6"})
                    for (auto p = tekst.find(merke); p != std::string::npos; p = tekst.find(merke))
                        tekst.replace(p, merke.size(), merke.size() == 3 ? "er" : " og så ");
                for (auto p = tekst.find('#'); p != std::string::npos; p = tekst.find('#')) tekst.replace(p, 1, "2");
                const Kontoregel* treff = forsteTreff(regler, "Kvittering: " + tekst + " takk");
                ASSERT_NE(treff, nullptr) << m;
                EXPECT_EQ(treff->navn, r.navn) << m;
            }
        }
    }
    EXPECT_EQ(LEVERANDOR_REGLER().size(), 76u);
    EXPECT_EQ(TEKSTREGLER().size(), 6u);
}

TEST(Kontoregler, PatternMarks) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"Kjøpt domenenavn", "Domene"},                         // run-on word
        {"BRØNNØYSUNDREGISTRENE", "Brønnøysund/BRREG"},         // inside a longer word
        {"Apple Inc. — Developer Program", "Apple Developer"},  // A, later on the same line, B
        {"Stripe payments\nprocessing fee", "Bank- og kortgebyr (gjenkjent fra tekst)"},  // not the same line
        {"1 Voksen 2x Oslo S", "Reisekostnad (gjenkjent fra tekst)"},
        {"Mobil abonnement 10 GB", "Programvare-abonnement (gjenkjent fra tekst)"},  // rule 1 comes first
        {"Mobil 10 GB data", "Telefon/internett (gjenkjent fra tekst)"},
        {"Fakturert av monday.com Ltd", "Produktivitets-verktøy"},
        {"Github", "GitHub"},
        {"Sparebank 1 Forsikring", "Bankgebyr (sjekk om det er gebyr)"},
    };
    for (auto [tekst, navn] : tilfeller) {
        const Kontoregel* t = forsteTreff(LEVERANDOR_REGLER(), tekst);
        if (!t) t = forsteTreff(TEKSTREGLER(), tekst);
        ASSERT_NE(t, nullptr) << tekst;
        EXPECT_EQ(t->navn, navn) << tekst;
    }
    for (const char* ingen : {"Vyer over fjorden", "Gatekjøkken", "Tradisjonell kos", "Europris"})
        EXPECT_EQ(forsteTreff(LEVERANDOR_REGLER(), ingen), nullptr) << ingen;
}

TEST(Kontoregler, NameAndTextHitsWeighed) {
    struct Tilfelle {
        const char* navn;
        const char* tekst;
        std::int64_t konto;
        const char* grunn;
        int konfidens;
    };
    const Tilfelle tilfeller[] = {
        {"GitHub, Inc.", "GitHub, Inc.\nTotal $4.00", 6420, "Gjenkjent GitHub", 98},
        // The name hits row 67 (60); the text names a row-3 service, lowered to 83, which wins.
        {"DNB Bank ASA", "DNB Bank ASA\nGitHub sponsorship", 6420, "Gjenkjent GitHub", 83},
        // The text hit of the name's own row is lowered to 70: the name hit wins with 85.
        {"Circle K", "Circle K Storgata\nDiesel 500,00", 7000, "Gjenkjent Drivstoff", 85},
        {nullptr, "Billett Oslo–Bergen", 7140, "Reisekostnad (gjenkjent fra tekst)", 70},
        {nullptr, "Ukjent butikk", 6890, "Ingen treff — velg konto manuelt", 10},
        // Mended: a street address is no travel; fuel is fuel, where the gate of a flight still is travel.
        {nullptr, "Fargehandel\nKongens gate 5, 0153 Oslo\nMaling 10 l 899,00", 6890,
         "Ingen treff — velg konto manuelt", 10},
        {nullptr, "Stasjonen\nKongens gate 5\nDiesel 45,3 l 912,00", 7000, "Drivstoff (gjenkjent fra tekst)", 70},
        {nullptr, "Blyfri 95\nStorgata 1", 7000, "Drivstoff (gjenkjent fra tekst)", 70},
        {nullptr, "Kaffebar\nKongens gate, 7011 Trondheim", 6890, "Ingen treff — velg konto manuelt", 10},
        {nullptr, "Kaffebar\nKongens gate S, 7011 Trondheim", 6890, "Ingen treff — velg konto manuelt", 10},
        {nullptr, "Gate 12 Departure 10:15", 7140, "Reisekostnad (gjenkjent fra tekst)", 70},
        {nullptr, "Gate: B7 Bergen", 7140, "Reisekostnad (gjenkjent fra tekst)", 70},
        {"Kiosken", nullptr, 6890, "Ingen treff — velg konto manuelt", 10},
    };
    for (const auto& t : tilfeller) {
        const auto f = foreslaaKonto(t.navn ? std::optional<std::string>(t.navn) : std::nullopt,
                                     t.tekst ? std::optional<std::string>(t.tekst) : std::nullopt);
        EXPECT_EQ(f.kontoNummer, t.konto) << (t.tekst ? t.tekst : t.navn);
        EXPECT_EQ(f.grunn, t.grunn) << (t.tekst ? t.tekst : t.navn);
        EXPECT_EQ(f.konfidens, t.konfidens) << (t.tekst ? t.tekst : t.navn);
    }
}
