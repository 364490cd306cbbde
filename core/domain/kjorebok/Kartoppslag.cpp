/*
 * Looks up addresses and distances with the company's own Google key when there is one, otherwise
 * through the vendor's proxy. Suggestions treat a failed look-up as an empty answer, while the
 * distance lets the exception reach the caller. flettAdresseforslag makes no look-up itself: it
 * merges two lists that are already fetched.
 */
#include "domain/kjorebok/Kartoppslag.h"

#include <algorithm>

#include "data/Sok.h"
#include "grunn/Tekst.h"
#include "net/LeverandorKart.h"

namespace brakvo::kjorebok {

std::size_t antallTegn(std::string_view tekst) {
    const std::string t = grunn::trimmet(tekst);
    // Counts the bytes that do not continue a UTF-8 character (those not of the form 10xxxxxx), so
    // "Bø" is three bytes but two characters and stays below the threshold of three.
    return static_cast<std::size_t>(
        std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> hentAdresseforslag(std::string_view tekst, const Kartkilde& kilde) {
    const std::string t = grunn::trimmet(tekst);
    if (antallTegn(t) < 3) return {};
    try {
        if (!grunn::trimmet(kilde.egenNokkel).empty()) return kilde.google.autocomplete(t, kilde.egenNokkel);
        if (kilde.leverandor)
            return net::leverandorAdresseforslag(net::LeverandorTjeneste(*kilde.leverandor, kilde.google.grenser), t);
    } catch (const std::exception&) {
        // Suggestions are a help while typing; a failed look-up only means none.
    }
    return {};
}

grunn::Desimal beregnKjoreavstand(std::string_view fra, std::string_view til, const Kartkilde& kilde) {
    const std::string f = grunn::trimmet(fra), t = grunn::trimmet(til);
    if (f.empty() || t.empty()) throw net::KartFeil("Fyll inn både fra- og til-adresse.");
    if (!grunn::trimmet(kilde.egenNokkel).empty()) return kilde.google.avstandKm(f, t, kilde.egenNokkel);
    if (!kilde.leverandor) throw net::KartFeil(net::kIngenKarttjeneste);
    return net::leverandorAvstandKm(net::LeverandorTjeneste(*kilde.leverandor, kilde.google.grenser), f, t);
}

std::vector<std::string> flettAdresseforslag(std::string_view skrevet, const std::vector<std::string>& lagrede,
                                             const std::vector<std::string>& eksterne) {
    constexpr std::size_t kMaks = 6;
    std::vector<std::string> ut;
    // The typed text is entered as already seen, so the test that drops repeats also drops a
    // suggestion equal to it.
    std::vector<std::string> sett{data::sok::fold(grunn::trimmet(skrevet))};
    for (const auto* liste : {&lagrede, &eksterne}) {
        for (const auto& forslag : *liste) {
            // Tested before each candidate, so six usable stored addresses leave no room for the
            // service's.
            if (ut.size() == kMaks) return ut;
            std::string t = grunn::trimmet(forslag);
            std::string foldet = data::sok::fold(t);
            if (t.empty() || std::find(sett.begin(), sett.end(), foldet) != sett.end()) continue;
            sett.push_back(std::move(foldet));
            ut.push_back(std::move(t));
        }
    }
    return ut;
}

}  // namespace brakvo::kjorebok
