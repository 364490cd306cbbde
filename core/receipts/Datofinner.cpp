/*
 * Picks the receipt's date by collecting all plausible dates and scoring them. finnDato runs every
 * pattern from monstre over the text, lesTreff turns a match into a valid calendar date or drops
 * it, and poeng rates what remains by the words before it and its distance from today. The
 * patterns hold lower-case month names, so the text must be folded first.
 */
#include "receipts/Datofinner.h"

#include <regex>
#include <vector>

#include "receipts/Monster.h"

namespace brakvo::receipts {

using grunn::Dato;

namespace {

// Must stay a single capture group, since lesTreff reads the year as group 3. Where "januar" is
// tried on "january 2025", the regex fails at the "y" and backtracks to the longer name.
constexpr const char* kMaanedsnavn =
    "(januar|january|jan|februar|february|feb|mars|march|mar|april|apr|may|mai|juni|june|jun|juli|july|jul|"
    "august|aug|september|sep|october|oct|oktober|okt|november|nov|desember|december|des|dec)";
constexpr const char* kEngelskeMaaneder =
    "(january|jan|february|feb|march|mar|april|apr|may|june|jun|july|jul|august|aug|september|sep|october|oct|"
    "november|nov|december|dec)";

int maanedAvNavn(const std::string& navn) {
    static const char* kForkortelser[] = {"jan", "feb", "mar", "apr", "mai", "jun",
                                          "jul", "aug", "sep", "okt", "nov", "des"};
    // Three letters are enough to tell the months apart; only the English spellings that differ
    // from the Norwegian table need their own lines. The 0 for an unknown name is rejected by
    // lesTreff.
    const std::string tre = navn.substr(0, 3);
    if (tre == "may") return 5;
    if (tre == "oct") return 10;
    if (tre == "dec") return 12;
    for (int i = 0; i < 12; ++i)
        if (tre == kForkortelser[i]) return i + 1;
    return 0;
}

int aarAvTo(const std::string& yy) {
    const int n = std::stoi(yy);
    // "25" becomes 2025 and "50" becomes 1950, which lesTreff then drops as earlier than 2000.
    return n < 50 ? 2000 + n : 1900 + n;
}

struct Kandidat {
    Dato dato;
    std::size_t pos;
};

enum class Form { DagMaanedAar, DagMaanedToSifret, IsoAar, DagNavnAar, NavnDagAar, DagSkraastrekToSifret };

struct Datomonster {
    std::regex re;
    Form form;
};

const std::vector<Datomonster>& monstre() {
    // Compiled once, on first use, because building a std::regex is costly. The (?!\d) keeps the
    // two-digit forms from taking the "20" of "05.05.2025" as a year. "5/5-25" fits two patterns
    // and gives two equal candidates, which does not change the result.
    static const std::vector<Datomonster> m = {
        {std::regex(R"((\d{1,2})[./-](\d{1,2})[./-](\d{4}))"), Form::DagMaanedAar},
        {std::regex(R"((\d{1,2})[./-](\d{1,2})[./-](\d{2})(?!\d))"), Form::DagMaanedToSifret},
        {std::regex(R"((\d{4})-(\d{1,2})-(\d{1,2}))"), Form::IsoAar},
        {std::regex(std::string(R"((\d{1,2})\.?[ \t]*)") + kMaanedsnavn + R"(\.?[ \t]*,?[ \t]*(\d{4}))"),
         Form::DagNavnAar},
        {std::regex(std::string(kEngelskeMaaneder) + R"(\.?[ \t]+(\d{1,2})[ \t]*,?[ \t]+(\d{4}))"), Form::NavnDagAar},
        {std::regex(R"((\d{1,2})/(\d{1,2})-(\d{2})(?!\d))"), Form::DagSkraastrekToSifret},
    };
    return m;
}

std::optional<Dato> lesTreff(const std::smatch& m, Form form) {
    int aar = 0, maaned = 0, dag = 0;
    switch (form) {
        case Form::DagMaanedAar:
            dag = std::stoi(m[1]), maaned = std::stoi(m[2]), aar = std::stoi(m[3]);
            break;
        case Form::DagMaanedToSifret:
        case Form::DagSkraastrekToSifret:
            dag = std::stoi(m[1]), maaned = std::stoi(m[2]), aar = aarAvTo(m[3]);
            break;
        case Form::IsoAar:
            aar = std::stoi(m[1]), maaned = std::stoi(m[2]), dag = std::stoi(m[3]);
            break;
        case Form::DagNavnAar:
            dag = std::stoi(m[1]), maaned = maanedAvNavn(m[2]), aar = std::stoi(m[3]);
            break;
        case Form::NavnDagAar:
            maaned = maanedAvNavn(m[1]), dag = std::stoi(m[2]), aar = std::stoi(m[3]);
            break;
    }
    // The month is checked before dagerIMaaned is asked about it. "31.04.2025" is dropped here, as
    // April has 30 days.
    if (aar < 2000 || aar > 2100 || maaned < 1 || maaned > 12 || dag < 1 || dag > Dato::dagerIMaaned(aar, maaned))
        return std::nullopt;
    return Dato{aar, maaned, dag};
}

int poeng(std::string_view tekst, const Kandidat& k, const Dato& iDag) {
    // Only words before the date on its own line count, so a label on the line above has no
    // effect.
    const auto linjestart = tekst.rfind('\n', k.pos == 0 ? 0 : k.pos - 1);
    const std::size_t fra = k.pos == 0 || linjestart == std::string_view::npos ? 0 : linjestart + 1;
    const std::string_view foran = tekst.substr(fra, k.pos - fra);
    int p = 1;
    if (trefferEn(foran, {"dato", "kjøpsdato", "bilagsdato", "fakturadato", "bestillingsdato", "order date"})) p += 5;
    // Payment words weigh most: a recent date after "betalt" scores 1 + 15 + 2 = 18, one after
    // "dato" 1 + 5 + 2 = 8, and a future one after "forfall" 1 - 10 - 1 = -10.
    if (trefferEn(foran, {"date paid", "paid on", "betalt", "payment date", "charged"})) p += 15;
    if (trefferEn(foran, {"forfall", "forfallsdato", "forfallsdag", "due date", "betalingsfrist"})) p -= 10;
    const long dager = iDag.dagnummer() - k.dato.dagnummer();
    if (dager >= 0 && dager <= 365) p += 2;
    if (dager < 0) p -= 1;
    return p;
}

}  // namespace

std::optional<std::string> finnDato(std::string_view tekst, const Dato& iDag) {
    const Dato tidligst{iDag.aar - 10, 1, 1};
    const Dato senest{iDag.aar + 1, 12, 31};
    // The regex iterators point into this copy, so it must outlive the loop; offsets in it equal
    // those in `tekst`.
    const std::string t(tekst);
    std::vector<Kandidat> kandidater;
    for (const auto& [re, form] : monstre())
        for (auto it = std::sregex_iterator(t.begin(), t.end(), re); it != std::sregex_iterator(); ++it)
            if (auto d = lesTreff(*it, form); d && *d >= tidligst && *d <= senest)
                kandidater.push_back({*d, static_cast<std::size_t>(it->position(0))});

    std::optional<Kandidat> best;
    int bestPoeng = 0;
    for (const auto& k : kandidater) {
        const int p = poeng(tekst, k, iDag);
        // Scores can be negative, so the first candidate is taken whatever it scores; a lone due
        // date is still returned.
        if (!best || p > bestPoeng || (p == bestPoeng && k.dato > best->dato)) {
            best = k;
            bestPoeng = p;
        }
    }
    if (!best) return std::nullopt;
    return best->dato.tekst();
}

}  // namespace brakvo::receipts
