#pragma once
// Reads a command's named arguments, and refuses a value of the wrong kind with a message that
// names the argument and the command, before the command's body does anything.
//
// Empty and missing, the same for every command: a missing argument, a null one and (for the
// integer, decimal and date readers) an empty text all mean "no value", which a required reader
// refuses and an optional reader gives as none; to the text readers an empty text is a text.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/poster/Felter.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"

namespace brakvo::commands {

using Json = nlohmann::json;

class Argumenter {
public:
    // Refuses arguments that are not an object (null counts as no arguments).
    Argumenter(const Json& args, std::string_view kommando);

    std::string tekst(const char* navn) const;
    std::optional<std::string> valgfriTekst(const char* navn) const;
    // Refused when the value is no integer or lies outside T.
    template <class T = std::int64_t>
    T heltall(const char* navn) const {
        return innenfor<T>(navn, lesHeltall(navn, true).value());
    }
    template <class T = std::int64_t>
    std::optional<T> valgfrittHeltall(const char* navn) const {
        auto v = lesHeltall(navn, false);
        return v ? std::optional<T>(innenfor<T>(navn, *v)) : std::nullopt;
    }
    // Canonical text or a JSON number.
    grunn::Desimal desimal(const char* navn) const;
    std::optional<grunn::Desimal> valgfriDesimal(const char* navn) const;
    bool flagg(const char* navn) const;
    std::optional<bool> valgfrittFlagg(const char* navn) const;
    // "YYYY-MM-DD"; a text that is no date is refused with the date's own message.
    grunn::Dato dato(const char* navn) const;
    std::optional<grunn::Dato> valgfriDato(const char* navn) const;
    // A record from its field list (data/poster).
    template <data::Post R>
    R post(const char* navn) const {
        return data::fraJson<R>(objekt(navn));
    }
    const Json& objekt(const char* navn) const;
    const Json& liste(const char* navn) const;
    // A list whose every element is a text.
    std::vector<std::string> tekster(const char* navn) const;
    std::optional<std::vector<std::string>> valgfrieTekster(const char* navn) const;
    // A list of whole-number ids.
    std::vector<std::int64_t> idListe(const char* navn) const;
    // An object inside the arguments (a line of a list, say), read by the same rules.
    Argumenter under(const Json& objekt) const { return Argumenter(objekt, kommando_); }
    bool har(const char* navn) const { return finn(navn) != nullptr; }
    const Json& raa() const { return args_; }

    [[noreturn]] void feilType(const char* navn, const char* ventet) const;

private:
    const Json* finn(const char* navn) const;      // nullptr when missing or null
    const Json* finnTall(const char* navn) const;  // … or an empty text
    std::optional<std::int64_t> lesHeltall(const char* navn, bool paakrevd) const;
    template <class T>
    T innenfor(const char* navn, std::int64_t v) const {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) feilType(navn, "heltall");
        return static_cast<T>(v);
    }

    const Json& args_;
    std::string kommando_;
};

}  // namespace brakvo::commands
