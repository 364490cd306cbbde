// The settings row: the form writes only its own fields; the section list, the onboarding
// flag, the logo and the trade have their own commands.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/KonfigurasjonDb.h"

namespace brakvo::kommandoer {
namespace {

data::KonfigurasjonDb konfig() { return data::KonfigurasjonDb(data::getDb()); }

std::vector<std::string> tekster(const Argumenter& a, const char* navn) {
    std::vector<std::string> ut;
    for (const auto& e : a.liste(navn)) {
        if (!e.is_string()) a.feilType(navn, "liste med tekster");
        ut.push_back(e.get<std::string>());
    }
    return ut;
}

const bool registrert = [] {
    registrer("konfigurasjonDb.hent", [](const Argumenter&) { return somValgfri(konfig().hent()); });
    registrer("konfigurasjonDb.oppdater", [](const Argumenter& a) -> Json {
        konfig().oppdater(a.heltall("id"), post<data::KonfigurasjonEndring>(a, "endring"));
        return nullptr;
    });
    registrer("konfigurasjonDb.oppdaterLogo", [](const Argumenter& a) -> Json {
        std::optional<db::Blob> logo;
        if (auto it = a.raa().find("logo"); it != a.raa().end() && !it->is_null())
            logo = data::bytesFraJson(*it, "logo");
        konfig().oppdaterLogo(a.heltall("id"), logo);
        return nullptr;
    });
    registrer("konfigurasjonDb.oppdaterSynligeSeksjoner", [](const Argumenter& a) -> Json {
        konfig().oppdaterSynligeSeksjoner(a.heltall("id"), tekster(a, "seksjoner"));
        return nullptr;
    });
    registrer("konfigurasjonDb.settBransje", [](const Argumenter& a) -> Json {
        const bool medSeksjoner = a.raa().contains("medSeksjoner") ? a.flagg("medSeksjoner") : true;
        konfig().settBransje(a.heltall("id"), a.tekst("bransje"), medSeksjoner);
        return nullptr;
    });
    registrer("konfigurasjonDb.markerOnboardingFullfort", [](const Argumenter& a) -> Json {
        konfig().markerOnboardingFullfort(a.heltall("id"));
        return nullptr;
    });
    registrer("konfigurasjonDb.tilbakestillOnboarding", [](const Argumenter& a) -> Json {
        konfig().tilbakestillOnboarding(a.heltall("id"));
        return nullptr;
    });
    registrer("konfigurasjonDb.sikreSynlig", [](const Argumenter& a) -> Json {
        konfig().sikreSynlig(a.heltall("id"), a.tekst("seksjon"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
