#include "bridge/Kommandoruter.h"

#include "EgneKommandoer.h"
#include "commands/Kommandoregister.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::host {

namespace {

template <class J>
std::string tekst(const J& verdi) {
    // Path bytes that are not UTF-8 become U+FFFD instead of failing the reply.
    return verdi.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json feilobjekt(const std::string& melding, const std::optional<std::string>& kode,
                          const nlohmann::json& felt) {
    nlohmann::json f = felt.is_object() ? felt : nlohmann::json::object();
    f["feil"] = melding;
    f["kode"] = kode ? nlohmann::json(*kode) : nlohmann::json(nullptr);
    return f;
}

template <class F>
Utfall fang(F kropp) {
    try {
        return {true, tekst(kropp())};
    } catch (const BrakvoFeil& e) {
        return {false, tekst(feilobjekt(e.what(), e.kode(), e.felt()))};
    } catch (const std::exception& e) {
        return {false, tekst(feilobjekt(e.what(), std::nullopt, nullptr))};
    }
}

}  // namespace

Kommandoruter::Kommandoruter(const Tillatelser& tillatelser, const Plattformtjenester& tjenester, std::string vindu)
    : tillatelser_(tillatelser), tjenester_(tjenester), vindu_(std::move(vindu)) {}

Utfall Kommandoruter::utfor(std::string_view kommando, const nlohmann::json& args) {
    if (const EgenKommando* egen = finnEgenKommando(kommando)) {
        auto kjor = [egen, &args] { return fang([&] { return egen->kropp(args); }); };
        if (!egen->somOppgave) return kjor();
        return oppgaver_.send(kjor).get();
    }
    if (kommando.rfind("plugin:", 0) == 0) return plattform(kommando, args);
    auto svar = kommandoer::utfor(kommando, args);
    return {svar.ok, tekst(svar.verdi)};
}

Utfall Kommandoruter::plattform(std::string_view kommando, const nlohmann::json& args) {
    return fang([&] {
        tillatelser_.sjekk(kommando, vindu_);
        const Tjenestekommando* k = tjenester_.finn(kommando);
        if (!k) ikkeTilgjengelig(kommando);
        return (*k)(args.is_null() ? nlohmann::json::object() : args);
    });
}

}  // namespace brakvo::host
