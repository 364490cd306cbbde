#pragma once
// The platform services the page reaches as "plugin:<service>|<command>": one table of the
// commands built so far. A command granted by the permission list but not in this table is
// refused with a clear message.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brakvo::host {

using Json = nlohmann::json;
using Tjenestekommando = std::function<Json(const Json& args)>;

class Plattformtjenester {
public:
    // kommando: the full name, "plugin:path|join"; svarform: the reply's shape, in the grammar the
    // core's commands declare theirs in (the build's command manifest reads it from here).
    void leggTil(std::string kommando, std::string_view svarform, Tjenestekommando k);
    const Tjenestekommando* finn(std::string_view kommando) const;

private:
    std::map<std::string, Tjenestekommando, std::less<>> kommandoer_;
};

}  // namespace brakvo::host
