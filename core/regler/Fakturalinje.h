#pragma once
// Amounts of an invoice, quote or template line and of a whole invoice. Each line's net and VAT
// are rounded to øre; the totals are plain sums of those, never rounded again, so an invoice's
// total always equals the sum of its lines. Every screen, document and posting takes its sums
// from here.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/Beloepsgrense.h"
#include "grunn/Desimal.h"

namespace brakvo::regler {

struct Linjegrunnlag {
    grunn::Desimal antall;
    grunn::Desimal prisPerEnhet;
    grunn::Desimal rabattProsent;
    grunn::Desimal mvaSats;  // percent
};

// A line record with the four amount fields: an invoice, quote or template line.
template <class L>
concept Beloepslinje = requires(const L& l) {
    { l.antall } -> std::convertible_to<grunn::Desimal>;
    { l.prisPerEnhet } -> std::convertible_to<grunn::Desimal>;
    { l.rabattProsent } -> std::convertible_to<grunn::Desimal>;
    { l.mvaSats } -> std::convertible_to<grunn::Desimal>;
};

template <Beloepslinje L>
Linjegrunnlag grunnlagAv(const L& l) {
    return {l.antall, l.prisPerEnhet, l.rabattProsent, l.mvaSats};
}

// antall × prisPerEnhet less the discount percent, unrounded: what the editor shows while typing.
grunn::Desimal linjesum(const Linjegrunnlag& l);
// The line's net: linjesum rounded to øre.
grunn::Desimal beloepEksMva(const Linjegrunnlag& l);
// The rounded net × mvaSats / 100, rounded to øre.
grunn::Desimal mvaBeloep(const Linjegrunnlag& l);
grunn::Desimal beloepInkMva(const Linjegrunnlag& l);

struct FakturaSummer {
    grunn::Desimal sumEksMva;
    grunn::Desimal sumMva;
    grunn::Desimal totalsum;

    void leggTil(const Linjegrunnlag& l);

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("sumEksMva", "", s.sumEksMva);
        f("sumMva", "", s.sumMva);
        f("totalsum", "", s.totalsum);
    }
};

// One line's amounts and the invoice's sums, as the editors show them while the lines are typed.
struct Linjebeloep {
    grunn::Desimal beloepEksMva, mvaBeloep, beloepInkMva;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("beloepEksMva", "", s.beloepEksMva);
        f("mvaBeloep", "", s.mvaBeloep);
        f("beloepInkMva", "", s.beloepInkMva);
    }
};
struct Fakturautregning {
    std::vector<Linjebeloep> linjer;
    FakturaSummer summer;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("linjer", "", s.linjer);
        FakturaSummer::felter(s.summer, f);
    }
};
Fakturautregning regnUtFaktura(const std::vector<Linjegrunnlag>& linjer);

template <class Linjer>
FakturaSummer fakturaSummer(const Linjer& linjer) {
    FakturaSummer s;
    for (const auto& l : linjer) s.leggTil(grunnlagAv(l));
    return s;
}

// One VAT rate's part of an invoice: what its posting, its VAT accounts and the document's
// per-rate rows all read.
struct Satsgruppe {
    grunn::Desimal sats;   // percent
    grunn::Desimal netto;  // sum of the lines' rounded net amounts
    grunn::Desimal mva;    // sum of the lines' rounded VAT amounts
};

// Rates in the order of their first line, keyed by the rate's decimal value.
template <class Linjer>
std::vector<Satsgruppe> satsgrupper(const Linjer& linjer) {
    std::vector<Satsgruppe> grupper;
    for (const auto& l : linjer) {
        const Linjegrunnlag g = grunnlagAv(l);
        auto it =
            std::find_if(grupper.begin(), grupper.end(), [&](const Satsgruppe& s) { return s.sats == g.mvaSats; });
        if (it == grupper.end()) it = grupper.insert(grupper.end(), {g.mvaSats, grunn::Desimal(), grunn::Desimal()});
        it->netto += beloepEksMva(g);
        it->mva += mvaBeloep(g);
    }
    return grupper;
}

// A line as the books take it, whoever wrote it: its price inside the bound with at most four
// decimals (a hundredth of an øre: a unit price may be finer than the øre its line rounds to), and
// quantity × price (what it charges) inside the bound too. Refused with the line's place and value.
void kontrollerLinjebeloep(const Linjegrunnlag& l, std::size_t nummer);
template <class Linjer>
void kontrollerLinjebeloep(const Linjer& linjer) {
    std::size_t nummer = 0;
    for (const auto& l : linjer) kontrollerLinjebeloep(grunnlagAv(l), ++nummer);
}

// A line that charges on a saved invoice or quote: a non-blank description and a price above 0
// (an empty price, while the owner types, counts as none).
bool erGyldigLinje(std::string_view beskrivelse, const std::optional<grunn::Desimal>& prisPerEnhet);

// A line the invoice keeps on save: a non-blank description and a price other than 0, so a
// discount line (a negative price) stays, as the editor's total counted it.
bool erLinjeSomLagres(std::string_view beskrivelse, const std::optional<grunn::Desimal>& prisPerEnhet);

// An invoice that may be saved: a customer and at least one line that charges; a discount line
// alone is none.
template <class Linjer>
bool erGyldigFaktura(bool harKunde, const Linjer& linjer) {
    if (!harKunde) return false;
    for (const auto& l : linjer)
        if (erGyldigLinje(l.beskrivelse, l.prisPerEnhet)) return true;
    return false;
}

}  // namespace brakvo::regler
