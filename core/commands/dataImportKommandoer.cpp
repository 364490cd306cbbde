// The three imports: the general-ledger CSV and the SAF-T file or archive folder read by the core
// from the path the owner picked (after the same scope check as a write, so a large file never
// crosses the bridge), the material-cost CSV sent by the page; and the progress of a running
// analysis or import kept for the screen to follow.
#include <set>

#include "app/Stitekst.h"
#include "app/Skrivetilgang.h"
#include "app/imports/HovedbokImport.h"
#include "app/imports/MaterialkostImport.h"
#include "app/imports/SaftImport.h"
#include "commands/Kommandoregister.h"
#include "data/poster/Bytekonvertering.h"
#include "data/FirmaDb.h"
#include "data/poster/JsonVerdier.h"
#include "formats/csv/CsvLeser.h"
#include "grunn/BegrensetLesing.h"

namespace brakvo::commands {
namespace {

// The shift gives 64 × 1,048,576 = 67,108,864 bytes. It is the limit lesCsvFil hands to the
// reader.
constexpr std::size_t kMaksCsv = 64u << 20;  // 64 MB

// Each analysis and import runs once at a time; its screen follows it, and finds it again when the
// owner comes back.
app::Jobbfremdrift& importjobb(Okt& o, std::string_view navn) { return o.kontekst().fremdrift().jobb(navn); }
// Handed to kjor as the label for the job. Imports share this one and analyses the next, while the
// job name given to importjobb tells them apart.
constexpr std::string_view kImporten = "En import";
constexpr std::string_view kAnalysen = "En analyse";

// Turns a path from the page into decoded CSV text, for the ledger analysis and the ledger import
// alike. The path goes through tillattSti first, and the path it returns is the one opened and
// named in the errors; opening sidensSti directly would bypass the scope check.
std::string lesCsvFil(Okt& o, const std::string& sidensSti) {
    const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), sidensSti);
    const auto lest = grunn::lesBegrenset(sti, kMaksCsv);
    if (lest.utfall == grunn::Lesing::Utfall::mangler)
        throw grunn::BrakvoFeil("Fant ikke filen " + sti + ".", "ikke_funnet");
    // On this outcome lest.tekst holds the reason for the failure and not file content, so it must
    // be tested before the text is decoded below.
    if (lest.utfall == grunn::Lesing::Utfall::feil)
        throw grunn::BrakvoFeil("Kunne ikke lese filen " + sti + ": " + lest.tekst, "fil");
    return csv::dekodCsv(lest.tekst);
}

// The type is checked before the path is read. The check is what lets the choice below treat
// everything other than "fil" as a folder. The path gets gyldigSti here, and the write scope is
// handed to the SAF-T functions together with the source.
imports::SaftKilde saftKilde(const Argumenter& a) {
    const std::string type = a.tekst("type");
    if (type != "fil" && type != "mappe") throw grunn::BrakvoFeil("Ukjent kildetype: " + type, "ugyldig");
    return {type == "fil" ? imports::SaftKilde::Type::Fil : imports::SaftKilde::Type::Mappe,
            app::gyldigSti(a.tekst("sti"))};
}

// Three commands send the same file and decode it here from scratch, so nothing is kept between
// the calls. The base64 decoding sits outside the try, so an error from it passes through
// unchanged, while a CsvFeil from decoding or parsing becomes ugyldig_fil.
csv::CsvFil materialkostFil(const Argumenter& a) {
    const db::Blob data = data::base64ToUint8(a.tekst("data"));
    try {
        // The view points straight into data without copying, so data has to stay alive until
        // dekodCsv has returned.
        return csv::parseCsv(csv::dekodCsv(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())));
    } catch (const csv::CsvFeil& e) {
        throw grunn::BrakvoFeil(std::string("Kunne ikke lese CSV: ") + e.what(), "ugyldig_fil");
    }
}

// Keeps "no column chosen" apart from column 0, which is a valid choice. The index is read as an
// unsigned 32-bit number and then widened to size_t.
std::optional<std::size_t> kolonne(const Argumenter& a, const char* navn) {
    const auto k = a.valgfrittHeltall<std::uint32_t>(navn);
    if (!k) return std::nullopt;
    return *k;
}

// The values are placed by position: date, description, amount, VAT. All four are optional column
// numbers, so swapping two would compile and read the wrong columns.
imports::MaterialkostKolonner materialkostKolonner(const Argumenter& a) {
    return {kolonne(a, "datoKolonne"), kolonne(a, "beskrivelseKolonne"), kolonne(a, "belopKolonne"),
            kolonne(a, "mvaKolonne")};
}

// The reason is sent just for fields that will not be fetched. For a field with hentes true, grunn
// is null whatever the struct holds.
Json firmafeltJson(const std::vector<imports::Firmafelt>& felter) {
    Json ut = Json::array();
    for (const auto& f : felter)
        ut.push_back({{"felt", f.felt},
                      {"verdi", f.verdi},
                      {"hentes", f.hentes},
                      {"grunn", f.hentes ? Json(nullptr) : Json(f.grunn)}});
    return ut;
}

// With no company stored the answer is false, so the material-cost rows are then built as for a
// business outside the VAT register.
bool erMvaRegistrert(Okt& o) {
    const auto firma = data::FirmaDb(o.db()).hent();
    return firma && firma->mvaRegistrert;
}

// The test asks whether a column is present, not whether its number is nonzero: column 0 goes out
// as 0 and an unset one as null.
Json kolonneJson(std::optional<std::size_t> k) { return k ? Json(*k) : Json(nullptr); }

// linjenr is what the page sends back to select a row for import, so it must be the same number
// the import compares with.
Json radJson(const imports::MaterialkostRad& r) {
    return {{"linjenr", r.linjenr},         {"dato", r.dato},
            {"beskrivelse", r.beskrivelse}, {"belop", data::oreJson(r.belop)},
            {"mva", data::oreJson(r.mva)},  {"mvaKode", r.mvaKode}};
}

}  // namespace

void dataImport(Register& r) {
    r.leggTilSvarform(
        "AnalyserHovedbokCsv",
        "{sti: tekst, antallRader: heltall, antallBilag: heltall, antallNyeKontoer: heltall, antallIBLinjer: "
        "heltall, feil: [tekst], advarsler: [tekst], ubalanserteBilag: [tekst]}");
    r.leggTilSvarform("ImporterHovedbokCsv",
                      "{antallBilagOpprettet: heltall, antallBilagFantes: heltall, antallNyeKontoer: heltall, "
                      "antallIBSatt: heltall, feil: [tekst], advarsler: [tekst]}");
    r.leggTilSvarform(
        "AnalyserSaftImport",
        "{kildeSti: tekst, kildeType: tekst, saftFunnet: flagg, firmaNavn: tekst, organisasjonsnummer: tekst, periode: "
        "tekst, antallKontoer: heltall, antallNyeKontoer: heltall, antallTransaksjoner: heltall, antallVedlegg: "
        "heltall, vedleggKoblet: heltall, vedleggIkkeKoblet: heltall, vedleggUtenBilag: [tekst], firmafelt: [{felt: "
        "tekst, verdi: tekst, hentes: flagg, grunn: tekst?}], annetForetak: tekst?, feil: [tekst], advarsler: "
        "[tekst]}");
    r.leggTilSvarform("ImporterSaft",
                      "{bilagOpprettet: heltall, bilagFantes: heltall, kontoerOpprettet: heltall, vedleggImportert: "
                      "heltall, feil: [tekst]}");
    r.leggTilSvarform("MaterialkostKolonner",
                      "{headers: [tekst], eksempel: [tekst], antallRader: heltall, datoKolonne: heltall?, "
                      "beskrivelseKolonne: heltall?, belopKolonne: heltall?, mvaKolonne: heltall?}");
    r.leggTilSvarform(
        "Materialkostrader",
        "{rader: [{linjenr: heltall, dato: tekst, beskrivelse: tekst, belop: tekst, mva: tekst, mvaKode: heltall}], "
        "hoppetOver: [{linjenr: heltall, aarsak: tekst}]}");
    r.leggTilSvarform("ImporterMaterialkost", "{antallOpprettet: heltall, antallFantes: heltall, feil: [tekst]}");
    // The analysis names the file it read, so a wizard that comes back to the outcome can import it.
    r.leggTil("dataImport.analyserHovedbokCsv", "AnalyserHovedbokCsv", [](Okt& o, const Argumenter& a) -> Json {
        // Read before the job starts and echoed in the reply as the page sent it, not in the form
        // returned by tillattSti. The import runs the scope check again on that path.
        const std::string sti = a.tekst("sti");
        auto& jobb = importjobb(o, "hovedbokanalyse");
        return jobb.kjor(kAnalysen, [&] {
            // Two steps are reported: 0 of 2 while reading and 1 of 2 while analysing. Reading
            // happens inside the job so that the screen can show it.
            jobb.meld("Leser filen", 0, 2);
            const std::string tekst = lesCsvFil(o, sti);
            jobb.meld("Analyserer", 1, 2);
            const auto res = imports::analyserHovedbokCsv(o.db(), tekst);
            return Json{{"sti", sti},
                        {"antallRader", res.antallRader},
                        {"antallBilag", res.antallBilag},
                        {"antallNyeKontoer", res.antallNyeKontoer},
                        {"antallIBLinjer", res.antallIBLinjer},
                        {"feil", res.feil},
                        {"advarsler", res.advarsler},
                        {"ubalanserteBilag", res.ubalanserteBilag}};
        });
    });
    r.leggTil("dataImport.importerHovedbokCsv", "ImporterHovedbokCsv", [](Okt& o, const Argumenter& a) -> Json {
        // Unlike in the analysis, the file is read before the job starts. A path that is refused
        // or a file that cannot be read therefore fails the command without kjor being called.
        const std::string tekst = lesCsvFil(o, a.tekst("sti"));
        auto& jobb = importjobb(o, "hovedbokimport");
        return jobb.kjor(kImporten, [&] {
            // The import reports its own progress through the callback from melder(). Vouchers
            // created and vouchers already present come back as separate counts.
            const auto res = imports::importerHovedbokCsv(o.db(), o.klokke(), tekst, jobb.melder());
            return Json{{"antallBilagOpprettet", res.antallBilagOpprettet},
                        {"antallBilagFantes", res.antallBilagFantes},
                        {"antallNyeKontoer", res.antallNyeKontoer},
                        {"antallIBSatt", res.antallIBSatt},
                        {"feil", res.feil},
                        {"advarsler", res.advarsler}};
        });
    });
    r.leggTil("dataImport.analyserSaftImport", "AnalyserSaftImport", [](Okt& o, const Argumenter& a) -> Json {
        // A bad type or path is refused here, before the job is touched.
        const auto kilde = saftKilde(a);
        auto& jobb = importjobb(o, "saftanalyse");
        return jobb.kjor(kAnalysen, [&] {
            // Both step numbers are 0, as no count of steps is given for this analysis.
            jobb.meld("Analyserer", 0, 0);
            const auto res = imports::analyserSaftImport(o.db(), o.klokke(), kilde, o.kontekst().skrivetilgang());
            return Json{{"kildeSti", res.kildeSti},
                        {"kildeType", res.kildeType},
                        {"saftFunnet", res.saftFunnet},
                        {"firmaNavn", res.firmaNavn},
                        {"organisasjonsnummer", res.organisasjonsnummer},
                        {"periode", res.periode},
                        {"antallKontoer", res.antallKontoer},
                        {"antallNyeKontoer", res.antallNyeKontoer},
                        {"antallTransaksjoner", res.antallTransaksjoner},
                        {"antallVedlegg", res.antallVedlegg},
                        {"vedleggKoblet", res.vedleggKoblet},
                        {"vedleggIkkeKoblet", res.vedleggIkkeKoblet},
                        {"vedleggUtenBilag", res.vedleggUtenBilag},
                        {"firmafelt", firmafeltJson(res.firmafelt)},
                        {"annetForetak", res.annetForetak ? Json(*res.annetForetak) : Json(nullptr)},
                        {"feil", res.feil},
                        {"advarsler", res.advarsler}};
        });
    });
    r.leggTil("dataImport.importerSaft", "ImporterSaft", [](Okt& o, const Argumenter& a) -> Json {
        const auto kilde = saftKilde(a);
        // Confirmation has to be sent explicitly. When the flag is left out the import is told
        // false, so an older or incomplete request cannot count as consent.
        const bool bekreftet = a.valgfrittFlagg("bekreftAnnetForetak").value_or(false);
        auto& jobb = importjobb(o, "saftimport");
        return jobb.kjor(kImporten, [&] {
            // The source is passed again with the write scope; no result from the analysis is
            // handed over, so the import depends on what is at the path now.
            const auto res = imports::importerSaft(o.db(), o.klokke(), kilde, o.kontekst().skrivetilgang(), bekreftet,
                                                   jobb.melder());
            return Json{{"bilagOpprettet", res.bilagOpprettet},
                        {"bilagFantes", res.bilagFantes},
                        {"kontoerOpprettet", res.kontoerOpprettet},
                        {"vedleggImportert", res.vedleggImportert},
                        {"feil", res.feil}};
        });
    });
    r.leggTil("dataImport.materialkostKolonner", "MaterialkostKolonner", [](Okt&, const Argumenter& a) -> Json {
        const csv::CsvFil fil = materialkostFil(a);
        // The suggestion is made from the headers alone. Columns it does not find are sent as
        // null, leaving the choice to the page.
        const auto k = imports::finnMaterialkostKolonner(fil.headers);
        Json eksempel = Json::array();
        // front() on an empty list is undefined behaviour, so a file with headers but no rows
        // keeps the empty array as its example.
        if (!fil.rader.empty()) eksempel = fil.rader.front().kolonner;
        return Json{{"headers", fil.headers},
                    {"eksempel", eksempel},
                    {"antallRader", fil.rader.size()},
                    {"datoKolonne", kolonneJson(k.dato)},
                    {"beskrivelseKolonne", kolonneJson(k.beskrivelse)},
                    {"belopKolonne", kolonneJson(k.belop)},
                    {"mvaKolonne", kolonneJson(k.mva)}};
    });
    r.leggTil("dataImport.materialkostForhaandsvisning", "Materialkostrader", [](Okt& o, const Argumenter& a) -> Json {
        // Builds the rows without storing anything. The column choice and the VAT registration
        // both shape the result, and the import below makes the same call with the same kinds of
        // input.
        const auto f =
            imports::byggMaterialkostForhaandsvisning(materialkostFil(a), materialkostKolonner(a), erMvaRegistrert(o));
        Json rader = Json::array(), hoppet = Json::array();
        for (const auto& r : f.rader) rader.push_back(radJson(r));
        for (const auto& h : f.hoppetOver) hoppet.push_back({{"linjenr", h.linjenr}, {"aarsak", h.aarsak}});
        return Json{{"rader", rader}, {"hoppetOver", hoppet}};
    });
    r.leggTil("dataImport.importerMaterialkost", "ImporterMaterialkost", [](Okt& o, const Argumenter& a) -> Json {
        // The rows are rebuilt from the file instead of being accepted from the page, which sends
        // back just line numbers. The page must send the same file and columns as for the preview,
        // or the numbers and amounts may no longer match what the owner saw.
        const auto f =
            imports::byggMaterialkostForhaandsvisning(materialkostFil(a), materialkostKolonner(a), erMvaRegistrert(o));
        // A set makes a line number that is sent twice count once, so a row cannot be imported
        // double because of a repeated choice.
        std::set<std::int64_t> valgte;
        for (const Json& n : a.liste("linjer")) {
            if (!n.is_number_integer()) a.feilType("linjer", "liste av heltall");
            valgte.insert(n.get<std::int64_t>());
        }
        std::vector<imports::MaterialkostRad> rader;
        // Goes through the rows and not the choices, which keeps the order of the preview and
        // ignores numbers that match no row. With rows 2, 3 and 5 and linjer [5, 3, 3, 9], rows 3
        // and 5 are kept in that order.
        for (const auto& rad : f.rader)
            if (valgte.contains(rad.linjenr)) rader.push_back(rad);
        // Filled by position: cost account, bank account, project. Each may be unset and is passed
        // on that way.
        const imports::MaterialkostValg valg{a.valgfrittHeltall("kostnadskontoId"), a.valgfrittHeltall("bankkontoId"),
                                             a.valgfrittHeltall("prosjektId")};
        auto& jobb = importjobb(o, "materialkostimport");
        // File, columns and selection have been read by now, so an error in them is raised before
        // the job begins. An empty selection is not stopped here; the import then gets an empty
        // list.
        return jobb.kjor(kImporten, [&] {
            const auto res = imports::importerMaterialkost(o.db(), o.klokke(), rader, valg, jobb.melder());
            return Json{
                {"antallOpprettet", res.antallOpprettet}, {"antallFantes", res.antallFantes}, {"feil", res.feil}};
        });
    });
}

}  // namespace brakvo::commands
