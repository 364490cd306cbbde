/*
 * Builds the year's driving log in one pass over its trips and words the question asked before the
 * collective posting. The waiting drafts are read first, because the pass needs them to tell which
 * unbooked trips may be posted. Every readable trip counts in the year's totals; one with neither
 * a voucher nor a waiting draft also goes into the unbooked list, its sum and the question.
 */
#include "domain/kjorebok/Kjorebokliste.h"

#include "data/AiAktivitetDb.h"
#include "data/KjorebokDb.h"
#include "grunn/Tekst.h"
#include "grunn/Tekstformat.h"
#include "regler/Satser.h"

namespace brakvo::kjorebok {

namespace {

// The trips announced by an assistant draft that still waits for the owner.
std::set<std::int64_t> ventendeUtkast(db::Tilkobling& db, const grunn::Klokke& klokke) {
    std::set<std::int64_t> ut;
    // Matches the start of the type, so longer types beginning with "kjorebok" count too, provided
    // the activity refers to a trip.
    for (const auto& a : data::AiAktivitetDb(db, klokke).ventende())
        if (a.type.rfind("kjorebok", 0) == 0 && a.refKjoringId) ut.insert(*a.refKjoringId);
    return ut;
}

}  // namespace

Kjorebokliste kjorebokliste(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar) {
    Kjorebokliste l;
    l.aar = aar;
    l.turer = data::KjorebokDb(db, klokke).iAar(aar);
    l.utkast = ventendeUtkast(db, klokke);
    l.sats = regler::gjeldendeKmSats(static_cast<int>(aar));
    std::vector<data::Kjorebok> ubokforte;
    for (const auto& t : l.turer) {
        // A trip whose row cannot be read is shown with its damage, counted nowhere and posted
        // only once it is mended or deleted.
        if (t.skade) continue;
        l.sumTotalt += t.beloep;
        l.kmTotalt += t.kilometer;
        if (t.bilagId || l.utkast.count(t.id)) continue;
        l.ubokforte.push_back(t.id);
        l.sumUbokfort += t.beloep;
        ubokforte.push_back(t);
    }
    if (!ubokforte.empty()) l.bekreftelse = samlebilagSporsmaal(ubokforte);
    return l;
}

std::vector<std::int64_t> kjorebokAar(const grunn::Klokke& klokke) {
    std::vector<std::int64_t> ut;
    // With today in 2025 this gives 2026, 2025 and so on down to 2020.
    for (std::int64_t aar = klokke.iDag().aar + 1; aar >= 2020; --aar) ut.push_back(aar);
    return ut;
}

std::string samlebilagSporsmaal(const std::vector<data::Kjorebok>& ubokforte) {
    constexpr std::size_t kVisteDatoer = 8;
    grunn::Desimal sum;
    std::vector<const data::Kjorebok*> utenFormal;
    for (const auto& t : ubokforte) {
        sum += t.beloep;
        if (grunn::trimmet(t.formal).empty()) utenFormal.push_back(&t);
    }
    const std::string n = grunn::antallAv(ubokforte.size(), "kjøring", "kjøringer");
    // The amounts are added unrounded and only the sum is rounded to øre, as bokforSamlebilag
    // does, so the question and the voucher name the same amount.
    std::string s = "Bokfør " + n + " som ett samlebilag for " + grunn::kroner(sum.avrund(2)) + "?";
    if (utenFormal.empty()) return s;

    std::string datoer;
    for (std::size_t i = 0; i < utenFormal.size() && i < kVisteDatoer; ++i)
        datoer += (i ? ", " : "") + grunn::datoKort(utenFormal[i]->dato);
    // With ten such trips, eight dates are listed and this ending follows, while the count in the
    // sentence still says 10.
    if (utenFormal.size() > kVisteDatoer) datoer += " m.fl.";
    return s + "\n\n⚠️ " + std::to_string(utenFormal.size()) + " av " + n + " mangler formål (" + datoer +
           "). Skatteetaten krever dokumentert formål per tur for gyldig km-fradrag — vurder å legge inn formål før "
           "du bokfører.";
}

}  // namespace brakvo::kjorebok
