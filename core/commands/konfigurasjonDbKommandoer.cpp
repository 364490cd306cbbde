// The settings row: the form writes only its own fields; the section list, the onboarding
// flag, the logo and the trade have their own commands.
#include "commands/Kommandoregister.h"
#include "data/KonfigurasjonDb.h"
#include "domain/bilag/Filnavn.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {
namespace {

data::KonfigurasjonDb konfig(Okt& o) { return data::KonfigurasjonDb(o.db(), o.klokke()); }

std::vector<std::string> tekster(const Argumenter& a, const char* navn) {
    std::vector<std::string> ut;
    for (const auto& e : a.liste(navn)) {
        if (!e.is_string()) a.feilType(navn, "liste med tekster");
        ut.push_back(e.get<std::string>());
    }
    return ut;
}

// The settings screen shows the logo and the invoice prints it: a PNG or JPEG picture of a size a
// logo has, checked by its own bytes, never whatever the page sends.
constexpr std::size_t kMaksLogo = 2 * 1024 * 1024;

void sjekkLogo(const db::Blob& logo) {
    const auto type = bilag::visbarType(logo);
    if (!type || (*type != "image/png" && *type != "image/jpeg"))
        throw grunn::BrakvoFeil("Logoen må være et PNG- eller JPEG-bilde.", "ugyldig_logo", {{"felt", "logo"}});
    if (logo.size() > kMaksLogo)
        throw grunn::BrakvoFeil("Logoen er for stor (over " + std::to_string(kMaksLogo >> 20) + " MB).", "for_stor",
                                {{"felt", "logo"}});
}

}  // namespace

void konfigurasjonDb(Register& r) {
    r.leggTil("konfigurasjonDb.hent", "Konfigurasjon?",
              [](Okt& o, const Argumenter&) { return somValgfri(konfig(o).hent()); });
    r.leggTil("konfigurasjonDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        konfig(o).oppdater(a.heltall("id"), a.post<data::KonfigurasjonEndring>("endring"));
        return nullptr;
    });
    r.leggTil("konfigurasjonDb.oppdaterLogo", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        std::optional<db::Blob> logo;
        if (a.har("logo")) sjekkLogo(logo.emplace(data::bytesFraJson(a.raa().at("logo"), "logo")));
        konfig(o).oppdaterLogo(a.heltall("id"), logo);
        return nullptr;
    });
    r.leggTil("konfigurasjonDb.oppdaterSynligeSeksjoner", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        konfig(o).oppdaterSynligeSeksjoner(a.heltall("id"), tekster(a, "seksjoner"));
        return nullptr;
    });
    r.leggTil("konfigurasjonDb.settBransje", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        const bool medSeksjoner = a.valgfrittFlagg("medSeksjoner").value_or(true);
        konfig(o).settBransje(a.heltall("id"), a.tekst("bransje"), medSeksjoner);
        return nullptr;
    });
    r.leggTil("konfigurasjonDb.markerOnboardingFullfort", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        konfig(o).markerOnboardingFullfort(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("konfigurasjonDb.tilbakestillOnboarding", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        konfig(o).tilbakestillOnboarding(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("konfigurasjonDb.sikreSynlig", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        konfig(o).sikreSynlig(a.heltall("id"), a.tekst("seksjon"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
