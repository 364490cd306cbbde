/*
 * Compares a JSON reply with a declared shape by walking both trees together. Lists, maps, objects
 * and alternatives recurse, and the leaves go to a test for simple kinds. Departures are collected
 * in one vector instead of stopping at the first, each with its path from "$". The shapes come
 * from the command manifest, which is read once and kept for the rest of the run.
 */
#include "support/Svarformsjekk.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

#include "grunn/Desimal.h"

namespace brakvo::test {
namespace {

using nlohmann::json;

std::string navnAv(const json& v) {
    // Integers are tested before numbers because is_number() is true for both.
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "flagg";
    if (v.is_number_integer()) return "heltall";
    if (v.is_number()) return "tall";
    if (v.is_string()) return "tekst «" + v.get<std::string>() + "»";
    if (v.is_array()) return "liste";
    return "objekt";
}

bool passerEnkel(const std::string& art, const json& v) {
    if (art == "json") return true;
    if (art == "ingen") return v.is_null();
    if (art == "flagg") return v.is_boolean();
    if (art == "heltall") return v.is_number_integer();
    if (art == "tall") return v.is_number();
    if (art == "tekst") return v.is_string();
    if (art == "dato") {
        // regex_match must cover the whole string, so a date followed by a time is refused.
        static const std::regex iso(R"(\d{4}-\d{2}-\d{2})");
        return v.is_string() && std::regex_match(v.get<std::string>(), iso);
    }
    if (art == "desimal") {
        // Decimals cross as canonical text, never as JSON numbers.
        if (!v.is_string()) return false;
        // The text must parse and also come back unchanged when written out, so a second spelling
        // of the same value fails.
        const auto d = grunn::Desimal::prov(v.get<std::string>());
        return d && d->tekst() == v.get<std::string>();
    }
    // An unknown kind is an error in the manifest, not in the reply, so it throws and adds no
    // departure.
    throw std::logic_error("ukjent art i svarformen: " + art);
}

// Appends to `avvik` and never clears it; a caller can therefore tell a fit only from a list that
// was empty beforehand.
void sjekk(const json& form, const json& v, const std::string& sted, std::vector<std::string>& avvik) {
    const auto art = form.at("art").get<std::string>();
    const auto feil = [&](const std::string& hva) { avvik.push_back(sted + ": " + hva); };
    if (art == "valgfri") {
        if (!v.is_null()) sjekk(form.at("av"), v, sted, avvik);
    } else if (art == "enAv") {
        for (const auto& f : form.at("former")) {
            // Each alternative gets its own list, so the departures of a form that did not fit are
            // dropped. The first fit ends the search, and if none fits a single line is reported
            // for the whole value.
            std::vector<std::string> her;
            sjekk(f, v, sted, her);
            if (her.empty()) return;
        }
        feil("passer ingen av formene, er " + navnAv(v));
    } else if (art == "liste") {
        if (!v.is_array()) return feil("venter liste, er " + navnAv(v));
        for (std::size_t i = 0; i < v.size(); ++i)
            sjekk(form.at("av"), v[i], sted + "[" + std::to_string(i) + "]", avvik);
    } else if (art == "kart") {
        if (!v.is_object()) return feil("venter objekt, er " + navnAv(v));
        for (const auto& [k, verdi] : v.items()) sjekk(form.at("av"), verdi, sted + "[\"" + k + "\"]", avvik);
    } else if (art == "objekt") {
        if (!v.is_object()) return feil("venter objekt, er " + navnAv(v));
        const auto& felter = form.at("felter");
        std::set<std::string> valgfrie;
        // operator[] on a const json requires the key to exist, hence the contains() check first.
        if (form.contains("valgfrie")) valgfrie = form["valgfrie"].get<std::set<std::string>>();
        // The two loops cover both directions. With fields a and b declared and a reply holding a
        // and c, the first reports b as missing and the second reports c as unknown. A key in
        // `valgfrie` may be absent, but when present its value is still checked, null included.
        for (const auto& [k, f] : felter.items()) {
            if (v.contains(k))
                sjekk(f, v[k], sted + "." + k, avvik);
            else if (!valgfrie.count(k))
                feil("mangler «" + k + "»");
        }
        for (const auto& [k, _] : v.items())
            if (!felter.contains(k)) feil("har «" + k + "», som formen ikke nevner");
    } else if (!passerEnkel(art, v)) {
        feil("venter " + art + ", er " + navnAv(v));
    }
}

const json& svarformFor(const std::string& kommando);

}  // namespace

std::vector<std::string> svaravvik(const json& form, const json& verdi) {
    std::vector<std::string> avvik;
    sjekk(form, verdi, "$", avvik);
    return avvik;
}

std::vector<std::string> svaravvikFor(const std::string& kommando, const json& verdi) {
    const json& form = svarformFor(kommando);
    // A null form stands for a command without a declared reply, so nothing is compared.
    return form.is_null() ? std::vector<std::string>{} : svaravvik(form, verdi);
}

namespace {

const json& svarformFor(const std::string& kommando) {
    // The lambda runs on the first call only. If it throws, the map stays uninitialised and the
    // next call tries again.
    static const std::map<std::string, json> former = [] {
        std::ifstream inn(BRAKVO_KOMMANDOMANIFEST);
        if (!inn) throw std::runtime_error("Fant ikke kommandomanifestet " BRAKVO_KOMMANDOMANIFEST);
        const json manifest = json::parse(inn);
        std::map<std::string, json> ut;
        for (const auto& k : manifest.at("kommandoer"))
            if (k.contains("svar")) ut.emplace(k.at("navn").get<std::string>(), k.at("svar").at("form"));
        return ut;
    }();
    // Static because the function returns a reference, which must outlive the call.
    static const json ingen;
    const auto it = former.find(kommando);
    return it == former.end() ? ingen : it->second;
}

}  // namespace

}  // namespace brakvo::test
