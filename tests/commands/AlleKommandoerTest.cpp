// Every core command of the manifest, run once on fresh books through the checked call: a reply must
// keep to the shape the command declares, and a refusal must be the program's own error (a message
// and a code the manifest lists, which is the list the page's codes are held to), never a stray
// exception from a library. So no command goes unrun, and a key renamed in a builder alone fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/KommandoTest.h"
#include "support/LoopbackTjener.h"

using namespace brakvo;
using commands::Json;

namespace {

struct Kommando {
    std::string navn;
    Json argumenter;  // the manifest's list: name, kind, whether required
};

void PrintTo(const Kommando& k, std::ostream* ut) { *ut << k.navn; }

Json manifest() {
    std::ifstream inn(BRAKVO_KOMMANDOMANIFEST);
    return Json::parse(inn);
}

std::vector<Kommando> kjernensKommandoer() {
    const Json m = manifest();
    std::vector<Kommando> ut;
    for (const auto& k : m["kommandoer"])
        if (k["kilde"].get<std::string>().starts_with("core/"))
            ut.push_back({k["navn"].get<std::string>(), k["argumenter"]});
    return ut;
}

// Arguments a command gets on top of (or in place of) those built from the kinds, where the plain
// ones would only ever reach its first check.
const std::map<std::string, Json>& egneArgumenter() {
    static const std::map<std::string, Json> tabell = {
        {"bilagDb.finnByNummer", {{"nummer", "1"}}},
        {"fremdrift.stand", {{"jobb", "backup"}}},
        {"regler.nesteForfall", {{"frekvens", "manedlig"}}},
        {"regler.beregnNesteForfall", {{"frekvens", "manedlig"}}},
        {"vedleggDb.opprett",
         {{"vedlegg", {{"bilagId", 1}, {"filnavn", "a.pdf"}, {"data", "JVBERg=="}, {"mimeType", "application/pdf"}}}}},
        {"likviditet.prognose", {{"maaneder", 3}}},
        {"lokalLagring.sett", {{"nokkel", "tema"}, {"verdi", "lys"}}},
    };
    return tabell;
}

class AlleKommandoer : public ::testing::TestWithParam<Kommando> {
protected:
    test::TempMappe mappe;
    // Every outside service answers from a stand-in on loopback that knows no path.
    LoopbackTjener tjeneste;
    app::Kontekst kontekst{oppsett()};

    app::Oppsett oppsett() {
        tjeneste.start();
        auto o = test::testOppsett(mappe.sti(), mappe.sti(), grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"));
        const auto url = tjeneste.url();
        o.adresser = {url, url, "token", url, url, url};
        return o;
    }

    Json ok(const char* navn, const Json& args) {
        auto svar = test::kjor(kontekst, navn, args);
        EXPECT_TRUE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }

    // One of each record the commands take an id of, each the first of its table (id 1).
    void SetUp() override {
        ok("seed.seedHvisTom", Json::object());  // the chart of accounts, as at start-up
        ok("kundeDb.opprett", {{"kunde", {{"navn", "Kari Nordmann"}}}});
        const Json linje = {{"beskrivelse", "Arbeid"}, {"antall", "1"}, {"prisPerEnhet", "1000"}, {"mvaSats", "25"}};
        ok("fakturaRedigering.lagre", {{"kundeId", 1},
                                       {"fakturadato", "2026-03-05"},
                                       {"betalingsfristDager", 14},
                                       {"linjer", Json::array({linje})},
                                       {"bokfor", true}});
        ok("prosjekter.lagre", {{"navn", "Bad"}, {"status", "aktiv"}, {"kundeId", 1}});
        ok("prosjekter.lagreTime", {{"prosjektId", 1},
                                    {"dato", "2026-03-04"},
                                    {"timer", "2"},
                                    {"timeprisKr", "900"},
                                    {"beskrivelse", "Riving"}});
    }

    // A value of the argument's kind that points at the records SetUp made.
    Json verdiFor(const Json& argument) const {
        const auto art = argument["art"].get<std::string>();
        const auto navn = argument["navn"].get<std::string>();
        if (art == "heltall") return 1;
        if (art == "desimal") return "100";
        if (art == "dato") return "2026-03-10";
        if (art == "flagg") return false;
        if (art == "liste") return Json::array();
        if (art == "tekst") {
            // A path stays inside the test's folder.
            if (navn == "sti") return (mappe.sti() / "fil").string();
            if (navn.find("ato") != std::string::npos) return "2026-03-10";
            return "x";
        }
        return Json::object();  // a record or free JSON
    }

    Json argumenterFor(const Kommando& k) const {
        Json args = Json::object();
        for (const auto& a : k.argumenter)
            if (a["paakrevd"].get<bool>()) args[a["navn"].get<std::string>()] = verdiFor(a);
        if (const auto egne = egneArgumenter().find(k.navn); egne != egneArgumenter().end()) args.update(egne->second);
        return args;
    }
};

TEST_P(AlleKommandoer, RunsWithinItsShapeOrRefusesWithTheProgramsOwnError) {
    const auto& k = GetParam();
    const auto args = argumenterFor(k);
    const auto svar = test::kjor(kontekst, k.navn.c_str(), args);  // holds a reply to its shape
    if (svar.ok) return;
    EXPECT_TRUE(svar.verdi["feil"].is_string() && !svar.verdi["feil"].get<std::string>().empty()) << svar.verdi;
    ASSERT_TRUE(svar.verdi["kode"].is_string())
        << k.navn << " " << args.dump() << " failed with an error of no code: " << svar.verdi["feil"];
    static const auto feilkoder = manifest()["feilkoder"].get<std::set<std::string>>();
    EXPECT_TRUE(feilkoder.contains(svar.verdi["kode"].get<std::string>()))
        << k.navn << " refused with the code " << svar.verdi["kode"] << ", which the manifest does not list";
}

INSTANTIATE_TEST_SUITE_P(Manifestet, AlleKommandoer, ::testing::ValuesIn(kjernensKommandoer()),
                         [](const ::testing::TestParamInfo<Kommando>& i) {
                             std::string navn;
                             for (char c : i.param.navn) navn += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return navn;
                         });

}  // namespace
