#pragma once
// Shared pieces of the repository commands: records and decimals read from the arguments, and
// maps keyed by id written as JSON objects (the keys as text).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "commands/Kommandoregister.h"
#include "data/JsonVerdier.h"
#include "data/poster/Felter.h"

namespace brakvo::kommandoer {

// Registers a command whose body reads its arguments through Argumenter (which names the
// command in its refusals).
inline void registrer(std::string navn, std::function<Json(const Argumenter&)> kropp) {
    Register::felles().leggTil(navn, [navn, kropp = std::move(kropp)](const Json& args) {
        Argumenter a(args, navn);
        return kropp(a);
    });
}

template <data::Post R>
R post(const Argumenter& a, const char* navn) {
    return data::fraJson<R>(a.objekt(navn));
}

inline Desimal desimal(const Argumenter& a, const char* navn) {
    auto it = a.raa().find(navn);
    if (it == a.raa().end() || it->is_null()) a.feilType(navn, "desimaltall");
    return data::desimalFraJson(*it, navn);
}

template <class T>
Json somValgfri(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

template <class T>
Json perId(const std::map<std::int64_t, T>& kart) {
    Json ut = Json::object();
    for (const auto& [id, v] : kart) ut[std::to_string(id)] = v;
    return ut;
}

}  // namespace brakvo::kommandoer
