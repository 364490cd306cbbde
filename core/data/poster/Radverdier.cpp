#include "data/poster/Radverdier.h"

#include <nlohmann/json.hpp>

#include "grunn/Tekst.h"

namespace brakvo::data {

const std::vector<std::string>& standardSeksjoner() {
    static const std::vector<std::string> s{"dashboard", "fakturering", "kunder", "rapporter", "innstillinger"};
    return s;
}

std::string ugyldigLagretTall(std::string_view tekst, const db::Kilde& kilde) {
    std::string ut = "Ugyldig tall: \"" + std::string(tekst) + "\" i ";
    ut += kilde.tabell.empty() ? "kolonnen " + kilde.kolonne : kilde.tabell + "." + kilde.kolonne;
    if (kilde.id) ut += " (id " + std::to_string(*kilde.id) + ")";
    return ut + ".";
}

Desimal lesDesimal(const db::Rad& rad, std::string_view kolonne) {
    const db::Verdi& v = rad.verdi(kolonne);
    try {
        if (auto* t = std::get_if<std::string>(&v)) return Desimal::fraTekst(*t);
        if (auto* h = std::get_if<std::int64_t>(&v)) return Desimal(*h);
        if (auto* d = std::get_if<double>(&v)) return Desimal::fraDouble(*d);
        if (auto* b = std::get_if<db::Blob>(&v)) return Desimal::fraTekst(std::string(b->begin(), b->end()));
    } catch (const DesimalFeil&) {
        throw DesimalFeil(ugyldigLagretTall(rad.tekst(kolonne), rad.kilde(kolonne)));
    }
    return Desimal();
}

std::optional<Desimal> lesValgfriDesimal(const db::Rad& rad, std::string_view kolonne) {
    if (rad.erNull(kolonne)) return std::nullopt;
    return lesDesimal(rad, kolonne);
}

std::optional<db::Blob> bytesFraJsonTekst(std::string_view tekst) {
    auto j = nlohmann::json::parse(tekst, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    db::Blob ut;
    ut.reserve(j.size());
    for (const auto& e : j) {
        if (!e.is_number_integer()) return std::nullopt;
        ut.push_back(static_cast<std::uint8_t>(e.get<std::int64_t>()));
    }
    return ut;
}

std::optional<db::Blob> lesBytes(const db::Rad& rad, std::string_view kolonne) {
    const db::Verdi& v = rad.verdi(kolonne);
    if (auto* b = std::get_if<db::Blob>(&v)) return *b;
    if (auto* t = std::get_if<std::string>(&v)) return bytesFraJsonTekst(*t);
    return std::nullopt;
}

std::vector<std::string> lesSeksjoner(const db::Rad& rad, std::string_view kolonne) {
    const db::Verdi& v = rad.verdi(kolonne);
    const auto* t = std::get_if<std::string>(&v);
    if (!t || grunn::trimmet(*t).empty()) return standardSeksjoner();
    auto j = nlohmann::json::parse(*t, nullptr, false);
    if (!j.is_array()) return standardSeksjoner();
    std::vector<std::string> ut;
    for (const auto& e : j)
        if (e.is_string()) ut.push_back(e.get<std::string>());
    return ut;
}

std::string seksjonerTekst(const std::vector<std::string>& seksjoner) { return nlohmann::json(seksjoner).dump(); }

}  // namespace brakvo::data
