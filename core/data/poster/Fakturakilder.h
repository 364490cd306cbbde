#pragma once
// What an invoice made from a template or a quote takes from it. Every field of the invoice is
// named below in its order, with what the template and the quote give it, and the compiler holds
// the list to the records: a field added to the invoice does not build until it says here
// whether templates and quotes carry it, and a field named as their source must be one of theirs
// (a copied one of the same type). The fields marked `kopi` are carried by fakturaFra, so a
// field both records carry is copied with no other change. The lines carry their content through
// medLinjeinnhold (Salg.h).
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

#include "data/poster/Felter.h"
#include "data/poster/Salg.h"

namespace brakvo::data {

// How one invoice field is filled from the other record.
struct Fakturakilde {
    enum Art { Egen, Kopi, Avledet };
    Art art = Egen;           // Egen: the invoice's own, nothing is taken
    std::string_view felter;  // the other record's fields by JSON key, separated by blanks
};
// Copied as it stands.
constexpr Fakturakilde kopi(std::string_view felt) { return {Fakturakilde::Kopi, felt}; }
// Made by the conversion from the fields named.
constexpr Fakturakilde avledet(std::string_view felter) { return {Fakturakilde::Avledet, felter}; }

struct Fakturafelt {
    std::string_view navn;
    Fakturakilde mal;     // from GjentakendeFaktura, by genererFakturaFraMal
    Fakturakilde tilbud;  // from Tilbud, by TilbudDb::konverterTilFaktura
};

inline constexpr Fakturafelt kFakturafelter[] = {
    {"id", {}, {}},
    {"nummer", {}, {}},  // allocated when the invoice is saved
    {"kundeId", kopi("kundeId"), kopi("kundeId")},
    {"fakturadato", avledet("nesteDato"), {}},  // a quote's invoice is dated today
    {"forfallsdato", avledet("forfallsdager"), {}},
    {"status", {}, {}},
    {"vaarReferanse", kopi("vaarReferanse"), avledet("nummer")},
    {"deresReferanse", kopi("deresReferanse"), {}},
    {"kid", {}, {}},
    {"notat", kopi("notat"), avledet("tittel beskrivelse")},
    {"internNotat", avledet("internNotat navn"), avledet("nummer dato")},
    {"sendtTidspunkt", {}, {}},
    {"epostSendtTidspunkt", {}, {}},
    {"bilagsnummer", {}, {}},
    {"opprettet", {}, {}},
    {"prosjektId", {}, kopi("prosjektId")},
    {"reverseCharge", {}, {}},
};

namespace fakturakilder {

// A copy keeps the type; the invoice may hold as optional what the source always has.
template <class Til, class Fra>
inline constexpr bool kanKopieres = std::is_same_v<Til, Fra> || std::is_same_v<Til, std::optional<Fra>>;

// The row of the invoice's field `navn`, by its place: std::size(kFakturafelter) when none. (A
// place, not a pointer: a pointer compared in a constant expression is refused by GCC once the
// undefined-behaviour sanitizer instruments it.)
constexpr std::size_t rad(std::string_view navn) {
    std::size_t i = 0;
    while (i < std::size(kFakturafelter) && kFakturafelter[i].navn != navn) ++i;
    return i;
}

consteval bool nevnerFakturaensFelter() {
    std::size_t i = 0;
    bool ok = true;
    hvertFelt<Faktura>([&](const char* navn, const char*, const auto&) {
        ok = ok && i < std::size(kFakturafelter) && kFakturafelter[i].navn == navn;
        ++i;
    });
    return ok && i == std::size(kFakturafelter);
}

template <Post Fra>
consteval bool kilderFinnesI(Fakturakilde Fakturafelt::*side) {
    bool ok = true;
    hvertFelt<Faktura>([&](const char* navn, const char*, const auto& til) {
        const std::size_t r = rad(navn);
        if (r == std::size(kFakturafelter)) return;  // reported by nevnerFakturaensFelter
        const Fakturakilde k = kFakturafelter[r].*side;
        for (std::string_view rest = k.felter; !rest.empty();) {
            const auto blank = rest.find(' ');
            const std::string_view felt = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            bool funnet = false;
            hvertFelt<Fra>([&](const char* n, const char*, const auto& fra) {
                if (felt != n) return;
                funnet = true;
                if (k.art == Fakturakilde::Kopi)
                    ok = ok && kanKopieres<std::remove_cvref_t<decltype(til)>, std::remove_cvref_t<decltype(fra)>>;
            });
            ok = ok && funnet;
        }
    });
    return ok;
}

}  // namespace fakturakilder

static_assert(fakturakilder::nevnerFakturaensFelter(),
              "kFakturafelter skal nevne hvert av fakturaens felter, i feltlistens rekkefølge");
static_assert(fakturakilder::kilderFinnesI<GjentakendeFaktura>(&Fakturafelt::mal),
              "kFakturafelter nevner et felt malen ikke har, eller kopierer et av annen type");
static_assert(fakturakilder::kilderFinnesI<Tilbud>(&Fakturafelt::tilbud),
              "kFakturafelter nevner et felt tilbudet ikke har, eller kopierer et av annen type");

// A draft invoice holding the fields `side` marks `kopi`, taken from `fra`; the conversion fills
// the rest.
template <Post Fra>
Faktura fakturaFra(const Fra& fra, Fakturakilde Fakturafelt::*side) {
    Faktura f;
    Faktura::felter(f, [&](const char* navn, const char*, auto& til) {
        const Fakturakilde k = kFakturafelter[fakturakilder::rad(navn)].*side;
        if (k.art != Fakturakilde::Kopi) return;
        Fra::felter(fra, [&](const char* n, const char*, const auto& v) {
            if constexpr (fakturakilder::kanKopieres<std::remove_cvref_t<decltype(til)>,
                                                     std::remove_cvref_t<decltype(v)>>)
                if (k.felter == n) til = v;
        });
    });
    return f;
}

}  // namespace brakvo::data
