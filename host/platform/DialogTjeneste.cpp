/*
 * Registers the dialog commands and read_file in the service table, each as a lambda that turns
 * the page's JSON into a call on Dialoger. Paths that open and save return are entered in
 * Filomfang first, so the scope already knows them when the page uses them. read_file completes a
 * browser save: it takes the path save gave and answers with the bytes. The lambdas hold plain
 * references, so the dialogs and the scope must outlive the table.
 */
#include "commands/Argumenter.h"
#include "data/poster/Bytekonvertering.h"
#include "grunn/BrakvoFeil.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

using commands::Argumenter;

namespace {

// An option that is absent or null keeps the default of Filvalg: {"multiple": true, "filters":
// null} gives flere true, mappe false and no filters.
Filvalg lesFilvalg(const Argumenter& a) {
    Filvalg v;
    v.tittel = a.valgfriTekst("title").value_or("");
    v.standardSti = a.valgfriTekst("defaultPath").value_or("");
    const Json& r = a.raa();
    if (r.contains("multiple") && !r["multiple"].is_null()) v.flere = a.flagg("multiple");
    if (r.contains("directory") && !r["directory"].is_null()) v.mappe = a.flagg("directory");
    if (r.contains("filters") && !r["filters"].is_null()) {
        for (const auto& f : a.liste("filters")) {
            // is_object() has to come first, since value() throws on anything that is not an
            // object. The null default makes a missing key fail the same type test as a wrong one.
            if (!f.is_object() || !f.value("name", Json()).is_string() || !f.value("extensions", Json()).is_array())
                a.feilType("filters", "liste med {name, extensions}");
            Filfilter filter{f["name"].get<std::string>(), {}};
            // Entries that are not text are dropped without an error: ["pdf", 7] gives just "pdf".
            for (const auto& e : f["extensions"])
                if (e.is_string()) filter.endelser.push_back(e.get<std::string>());
            v.filtre.push_back(std::move(filter));
        }
    }
    return v;
}

}  // namespace

void leggTilDialogTjeneste(Plattformtjenester& t, Dialoger& d, Filomfang& omfang) {
    t.leggTil("plugin:dialog|message", "ingen", [&d](const Json& args) {
        Argumenter a(args, "plugin:dialog|message");
        d.melding(a.valgfriTekst("title").value_or(""), a.tekst("message"), a.valgfriTekst("kind").value_or("info"));
        return Json(nullptr);
    });
    t.leggTil("plugin:dialog|confirm", "flagg", [&d](const Json& args) {
        Argumenter a(args, "plugin:dialog|confirm");
        return Json(d.bekreft(a.valgfriTekst("title").value_or(""), a.tekst("message")));
    });
    t.leggTil("plugin:dialog|open", "tekst | [tekst] | ingen", [&d, &omfang](const Json& args) {
        Argumenter a(args, "plugin:dialog|open");
        // A file the owner picked in the browser's own picker comes with its bytes; it is kept
        // privately and from then on is the picked file, as a native dialog's would be.
        if (a.har("nettleserfil")) {
            Argumenter fil(a.objekt("nettleserfil"), "nettleserfil");
            auto sti = d.mottaValgtFil(fil.tekst("navn"), data::base64ToUint8(fil.tekst("data")));
            // The base class answers nullopt here, so dialogs without a browser behind them end
            // with this code.
            if (!sti) throw grunn::BrakvoFeil("Filvalg fra nettleseren brukes bare i nettleseren.", "ikke_nettleser");
            omfang.leggTilValgt(*sti, false);
            return Json(*sti);
        }
        Filvalg valg = lesFilvalg(a);
        auto valgte = d.aapne(valg);
        // For a folder pick the scope also takes in what lies below the path; for files, just the
        // path itself.
        for (const auto& sti : valgte) omfang.leggTilValgt(sti, valg.mappe);
        if (valgte.empty()) return Json(nullptr);
        // The shape follows the request, not the count: with flere set, a single picked file still
        // comes as an array of one.
        return valg.flere ? Json(valgte) : Json(valgte.front());
    });
    t.leggTil("plugin:dialog|save", "tekst?", [&d, &omfang](const Json& args) {
        Argumenter a(args, "plugin:dialog|save");
        auto sti = d.lagre(lesFilvalg(a));
        if (!sti) return Json(nullptr);
        omfang.leggTilValgt(*sti, false);
        return Json(*sti);
    });
    // Only what a browser save wrote, once: the page hands it to the browser as a download.
    t.leggTil("plugin:fs|read_file", "{filnavn: tekst, mimeType: tekst, data: tekst}", [&d](const Json& args) {
        Argumenter a(args, "plugin:fs|read_file");
        // Taking the download uses it up, so a second call with the same path ends in
        // "ingen_nedlasting".
        auto n = d.taNedlasting(a.tekst("path"));
        if (!n) throw grunn::BrakvoFeil("Ingen nedlasting venter på " + a.tekst("path") + ".", "ingen_nedlasting");
        return Json{{"filnavn", n->filnavn}, {"mimeType", n->mimeType}, {"data", data::uint8ToBase64(n->data)}};
    });
}

}  // namespace brakvo::host
