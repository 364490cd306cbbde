// The file-system service: writing the files the page produced (a PDF it asked the core for),
// only where the write scope lets the page write — the check the core's commands use too, with
// the file scope (paths the owner picked in a dialog this run) installed in it.
#include <filesystem>

#include "app/Stitekst.h"
#include "app/Skrivetilgang.h"
#include "commands/Kommandoregister.h"
#include "data/poster/Bytekonvertering.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/BrakvoFeil.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

namespace fs = std::filesystem;
using commands::Argumenter;

namespace {

void skrivHelt(const fs::path& sti, const db::Blob& data) {
    const std::string_view innhold(reinterpret_cast<const char*>(data.data()), data.size());
    if (grunn::skrivAtomisk(sti, innhold))
        throw grunn::BrakvoFeil("Kunne ikke skrive filen " + sti.string() + ".", "fil");
}

}  // namespace

void leggTilFilTjeneste(Plattformtjenester& t, const app::Skrivetilgang& tilgang) {
    t.leggTil("plugin:fs|write_file", "ingen", [&tilgang](const Json& args) {
        Argumenter a(args, "plugin:fs|write_file");
        const fs::path sti = app::tillattSti(tilgang, a.tekst("path"));
        skrivHelt(sti, data::base64ToUint8(a.tekst("data")));
        return Json(nullptr);
    });
}

}  // namespace brakvo::host
