#include "regler/Bransjer.h"

#include <algorithm>

namespace brakvo::regler {

namespace {
using S = std::string_view;

constexpr S kKonsulent[] = {"dashboard", "bokforing", "fakturering",   "kunder",       "prosjekter",
                            "fradrag",   "rapporter", "skattemelding", "innstillinger"};
constexpr S kHandverker[] = {"dashboard",  "bokforing",     "fakturering",   "tilbud",          "kunder",
                             "prosjekter", "garantiarbeid", "kjorebok",      "faste_kostnader", "fradrag",
                             "rapporter",  "mva",           "skattemelding", "innstillinger"};
constexpr S kTaxi[] = {"dashboard", "bokforing", "kjorebok", "faste_kostnader", "fradrag",
                       "eiendeler", "rapporter", "mva",      "skattemelding",   "innstillinger"};
constexpr S kFotograf[] = {"dashboard", "fakturering", "kunder",        "prosjekter",
                           "fradrag",   "rapporter",   "skattemelding", "innstillinger"};
constexpr S kFrisor[] = {"dashboard", "fakturering", "kunder",        "faste_kostnader", "fradrag",
                         "rapporter", "mva",         "skattemelding", "innstillinger"};
constexpr S kRenhold[] = {"dashboard", "fakturering", "kunder",        "faste_kostnader", "kjorebok",
                          "fradrag",   "rapporter",   "skattemelding", "innstillinger"};
constexpr S kLarer[] = {"dashboard", "fakturering", "kunder", "fradrag", "rapporter", "skattemelding", "innstillinger"};
constexpr S kHelsetjeneste[] = {"dashboard", "fakturering", "kunder",        "faste_kostnader",
                                "fradrag",   "rapporter",   "skattemelding", "innstillinger"};
constexpr S kKunstner[] = {"dashboard", "fakturering", "kunder",        "kjorebok",
                           "fradrag",   "rapporter",   "skattemelding", "innstillinger"};
constexpr S kAnnet[] = {"dashboard", "bokforing", "fakturering", "kunder",        "faste_kostnader",
                        "kjorebok",  "fradrag",   "rapporter",   "skattemelding", "innstillinger"};

constexpr S kFrilanser[] = {"dashboard", "fakturering", "kunder", "fradrag", "rapporter", "innstillinger"};
constexpr S kStandard[] = {"dashboard", "bokforing", "fakturering", "kunder",       "faste_kostnader",
                           "kjorebok",  "fradrag",   "rapporter",   "innstillinger"};
constexpr S kKomplett[] = {
    "dashboard", "bokforing",     "fakturering",   "faste_kostnader", "kjorebok",     "fradrag",
    "eiendeler", "periodisering", "likviditet",    "kunder",          "prosjekter",   "kontoplan",
    "rapporter", "mva",           "skattemelding", "skatteberegning", "innstillinger"};
}  // namespace

std::span<const BransjeInfo> BRANSJE_INFO() {
    static constexpr BransjeInfo t[] = {
        {"konsulent", "Konsulent / IT", "Selvstendig konsulent, IT-utvikler, rådgiver", "💼", kKonsulent},
        {"handverker", "Håndverker / bygg", "Tømrer, rørlegger, elektriker, maler", "🔨", kHandverker},
        {"taxi", "Taxi-sjåfør", "Drosjesjåfør med eget løyve", "🚕", kTaxi},
        {"fotograf", "Fotograf / kreativ", "Fotograf, designer, illustratør", "📸", kFotograf},
        {"frisor", "Frisør / skjønnhet", "Frisør, massør, neglterapeut", "💇", kFrisor},
        {"renhold", "Renhold / vaktmester", "Vaskebedrift, vaktmestertjenester", "🧹", kRenhold},
        {"larer", "Lærer / instruktør", "Kursvirksomhet, undervisning, coaching", "📚", kLarer},
        {"helsetjeneste", "Helsetjeneste", "Fysioterapeut, kiropraktor, terapeut", "🩺", kHelsetjeneste},
        {"kunstner", "Kunstner / musiker", "Musiker, scenekunstner, forfatter, DJ", "🎨", kKunstner},
        {"annet", "Annet / generell", "Generelt oppsett — ingen spesiell tilpasning", "📋", kAnnet},
    };
    return t;
}

const BransjeInfo* finnBransje(std::string_view noekkel) {
    auto t = BRANSJE_INFO();
    auto it = std::find_if(t.begin(), t.end(), [&](const BransjeInfo& b) { return b.noekkel == noekkel; });
    return it == t.end() ? nullptr : &*it;
}

std::span<const std::string_view> PRESET_FRILANSER() { return kFrilanser; }
std::span<const std::string_view> PRESET_STANDARD() { return kStandard; }
std::span<const std::string_view> PRESET_KOMPLETT() { return kKomplett; }

std::span<const SeksjonsPreset> PRESETS() {
    static constexpr SeksjonsPreset t[] = {
        {"frilanser", "Frilanser", "Minimalistisk — kun det viktigste for fakturering", kFrilanser},
        {"standard", "Standard", "Typisk ENK med utgifter, faste kostnader og kjørebok", kStandard},
        {"komplett", "Komplett", "Alle funksjoner — for de som vil ha full kontroll", kKomplett},
    };
    return t;
}

}  // namespace brakvo::regler
