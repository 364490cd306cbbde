// The import commands as the bridge runs them: a file outside the owner's picks is refused before
// it is read, the ledger file is decoded by the core, and the material-cost preview and import
// read the same bytes so what is posted is what was shown.
#include <fstream>

#include "data/Bytekonvertering.h"
#include "support/KommandoTest.h"

using namespace brakvo;

namespace {

class DataImportKommandoer : public test::KommandoTest {
protected:
    std::filesystem::path skriv(const char* navn, const std::string& innhold) {
        const auto sti = mappe.sti() / navn;
        std::ofstream(sti, std::ios::binary) << innhold;
        return sti;
    }
    static std::string base64(const std::string& s) { return data::uint8ToBase64(db::Blob(s.begin(), s.end())); }
};

}  // namespace

TEST_F(DataImportKommandoer, AFileOutsideTheOwnersPicksIsNeverRead) {
    const auto csv = skriv("hovedbok.csv", "Konto;Bilag;Dato;Beskrivelse;Beløp\n1920;1;2025-01-01;X;1\n");
    const auto xml = skriv("saf-t.xml", "<AuditFile/>");
    kontekst.skrivetilgang().settSjekk([](const std::filesystem::path&) { return false; });
    for (const auto& [navn, args] : std::initializer_list<std::pair<const char*, Json>>{
             {"dataImport.analyserHovedbokCsv", {{"sti", csv.string()}}},
             {"dataImport.importerHovedbokCsv", {{"sti", csv.string()}}},
             {"dataImport.analyserSaftImport", {{"type", "fil"}, {"sti", xml.string()}}},
             {"dataImport.importerSaft", {{"type", "fil"}, {"sti", xml.string()}}}}) {
        const Json svar = feil(navn, args);
        EXPECT_EQ(svar["feil"], app::ingenTilgang(csv.string() == args["sti"] ? csv.string() : xml.string()).what())
            << navn;
    }
}

TEST_F(DataImportKommandoer, TheMaterialCostPreviewAndImportReadTheSameWindows1252Bytes) {
    const std::string data =
        base64("Kj\xF8psdato;Varetekst;Bel\xF8p\n03.02.2026;Skruer;125,00\n04.02.2026;Lim;80\n05.02.2026;;10\n");
    const Json kolonner = ok("dataImport.materialkostKolonner", {{"data", data}});
    EXPECT_EQ(kolonner["headers"], Json({"Kjøpsdato", "Varetekst", "Beløp"}));
    EXPECT_EQ(kolonner["belopKolonne"], 2);
    EXPECT_EQ(kolonner["mvaKolonne"], nullptr);
    EXPECT_EQ(kolonner["antallRader"], 3);

    Json args = {{"data", data}, {"datoKolonne", 0}, {"beskrivelseKolonne", 1}, {"belopKolonne", 2}};
    const Json visning = ok("dataImport.materialkostForhaandsvisning", args);
    ASSERT_EQ(visning["rader"].size(), 2u);
    EXPECT_EQ(visning["rader"][0]["belop"], "125");
    EXPECT_EQ(visning["hoppetOver"], Json::parse(R"([{"linjenr": 4, "aarsak": "Mangler beskrivelse"}])"));

    db()->kjor("INSERT OR IGNORE INTO konto (nummer, navn, klasse) VALUES (6500, 'Verktøy', 6), (1920, 'Bank', 1)");
    const auto id = [&](int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"]; };
    args["linjer"] = {3};  // only the glue
    args["kostnadskontoId"] = id(6500);
    args["bankkontoId"] = id(1920);
    const Json res = ok("dataImport.importerMaterialkost", args);
    EXPECT_EQ(res["antallOpprettet"], 1);
    EXPECT_EQ(db()->hentEn("SELECT beskrivelse FROM bilag")->tekst("beskrivelse"), "Lim");

    EXPECT_EQ(feil("dataImport.materialkostKolonner", {{"data", base64("")}})["feil"],
              "Kunne ikke lese CSV: Filen er tom.");
}
