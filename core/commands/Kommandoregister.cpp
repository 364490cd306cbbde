/*
 * Holds the commands and named reply shapes, and runs a command by name. Registration fills two
 * maps, and a repeated name throws before its map is changed. A run looks up the body, gives it a
 * fresh Okt and an Argumenter, and wraps its result or exception in a Svar.
 */
#include "commands/Kommandoregister.h"

#include <stdexcept>

#include "db/Skrivesperre.h"
#include "grunn/Feilsvar.h"

namespace brakvo::commands {

db::Tilkobling& Okt::db() {
    // Later calls in the same command reuse this lease, and a command that never asks for the
    // database takes none.
    if (!leie_) leie_.emplace(kontekst_.database().leie());
    return **leie_;
}

void Register::leggTil(std::string navn, std::string_view svarform, Kropp kropp) {
    if (kommandoer_.count(navn)) throw std::logic_error("Kommandoen \"" + navn + "\" er registrert to ganger.");
    kommandoer_.emplace(std::move(navn), Kommando{std::move(kropp), std::string(svarform)});
}

void Register::leggTilSvarform(std::string navn, std::string_view svarform) {
    if (former_.count(navn)) throw std::logic_error("Svarformen \"" + navn + "\" er navngitt to ganger.");
    former_.emplace(std::move(navn), svarform);
}

const Kropp* Register::finn(std::string_view navn) const {
    auto it = kommandoer_.find(navn);
    return it == kommandoer_.end() ? nullptr : &it->second.kropp;
}

std::optional<std::string_view> Register::svarform(std::string_view navn) const {
    auto it = kommandoer_.find(navn);
    if (it == kommandoer_.end()) return std::nullopt;
    return it->second.svarform;
}

std::vector<std::string> Register::navn() const {
    std::vector<std::string> ut;
    for (const auto& [n, _] : kommandoer_) ut.push_back(n);
    return ut;
}

Svar utfor(const Register& register_, app::Kontekst& kontekst, std::string_view navn, const Json& args) {
    const Kropp* kropp = register_.finn(navn);
    if (!kropp) return {false, grunn::feilsvar("Ukjent kommando: " + std::string(navn), "ukjent_kommando")};
    try {
        // Declared inside the try, so stack unwinding destroys it, and any lease it holds, before
        // a handler builds the error reply.
        Okt okt(kontekst);
        const Argumenter a(args, navn);
        return {true, (*kropp)(okt, a)};
    } catch (const db::SkrivingSperret& e) {
        // Handlers are tried in order, so this one stands before the general one to pass on the
        // exception's own code.
        return {false, grunn::feilsvar(e.what(), e.feilkode())};
    } catch (const std::exception& e) {
        return {false, grunn::feilsvar(e)};
    }
}

}  // namespace brakvo::commands
