#include "regler/Avdrag.h"

#include <algorithm>

namespace brakvo::regler {

using grunn::Desimal;

Desimal likeAvdrag(const Desimal& total, int antall) {
    if (antall <= 0) return 0;
    return (total / antall).avrund(2);
}

Desimal avdragNr(const Desimal& total, int antall, int indeks) {
    if (antall <= 0 || indeks < 0 || indeks >= antall || !total.erPositiv()) return 0;
    const Desimal lik = likeAvdrag(total, antall);
    const Desimal foer = std::min(lik * indeks, total);
    const Desimal rest = total - foer;
    if (indeks == antall - 1) return rest;
    return std::min(lik, rest);
}

}  // namespace brakvo::regler
