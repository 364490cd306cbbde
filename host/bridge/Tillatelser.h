#pragma once
// The window's permission list: which platform-service commands ("plugin:<service>|<command>") the
// window may call, and the scopes that narrow them. Fixed at build time (config/tillatelser.json).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakvo::host {

class Tillatelser {
public:
    // Throws std::runtime_error when the list is malformed.
    static Tillatelser fraJson(const nlohmann::json& liste);

    bool tillater(std::string_view kommando, std::string_view vindu) const;
    // Refuses with "Command <kommando> not allowed by ACL" (kode "ikke_tillatt").
    void sjekk(std::string_view kommando, std::string_view vindu) const;

    // The scope entries under a key such as "fs" or "opener|open_url"; empty when none.
    const std::vector<std::string>& omfang(std::string_view noekkel) const;

private:
    std::set<std::string, std::less<>> vinduer_;
    std::set<std::string, std::less<>> kommandoer_;  // "plugin:<service>|<command>"
    std::map<std::string, std::vector<std::string>, std::less<>> omfang_;
};

// A scope pattern where "*" stands for any run of characters ("https://*").
bool monsterPasser(std::string_view monster, std::string_view tekst);
bool noenPasser(const std::vector<std::string>& monstre, std::string_view tekst);

}  // namespace brakvo::host
