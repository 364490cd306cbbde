/*
 * Runs one command and turns its outcome into an Utfall of JSON text. utfor times kjorKommando,
 * which looks in the host's own table first, then at the "plugin:" prefix, and hands whatever is
 * left to the core's register. Own and plugin commands run inside fang, which turns their
 * std::exceptions into error replies, while a core reply brings its own ok flag.
 */
#include "bridge/Kommandoruter.h"

#include "EgneKommandoer.h"
#include "Minnetilbakegivelse.h"
#include "grunn/Feilsvar.h"

namespace brakvo::host {

namespace {

template <class J>
std::string tekst(const J& verdi) {
    // Path bytes that are not UTF-8 become U+FFFD instead of failing the reply.
    return verdi.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class F>
Utfall fang(F kropp) {
    try {
        return {true, tekst(kropp())};
    } catch (const std::exception& e) {
        return {false, tekst(grunn::feilsvar(e))};
    }
}

}  // namespace

Kommandoruter::Kommandoruter(const Tillatelser& tillatelser, const Plattformtjenester& tjenester, std::string vindu,
                             const commands::Register& kjernekommandoer, app::Kontekst& kontekst)
    : tillatelser_(tillatelser),
      tjenester_(tjenester),
      vindu_(std::move(vindu)),
      kjernekommandoer_(kjernekommandoer),
      kontekst_(kontekst) {}

Utfall Kommandoruter::utfor(std::string_view kommando, const nlohmann::json& args) {
    const auto start = std::chrono::steady_clock::now();
    Utfall utfall = kjorKommando(kommando, args);
    giTilbakeLedigMinne(std::chrono::steady_clock::now() - start);
    return utfall;
}

Utfall Kommandoruter::kjorKommando(std::string_view kommando, const nlohmann::json& args) {
    if (const EgenKommando* egen = finnEgenKommando(kommando)) {
        // kjor holds args by reference even on another thread; that works because get() below
        // blocks until the task has run.
        auto kjor = [this, egen, &args] { return fang([&] { return egen->kropp(kontekst_, args); }); };
        if (!egen->somOppgave) return kjor();
        return (egen->utekall ? utekall_ : oppgaver_).send(kjor).get();
    }
    if (kommando.rfind("plugin:", 0) == 0) return plattform(kommando, args);
    auto svar = commands::utfor(kjernekommandoer_, kontekst_, kommando, args);
    return {svar.ok, tekst(svar.verdi)};
}

Utfall Kommandoruter::plattform(std::string_view kommando, const nlohmann::json& args) {
    return fang([&] {
        // The check comes before the lookup, so a command outside the list gets the same refusal
        // whether or not a service has it.
        tillatelser_.sjekk(kommando, vindu_);
        const Tjenestekommando* k = tjenester_.finn(kommando);
        // k is dereferenced on the next line, so this call must not return.
        if (!k) ikkeTilgjengelig(kommando);
        return (*k)(args.is_null() ? nlohmann::json::object() : args);
    });
}

}  // namespace brakvo::host
