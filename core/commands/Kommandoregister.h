#pragma once
// The one table of core commands the bridge dispatches to: "<object>.<operation>" → handler.
// Each area registers its commands from its own file with a static `Registrering`.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakvo::kommandoer {

using Json = nlohmann::json;
using Handler = std::function<Json(const Json& args)>;

class Register {
public:
    static Register& felles();
    void leggTil(std::string navn, Handler h);
    const Handler* finn(std::string_view navn) const;
    std::vector<std::string> navn() const;

private:
    std::map<std::string, Handler, std::less<>> kommandoer_;
};

struct Registrering {
    Registrering(std::string navn, Handler h) { Register::felles().leggTil(std::move(navn), std::move(h)); }
};

// The reply envelope: a value, or an error as {feil, kode, …context}.
struct Svar {
    bool ok = true;
    Json verdi;  // the reply value, or the error object when !ok
};

// Runs a command by exact name. Unknown names, argument errors and every thrown error become
// an error envelope; nothing escapes.
Svar utfor(std::string_view navn, const Json& args);

// Reads named arguments and refuses, naming the argument and the command, a missing one or one
// of the wrong JSON type, before the command's body runs.
class Argumenter {
public:
    Argumenter(const Json& args, std::string_view kommando);

    std::string tekst(const char* navn) const;
    std::optional<std::string> valgfriTekst(const char* navn) const;  // absent or null → nullopt
    std::int64_t heltall(const char* navn) const;
    std::optional<std::int64_t> valgfrittHeltall(const char* navn) const;
    bool flagg(const char* navn) const;
    const Json& objekt(const char* navn) const;
    const Json& liste(const char* navn) const;
    const Json& raa() const { return args_; }

    [[noreturn]] void feilType(const char* navn, const char* ventet) const;

private:
    const Json* finn(const char* navn) const;
    const Json& args_;
    std::string kommando_;
};

}  // namespace brakvo::kommandoer
