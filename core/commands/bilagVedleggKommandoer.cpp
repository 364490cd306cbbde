// A voucher's attachments: adding one, showing it (PDF, PNG or JPEG only), and writing it out
// for the system viewer.
#include "commands/Kommandoregister.h"
#include "grunn/Tempfil.h"
#include "domain/bilag/Vedleggstjeneste.h"

namespace brakvo::commands {

void bilagVedlegg(Register& r) {
    // The declared reply is a bare integer and not an object, hence the explicit Json return type
    // that converts the result of leggTilVedlegg.
    r.leggTil("bilagVedlegg.leggTil", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        // An absent data key reaches bytesFraJson as null together with the field name; absent
        // type and note become empty text.
        return bilag::leggTilVedlegg(o.db(), o.klokke(), a.heltall("bilagId"), a.tekst("filnavn"),
                                     data::bytesFraJson(a.raa().value("data", Json()), "data"),
                                     a.valgfriTekst("mimeType").value_or(""), a.valgfriTekst("notat").value_or(""));
    });
    r.leggTil("bilagVedlegg.vis", "{filnavn: tekst, mimeType: tekst, data: tekst}", [](Okt& o, const Argumenter& a) {
        // Name, type and content come from one call, so they describe the same attachment.
        const auto v = bilag::visVedlegg(o.db(), o.klokke(), a.heltall("id"));
        return Json{{"filnavn", v.filnavn}, {"mimeType", v.mimeType}, {"data", data::bytesJson(v.data)}};
    });
    r.leggTil("bilagVedlegg.skrivTilTemp", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        // Replies with the path as text. The target folder is fixed here, and the page supplies
        // nothing but the id.
        return bilag::skrivVedleggTilTemp(o.db(), o.klokke(), a.heltall("id"), grunn::tempfil::privatMappe()).string();
    });
}

}  // namespace brakvo::commands
