#pragma once
// The one table of core commands the bridge dispatches to: "<object>.<operation>" → body. The
// host builds it once at start-up with `byggRegister()`; each prefix adds its commands from its
// own file (commands/<prefix>Kommandoer.cpp), listed in Kommandotabell.cpp:
//
//   void kontoDb(Register& r) {
//       r.leggTil("kontoDb.finn", "Konto?", [](Okt& o, const Argumenter& a) { return
//       somValgfri(KontoDb(o.db()).finn(a.heltall("nummer"))); });
//   }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Kontekst.h"
#include "commands/Argumenter.h"
#include "db/Tilkoblingseier.h"

namespace brakvo::commands {

// One command's run: the context, and the database lease taken at the first use of db() and
// returned when the command ends, so the connection cannot be closed under it.
class Okt {
public:
    explicit Okt(app::Kontekst& kontekst) : kontekst_(kontekst) {}
    app::Kontekst& kontekst() const { return kontekst_; }
    db::Tilkobling& db();
    const grunn::Klokke& klokke() const { return kontekst_.klokke(); }

private:
    app::Kontekst& kontekst_;
    std::optional<db::Leie> leie_;
};

using Kropp = std::function<Json(Okt& okt, const Argumenter& a)>;

class Register {
public:
    // A name given twice is a fault of the program: refused with std::logic_error naming it.
    // `svarform` declares the reply's shape (grammar in scripts/svarform.mjs): the manifest
    // carries it to the page's types, and the command tests hold every reply to it.
    void leggTil(std::string navn, std::string_view svarform, Kropp kropp);
    // A shape named for use in other shapes (PascalCase, as records are); one name, one shape.
    void leggTilSvarform(std::string navn, std::string_view svarform);
    const Kropp* finn(std::string_view navn) const;
    std::optional<std::string_view> svarform(std::string_view navn) const;  // nullopt: no such command
    const std::map<std::string, std::string, std::less<>>& navngitteSvarformer() const { return former_; }
    std::vector<std::string> navn() const;

private:
    struct Kommando {
        Kropp kropp;
        std::string svarform;
    };
    std::map<std::string, Kommando, std::less<>> kommandoer_;
    std::map<std::string, std::string, std::less<>> former_;
};

// Every core command; throws std::logic_error when two files give the same name.
Register byggRegister();

// The reply envelope: a value, or an error as {feil, kode, …context}.
struct Svar {
    bool ok = true;
    Json verdi;  // the reply value, or the error object when !ok
};

// Runs a command by exact name. Unknown names, argument errors and every thrown error become
// an error envelope; nothing escapes.
Svar utfor(const Register& register_, app::Kontekst& kontekst, std::string_view navn, const Json& args);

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

}  // namespace brakvo::commands
