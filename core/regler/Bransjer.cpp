/*
 * Holds constant tables that tie each trade to the sections it shows and the accounts it starts
 * with, next to three section presets that do not depend on a trade. The id and account arrays
 * come first; the rows in BRANSJE_INFO and PRESETS refer to them through spans, and callers get
 * spans over those rows. The tables have static storage, so what is handed out stays valid for the
 * whole run and nothing is copied or allocated. Trade lookup is a search through the same rows
 * that are offered for choice.
 */
#include "regler/Bransjer.h"

#include <algorithm>

namespace brakvo::regler {

namespace {
using S = std::string_view;

// Section ids are plain text, so the compiler does not catch a misspelling. An id used in several
// arrays, such as faste_kostnader, must be spelled the same in each.
constexpr S kKonsulent[] = {"dashboard", "bokforing", "fakturering",   "kunder",       "prosjekter",
                            "fradrag",   "rapporter", "skattemelding", "innstillinger"};
constexpr S kHandverker[] = {"dashboard",  "bokforing",     "fakturering",   "tilbud",          "kunder",
                             "prosjekter", "garantiarbeid", "kjorebok",      "faste_kostnader", "fradrag",
                             "rapporter",  "mva",           "skattemelding", "innstillinger"};
// Differs from the other trade lists in having neither fakturering nor kunder, and in being the
// only one with eiendeler.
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

// Every VAT-registered trade sells and buys at the full rate; some add their own.
constexpr int kMvaAlle[] = {3000, 2700, 2710};
// A row has room for one account span and nothing here merges it with kMvaAlle, so a trade with
// its own accounts must repeat the three common ones. The trades with such an array (handverker,
// taxi, frisor) are also the ones whose section list includes mva.
constexpr int kMvaHandverker[] = {3000, 2700, 2710, 4000};        // 4000: material bought for a job
constexpr int kMvaTaxi[] = {3150, 2702, 3000, 2700, 2710, 7000};  // passenger transport at 12 %, fuel
constexpr int kMvaVarer[] = {3000, 2700, 2710, 4300};             // products sold over the counter

// Each preset contains the smaller one: kStandard adds bokforing, faste_kostnader and kjorebok to
// these six, and kKomplett holds those nine and more. A section added here belongs in the larger
// two as well if that is to stay true.
constexpr S kFrilanser[] = {"dashboard", "fakturering", "kunder", "fradrag", "rapporter", "innstillinger"};
constexpr S kStandard[] = {"dashboard", "bokforing", "fakturering", "kunder",       "faste_kostnader",
                           "kjorebok",  "fradrag",   "rapporter",   "innstillinger"};
// The order is not that of the smaller presets with extras at the end: kunder follows likviditet
// here but fakturering there. Compare presets by content, not by position.
constexpr S kKomplett[] = {
    "dashboard", "bokforing",     "fakturering",   "faste_kostnader", "kjorebok",     "fradrag",
    "eiendeler", "periodisering", "likviditet",    "kunder",          "prosjekter",   "kontoplan",
    "rapporter", "mva",           "skattemelding", "skatteberegning", "innstillinger"};
}  // namespace

std::span<const BransjeInfo> BRANSJE_INFO() {
    // Must stay static, since the returned span only points at the rows and would dangle if the
    // array died with the call. Rows are filled by position and the first four fields have the
    // same type, so swapped texts would still compile.
    static constexpr BransjeInfo t[] = {
        {"konsulent", "Konsulent / IT", "Selvstendig konsulent, IT-utvikler, rådgiver", "💼", kKonsulent, kMvaAlle},
        {"handverker", "Håndverker / bygg", "Tømrer, rørlegger, elektriker, maler", "🔨", kHandverker, kMvaHandverker},
        {"taxi", "Taxi-sjåfør", "Drosjesjåfør med eget løyve", "🚕", kTaxi, kMvaTaxi},
        {"fotograf", "Fotograf / kreativ", "Fotograf, designer, illustratør", "📸", kFotograf, kMvaAlle},
        {"frisor", "Frisør / skjønnhet", "Frisør, massør, neglterapeut", "💇", kFrisor, kMvaVarer},
        {"renhold", "Renhold / vaktmester", "Vaskebedrift, vaktmestertjenester", "🧹", kRenhold, kMvaAlle},
        {"larer", "Lærer / instruktør", "Kursvirksomhet, undervisning, coaching", "📚", kLarer, kMvaAlle},
        {"helsetjeneste", "Helsetjeneste", "Fysioterapeut, kiropraktor, terapeut", "🩺", kHelsetjeneste, kMvaAlle},
        {"kunstner", "Kunstner / musiker", "Musiker, scenekunstner, forfatter, DJ", "🎨", kKunstner, kMvaAlle},
        {"annet", "Annet / generell", "Generelt oppsett — ingen spesiell tilpasning", "📋", kAnnet, kMvaAlle},
    };
    return t;
}

// Matches the stored key exactly, case included: "taxi" finds its row, "Taxi" gives null. The
// pointer leads into the static table, so the caller must not delete it.
const BransjeInfo* finnBransje(std::string_view noekkel) {
    auto t = BRANSJE_INFO();
    auto it = std::find_if(t.begin(), t.end(), [&](const BransjeInfo& b) { return b.noekkel == noekkel; });
    return it == t.end() ? nullptr : &*it;
}

// These three hand out the same arrays that the PRESETS rows use, so a preset reads the same
// whichever way it is fetched.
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
