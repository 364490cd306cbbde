/*
 * Registers the path commands in the platform service table. stiKommando wraps each handler so
 * that its JSON arguments arrive as an Argumenter carrying the command's name, and path text
 * passes kontrollerStitekst or gyldigSti before it is used. The results are computed on the text:
 * lexically_normal removes "." and ".." without looking at the disk, so links are not followed.
 * Only resolve also depends on the process's working directory.
 */
#include <filesystem>

#include "app/Stitekst.h"
#include "commands/Argumenter.h"
#include "grunn/BrakvoFeil.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

namespace fs = std::filesystem;
using commands::Argumenter;

namespace {

// Joins by the rules of fs::path: ["a", "b/../c"] gives "a/b/../c", which the callers normalise to
// "a/c", while an absolute part replaces what came before it. An empty list gives an empty path.
fs::path sammensatt(const Argumenter& a) {
    fs::path ut;
    for (const auto& del : a.tekster("paths")) {
        app::kontrollerStitekst(del);
        ut /= del;
    }
    return ut;
}

void stiKommando(Plattformtjenester& t, const char* navn, std::string_view svarform,
                 std::function<Json(const Argumenter&)> kropp) {
    t.leggTil(navn, svarform, [navn, kropp = std::move(kropp)](const Json& args) {
        Argumenter a(args, navn);
        return kropp(a);
    });
}

}  // namespace

void leggTilStiTjeneste(Plattformtjenester& t, const BrukerMapper& mapper) {
    stiKommando(t, "plugin:path|join", "tekst",
                [](const Argumenter& a) { return Json(sammensatt(a).lexically_normal().string()); });
    stiKommando(t, "plugin:path|resolve", "tekst",
                [](const Argumenter& a) { return Json(fs::absolute(sammensatt(a)).lexically_normal().string()); });
    stiKommando(t, "plugin:path|normalize", "tekst", [](const Argumenter& a) {
        return Json(fs::path(app::gyldigSti(a.tekst("path"))).lexically_normal().string());
    });
    stiKommando(t, "plugin:path|is_absolute", "flagg",
                [](const Argumenter& a) { return Json(fs::path(app::gyldigSti(a.tekst("path"))).is_absolute()); });
    stiKommando(t, "plugin:path|basename", "tekst", [](const Argumenter& a) {
        std::string navn = fs::path(app::gyldigSti(a.tekst("path"))).filename().string();
        if (auto ext = a.valgfriTekst("ext")) {
            // The ending may be given with or without its dot: "pdf" and ".pdf" both turn
            // "kvittering.pdf" into "kvittering". A name that consists of the ending alone is
            // kept, since the result would be empty.
            std::string endelse = (!ext->empty() && (*ext)[0] != '.') ? "." + *ext : *ext;
            if (!endelse.empty() && navn.size() > endelse.size() &&
                navn.compare(navn.size() - endelse.size(), endelse.size(), endelse) == 0)
                navn.resize(navn.size() - endelse.size());
        }
        return Json(navn);
    });
    stiKommando(t, "plugin:path|dirname", "tekst", [](const Argumenter& a) {
        std::string sti = app::gyldigSti(a.tekst("path"));
        fs::path forelder = fs::path(sti).parent_path();
        // A bare name such as "a.txt" has no parent and is an error; "/" is its own parent.
        if (forelder.empty()) throw grunn::BrakvoFeil("Stien har ingen overordnet mappe: " + sti, "ugyldig_sti");
        return Json(forelder.string());
    });
    stiKommando(t, "plugin:path|extname", "tekst", [](const Argumenter& a) {
        std::string ext = fs::path(app::gyldigSti(a.tekst("path"))).extension().string();
        // extension() includes the dot, which is dropped here. A name like ".profil" has no
        // extension and gives "".
        return Json(ext.empty() ? ext : ext.substr(1));
    });
    stiKommando(t, "plugin:path|resolve_directory", "tekst", [mapper](const Argumenter& a) {
        std::string navn = a.tekst("directory");
        auto mappe = mapper.etterNavn(navn);
        if (!mappe) throw grunn::BrakvoFeil("Ukjent mappe: " + navn, "ugyldig_argument");
        auto under = a.valgfriTekst("path");
        if (under) app::kontrollerStitekst(*under);
        return Json((under ? (*mappe / *under).lexically_normal() : *mappe).string());
    });
}

}  // namespace brakvo::host
