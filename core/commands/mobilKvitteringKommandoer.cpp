// Receipts from a phone through the vendor's relay: the upload slot with its QR code, the check
// for waiting receipts, and the download, which only hands on a PDF, PNG or JPEG under a safe name.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/bilag/Filnavn.h"
#include "formats/qr/QrPng.h"
#include "net/Mobilkvittering.h"

namespace brakvo::commands {
namespace {

net::Mobilkvittering rele(Okt& o) {
    auto& k = o.kontekst();
    auto konfig = net::leverandorKonfig(k.adresser(), k.innstilling());
    if (!konfig)
        throw grunn::BrakvoFeil(
            "Mottak fra mobil er ikke satt opp: adressen og tilgangsnøkkelen til leverandørtjenesten mangler.",
            "ikke_konfigurert");
    net::HttpGrenser grenser;
    grenser.maksSvar = net::kMaksMobilkvittering;
    return net::Mobilkvittering(net::LeverandorTjeneste(std::move(*konfig), grenser));
}

}  // namespace

void mobilKvittering(Register& r) {
    r.leggTilSvarform("Sjekk", "{kvitteringer: [{id: tekst, filnavn: tekst, mimeType: tekst}]}");
    r.leggTil("mobilKvittering.start", "{opplastingsUrl: tekst, qrBilde: tekst}", [](Okt& o, const Argumenter&) {
        const std::string url = rele(o).start();
        const auto png = qr::qrPng(url);
        return Json{{"opplastingsUrl", url},
                    {"qrBilde",
                     "data:image/png;base64," + data::bytesJson(db::Blob(png.begin(), png.end())).get<std::string>()}};
    });
    r.leggTil("mobilKvittering.sjekk", "Sjekk", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& k : rele(o).sjekk())
            ut.push_back({{"id", k.id}, {"filnavn", bilag::trygtFilnavn(k.filnavn)}, {"mimeType", k.mimeType}});
        return Json{{"kvitteringer", ut}};
    });
    // The type the bytes really are wins over the one the relay gave; anything else is refused.
    r.leggTil(
        "mobilKvittering.hent", "{filnavn: tekst, mimeType: tekst, data: tekst}", [](Okt& o, const Argumenter& a) {
            const std::string id = a.tekst("id");
            const std::string filnavn = bilag::trygtFilnavn(a.valgfriTekst("filnavn").value_or("kvittering.jpg"));
            const std::string bytes = rele(o).hent(id);
            const db::Blob data(bytes.begin(), bytes.end());
            const auto type = bilag::visbarType(data);
            if (!type)
                throw grunn::BrakvoFeil("Kvitteringen fra mobilen er ikke en PDF, PNG eller JPEG.", "ugyldig_fil");
            return Json{{"filnavn", filnavn}, {"mimeType", *type}, {"data", data::bytesJson(data)}};
        });
}

}  // namespace brakvo::commands
