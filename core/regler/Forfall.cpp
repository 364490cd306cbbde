/*
 * Moves dates on by days or months to find due dates and the next dates of invoice templates and
 * fixed costs. Two frequency tables supply the month steps, searched by the same helper. They part
 * on an unknown value: the template side throws, while the fixed-cost side falls back to twelve
 * months or gives no label.
 */
#include "regler/Forfall.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brakvo::regler {

namespace {
const Frekvens* finn(std::span<const Frekvens> tabell, std::string_view verdi) {
    auto it = std::find_if(tabell.begin(), tabell.end(), [&](const Frekvens& f) { return f.verdi == verdi; });
    return it == tabell.end() ? nullptr : &*it;
}

const Frekvens& fakturaFrekvens(std::string_view verdi) {
    const Frekvens* f = finn(fakturaFrekvenser(), verdi);
    if (!f) throw UkjentFrekvens(verdi);
    return *f;
}
}  // namespace

UkjentFrekvens::UkjentFrekvens(std::string_view frekvens)
    : grunn::BrakvoFeil("Ukjent frekvens: \"" + std::string(frekvens) + "\".", "ukjent_frekvens") {}

std::span<const Frekvens> fakturaFrekvenser() {
    static constexpr Frekvens t[] = {{"manedlig", "Månedlig", 1},
                                     {"hver_andre_mnd", "Hver 2. måned", 2},
                                     {"kvartalsvis", "Kvartalsvis", 3},
                                     {"aarlig", "Årlig", 12}};
    return t;
}

std::span<const Frekvens> fastKostnadFrekvenser() {
    static constexpr Frekvens t[] = {{"manedlig", "Månedlig", 1},
                                     {"kvartalsvis", "Kvartalsvis", 3},
                                     {"halvarlig", "Halvårlig", 6},
                                     {"arlig", "Årlig", 12}};
    return t;
}

int maanederMellom(std::string_view frekvens) { return fakturaFrekvens(frekvens).maaneder; }

std::string_view fakturaFrekvensNavn(std::string_view frekvens) { return fakturaFrekvens(frekvens).navn; }

std::optional<std::string_view> FrekvensVisning(std::string_view frekvens) {
    const Frekvens* f = finn(fastKostnadFrekvenser(), frekvens);
    if (!f) return std::nullopt;
    return f->navn;
}

// The fallback also catches template values: "hver_andre_mnd" gives 12 here, not 2, so the two
// kinds of frequency must not be mixed.
int fastKostnadMaaneder(std::string_view frekvens) {
    const Frekvens* f = finn(fastKostnadFrekvenser(), frekvens);
    return f ? f->maaneder : 12;
}

grunn::Dato nesteForfall(const grunn::Dato& dato, std::string_view fakturaFrekvens) {
    return dato.leggTilMaaneder(maanederMellom(fakturaFrekvens));
}

grunn::Dato nesteMaldato(const grunn::Dato& neste, const grunn::Dato& start, std::string_view fakturaFrekvens) {
    // Decides whether `neste` still follows the start day. With start 31.01 and neste 28.02,
    // min(31, 28) equals 28, so the day kept is 31; had neste been moved to 15.02, 15 would be
    // kept.
    const int egenDag =
        std::min(start.dag, grunn::Dato::dagerIMaaned(neste.aar, neste.maaned)) == neste.dag ? start.dag : neste.dag;
    grunn::Dato ut = neste.leggTilMaaneder(maanederMellom(fakturaFrekvens));
    // The month step starts from the clamped day, 28.02 to 28.03, so the day is set again from
    // egenDag, giving 31.03. The min keeps it inside shorter months, such as 30 in April.
    ut.dag = std::min(egenDag, grunn::Dato::dagerIMaaned(ut.aar, ut.maaned));
    return ut;
}

grunn::Dato beregnNesteForfall(const grunn::Dato& dato, std::string_view fastKostnadFrekvens) {
    return dato.leggTilMaaneder(fastKostnadMaaneder(fastKostnadFrekvens));
}

grunn::Dato forfallsdato(const grunn::Dato& fakturadato, std::int64_t betalingsfristDager) {
    // The day count must fit an int, as the permitted customer range of 1 to 90 does.
    return fakturadato.leggTilDager(static_cast<int>(betalingsfristDager));
}

bool gyldigBetalingsfristDager(double dager) {
    // 14.5 fails because its floor is 14; NaN and infinity are refused as well, and both end
    // values pass.
    return std::isfinite(dager) && std::floor(dager) == dager && dager >= MIN_BETALINGSFRIST_DAGER &&
           dager <= MAKS_BETALINGSFRIST_DAGER;
}

}  // namespace brakvo::regler
