/*
 * Builds the permission list from JSON and answers two kinds of question from it. tillater and
 * sjekk match window and full command name exactly, while omfang returns the patterns that callers
 * test with noenPasser. Nothing changes the sets after fraJson.
 */
#include "bridge/Tillatelser.h"

#include <stdexcept>

#include "grunn/BrakvoFeil.h"

namespace brakvo::host {

Tillatelser Tillatelser::fraJson(const nlohmann::json& liste) {
    Tillatelser t;
    for (const auto& v : liste.at("vinduer")) t.vinduer_.insert(v.get<std::string>());
    // A service "x" listing "y" is stored as "plugin:x|y", the form in which commands arrive. at()
    // throws when the key is absent, whereas "omfang" below may be left out.
    for (const auto& [tjeneste, kommandoer] : liste.at("kommandoer").items())
        for (const auto& k : kommandoer) t.kommandoer_.insert("plugin:" + tjeneste + "|" + k.get<std::string>());
    if (liste.contains("omfang"))
        for (const auto& [noekkel, monstre] : liste.at("omfang").items())
            t.omfang_[noekkel] = monstre.get<std::vector<std::string>>();
    if (t.vinduer_.empty()) throw std::runtime_error("tillatelseslisten gir ingen vinduer");
    return t;
}

bool Tillatelser::tillater(std::string_view kommando, std::string_view vindu) const {
    return vinduer_.count(vindu) > 0 && kommandoer_.count(kommando) > 0;
}

void Tillatelser::sjekk(std::string_view kommando, std::string_view vindu) const {
    if (!tillater(kommando, vindu))
        throw grunn::BrakvoFeil("Command " + std::string(kommando) + " not allowed by ACL", "ikke_tillatt");
}

const std::vector<std::string>& Tillatelser::omfang(std::string_view noekkel) const {
    // Static, so the returned reference stays valid when the key is unknown.
    static const std::vector<std::string> ingen;
    auto it = omfang_.find(noekkel);
    return it == omfang_.end() ? ingen : it->second;
}

bool monsterPasser(std::string_view m, std::string_view t) {
    // Greedy match with backtracking to the last "*": linear enough for short scope patterns.
    std::size_t mi = 0, ti = 0, stjerne = std::string_view::npos, merke = 0;
    while (ti < t.size()) {
        // Tested before the literal match, so "*" in the pattern is a wildcard even where the text
        // has a "*" too.
        if (mi < m.size() && m[mi] == '*') {
            stjerne = mi++;
            merke = ti;
        } else if (mi < m.size() && m[mi] == t[ti]) {
            ++mi;
            ++ti;
        } else if (stjerne != std::string_view::npos) {
            // The last "*" takes one character more and matching resumes after it: "a*c" against
            // "abcc" lets it grow from "" to "b" to "bc", and then the final c fits.
            mi = stjerne + 1;
            ti = ++merke;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == '*') ++mi;
    return mi == m.size();
}

bool noenPasser(const std::vector<std::string>& monstre, std::string_view tekst) {
    for (const auto& m : monstre)
        if (monsterPasser(m, tekst)) return true;
    // An empty list matches nothing, so a missing scope refuses.
    return false;
}

}  // namespace brakvo::host
