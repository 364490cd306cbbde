/*
 * Keeps the rules for a quote's statuses in one table, with the stored text, the label and the
 * permitted actions side by side. The accessors find their row through rad, tilbudstatus goes the
 * other way from stored text to status, and statushandlingTillatt reads the permissions of the
 * status being left.
 */
#include "regler/Tilbudstatus.h"

#include <algorithm>

namespace brakvo::regler {

namespace {

using S = Tilbudstatus;

//                                                         sendt aksepter avslaa konverter endre utloper
constexpr Tilbudstatusrad kTabell[] = {
    {S::Kladd, "kladd", "Kladd", {true, true, true, false, true, true}},
    {S::Sendt, "sendt", "Sendt", {false, true, true, false, true, true}},
    {S::Akseptert, "akseptert", "Akseptert", {false, false, false, true, true, false}},
    {S::Avslatt, "avslatt", "Avslått", {false, false, false, false, true, false}},
    {S::Utlopt, "utlopt", "Utløpt", {false, false, false, false, true, false}},
    {S::Konvertert, "konvertert", "Konvertert til faktura", {false, false, false, false, false, false}},
};

const Tilbudstatusrad& rad(Tilbudstatus s) {
    // The result is dereferenced at once, so each enumerator must have a row in kTabell.
    return *std::find_if(std::begin(kTabell), std::end(kTabell),
                         [s](const Tilbudstatusrad& r) { return r.status == s; });
}

}  // namespace

std::span<const Tilbudstatusrad> tilbudstatuser() { return kTabell; }

std::string_view tekst(Tilbudstatus s) { return rad(s).tekst; }

std::string_view etikett(Tilbudstatus s) { return rad(s).etikett; }

const Tilbudsregler& tillater(Tilbudstatus s) { return rad(s).tillater; }

std::optional<Tilbudstatus> tilbudstatus(std::string_view tekst) {
    for (const auto& r : kTabell)
        if (r.tekst == tekst) return r.status;
    return std::nullopt;
}

bool statushandlingTillatt(Tilbudstatus fra, Tilbudstatus til) {
    // Permission depends on the status being left: Sendt may go to Akseptert, but Akseptert may
    // not go to Avslatt.
    const Tilbudsregler& t = tillater(fra);
    switch (til) {
        case S::Sendt:
            return t.markerSendt;
        case S::Akseptert:
            return t.aksepter;
        case S::Avslatt:
            return t.avslaa;
        // Kladd, Utlopt and Konvertert are refused as targets, so even an accepted quote, whose
        // row permits conversion, gets false for Konvertert.
        default:
            return false;
    }
}

}  // namespace brakvo::regler
