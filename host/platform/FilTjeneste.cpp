// The file-system service: writing the files the page produced (a PDF it asked the core for),
// only where the file scope lets the page write — paths the owner picked in a dialog this run.
#include <filesystem>

#include "app/Skrivetilgang.h"
#include "commands/Kommandoregister.h"
#include "data/Bytekonvertering.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/BrakvoFeil.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

namespace fs = std::filesystem;
using commands::Argumenter;

namespace {

fs::path innenforOmfang(const Filomfang& omfang, const std::string& sti) {
    fs::path p(sti);
    if (sti.empty() || !p.is_absolute() || !omfang.tillatt(p)) throw app::ingenTilgang(sti);
    return p;
}

void skrivHelt(const fs::path& sti, const db::Blob& data) {
    const std::string_view innhold(reinterpret_cast<const char*>(data.data()), data.size());
    if (grunn::skrivAtomisk(sti, innhold))
        throw grunn::BrakvoFeil("Kunne ikke skrive filen " + sti.string() + ".", "fil");
}

}  // namespace

void leggTilFilTjeneste(Plattformtjenester& t, const Filomfang& omfang) {
    t.leggTil("plugin:fs|write_file", [&omfang](const Json& args) {
        Argumenter a(args, "plugin:fs|write_file");
        fs::path sti = innenforOmfang(omfang, a.tekst("path"));
        skrivHelt(sti, data::base64ToUint8(a.tekst("data")));
        return Json(nullptr);
    });
}

}  // namespace brakvo::host
