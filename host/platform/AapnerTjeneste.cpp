#include "app/Stitekst.h"
#include "commands/Argumenter.h"
#include "grunn/BrakvoFeil.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

using commands::Argumenter;

void leggTilAapnerTjeneste(Plattformtjenester& t, Aapner& aapner, const Tillatelser& tillatelser) {
    t.leggTil("plugin:opener|open_url", "ingen", [&aapner, &tillatelser](const Json& args) {
        Argumenter a(args, "plugin:opener|open_url");
        std::string url = a.tekst("url");
        if (!noenPasser(tillatelser.omfang("opener|open_url"), url))
            throw grunn::BrakvoFeil("Adressen kan ikke åpnes: " + url, "ikke_tillatt");
        aapner.aapneUrl(url);
        return Json(nullptr);
    });
    t.leggTil("plugin:opener|open_path", "ingen", [&aapner, &tillatelser](const Json& args) {
        Argumenter a(args, "plugin:opener|open_path");
        std::string sti = app::gyldigSti(a.tekst("path"));
        if (!noenPasser(tillatelser.omfang("opener|open_path"), sti))
            throw grunn::BrakvoFeil("Stien kan ikke åpnes: " + sti, "ikke_tillatt");
        aapner.aapneSti(sti);
        return Json(nullptr);
    });
    t.leggTil("plugin:opener|reveal_item_in_dir", "ingen", [&aapner](const Json& args) {
        Argumenter a(args, "plugin:opener|reveal_item_in_dir");
        aapner.visIMappe(app::gyldigSti(a.tekst("path")));
        return Json(nullptr);
    });
}

}  // namespace brakvo::host
