/*
 * Builds the confirmation text from three lists of periods and amounts; it reads and stores
 * nothing, so the caller decides what each list holds.
 */
#include "domain/periodisk/Planendring.h"

#include "grunn/Tekstformat.h"

namespace brakvo::periodisk {

namespace {

// A long plan is shown by its first periods and its last.
constexpr std::size_t kVisteForan = 3;
// Six periods are listed in full; seven are shown as the first three, an ellipsis and the last.
constexpr std::size_t kHeleListen = 6;

grunn::Desimal sum(const std::vector<Planpost>& poster) {
    grunn::Desimal s;
    for (const auto& p : poster) s += p.beloep;
    return s;
}

std::string oppstilling(const std::vector<Planpost>& poster) {
    if (poster.empty()) return "ingenting";
    std::string ut;
    auto leggTil = [&](const Planpost& p) {
        ut += (ut.empty() ? "" : ", ") + p.periode + ": " + grunn::kroner(p.beloep);
    };
    if (poster.size() <= kHeleListen) {
        for (const auto& p : poster) leggTil(p);
    } else {
        for (std::size_t i = 0; i < kVisteForan; ++i) leggTil(poster[i]);
        ut += ", …";
        // leggTil supplies the comma after the ellipsis, since ut is no longer empty. The total
        // below still covers the periods left out.
        leggTil(poster.back());
    }
    return ut + " (til sammen " + grunn::kroner(sum(poster)) + ")";
}

}  // namespace

std::string planendringSporsmaal(std::string_view innledning, const std::vector<Planpost>& postert,
                                 const std::vector<Planpost>& foer, const std::vector<Planpost>& etter) {
    std::string perioder;
    // Three periods read "A, B og C". The test for the first comes before the test for the last,
    // so a single period gets no "og".
    for (std::size_t i = 0; i < postert.size(); ++i)
        perioder += (i == 0 ? "" : i + 1 == postert.size() ? " og " : ", ") + postert[i].periode;
    return std::string(innledning) + " for " + perioder + ", til sammen " + grunn::kroner(sum(postert)) +
           ". Det som er bokført, blir stående.\n\nBokføres heretter før endringen: " + oppstilling(foer) +
           ".\nBokføres heretter etter endringen: " + oppstilling(etter) + ".\n\nLagre endringen?";
}

}  // namespace brakvo::periodisk
