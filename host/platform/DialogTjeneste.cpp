#include "commands/Argumenter.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

using commands::Argumenter;

namespace {

Filvalg lesFilvalg(const Argumenter& a) {
    Filvalg v;
    v.tittel = a.valgfriTekst("title").value_or("");
    v.standardSti = a.valgfriTekst("defaultPath").value_or("");
    const Json& r = a.raa();
    if (r.contains("multiple") && !r["multiple"].is_null()) v.flere = a.flagg("multiple");
    if (r.contains("directory") && !r["directory"].is_null()) v.mappe = a.flagg("directory");
    if (r.contains("filters") && !r["filters"].is_null()) {
        for (const auto& f : a.liste("filters")) {
            if (!f.is_object() || !f.value("name", Json()).is_string() || !f.value("extensions", Json()).is_array())
                a.feilType("filters", "liste med {name, extensions}");
            Filfilter filter{f["name"].get<std::string>(), {}};
            for (const auto& e : f["extensions"])
                if (e.is_string()) filter.endelser.push_back(e.get<std::string>());
            v.filtre.push_back(std::move(filter));
        }
    }
    return v;
}

}  // namespace

void leggTilDialogTjeneste(Plattformtjenester& t, Dialoger& d, Filomfang& omfang) {
    t.leggTil("plugin:dialog|message", [&d](const Json& args) {
        Argumenter a(args, "plugin:dialog|message");
        d.melding(a.valgfriTekst("title").value_or(""), a.tekst("message"), a.valgfriTekst("kind").value_or("info"));
        return Json(nullptr);
    });
    t.leggTil("plugin:dialog|confirm", [&d](const Json& args) {
        Argumenter a(args, "plugin:dialog|confirm");
        return Json(d.bekreft(a.valgfriTekst("title").value_or(""), a.tekst("message")));
    });
    t.leggTil("plugin:dialog|open", [&d, &omfang](const Json& args) {
        Argumenter a(args, "plugin:dialog|open");
        Filvalg valg = lesFilvalg(a);
        auto valgte = d.aapne(valg);
        for (const auto& sti : valgte) omfang.leggTilValgt(sti, valg.mappe);
        if (valgte.empty()) return Json(nullptr);
        return valg.flere ? Json(valgte) : Json(valgte.front());
    });
    t.leggTil("plugin:dialog|save", [&d, &omfang](const Json& args) {
        Argumenter a(args, "plugin:dialog|save");
        auto sti = d.lagre(lesFilvalg(a));
        if (!sti) return Json(nullptr);
        omfang.leggTilValgt(*sti, false);
        return Json(*sti);
    });
}

}  // namespace brakvo::host
