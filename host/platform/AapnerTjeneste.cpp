#include "app/Stitekst.h"
#include "commands/Argumenter.h"
#include "grunn/BrakvoFeil.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

using commands::Argumenter;

void leggTilAapnerTjeneste(Plattformtjenester& t, Aapner& aapner, const Tillatelser& tillatelser,
                           const Filomfang& omfang) {
    t.leggTil("plugin:opener|open_url", "ingen", [&aapner, &tillatelser](const Json& args) {
        Argumenter a(args, "plugin:opener|open_url");
        std::string url = a.tekst("url");
        if (!noenPasser(tillatelser.omfang("opener|open_url"), url))
            throw grunn::BrakvoFeil("Adressen kan ikke åpnes: " + url, "ikke_tillatt");
        aapner.aapneUrl(url);
        return Json(nullptr);
    });
    // The system opens a file with whatever program its type names (a .desktop file runs its
    // command): only what the program wrote or the owner picked is handed to it.
    const auto aapnbar = [&tillatelser, &omfang](const std::string& path) {
        std::string sti = app::gyldigSti(path);
        if (!noenPasser(tillatelser.omfang("opener|open_path"), sti) || !omfang.kanAapnes(sti))
            throw grunn::BrakvoFeil("Stien kan ikke åpnes: " + sti, "ikke_tillatt");
        return sti;
    };
    t.leggTil("plugin:opener|open_path", "ingen", [&aapner, aapnbar](const Json& args) {
        Argumenter a(args, "plugin:opener|open_path");
        aapner.aapneSti(aapnbar(a.tekst("path")));
        return Json(nullptr);
    });
    t.leggTil("plugin:opener|reveal_item_in_dir", "ingen", [&aapner, aapnbar](const Json& args) {
        Argumenter a(args, "plugin:opener|reveal_item_in_dir");
        aapner.visIMappe(aapnbar(a.tekst("path")));
        return Json(nullptr);
    });
}

}  // namespace brakvo::host
