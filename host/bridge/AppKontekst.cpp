/*
 * Builds the application context from the embedded JSON texts and runs that work on a thread with
 * a fixed stack size. An exception cannot cross from one thread to another, so kjorBygger stores
 * either the result or the error text in a Jobb, which the starting thread reads after the join. A
 * failure ends the process, so byggKontekstEllerAvslutt returns only with a finished context.
 */
#include "bridge/AppKontekst.h"

#include <pthread.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "config/InnebygdKonfig.h"
#include "grunn/JsonLesing.h"

namespace brakvo::host {

namespace {

// hva names the text in the message, so the start-up error tells the configuration from the
// permission list.
nlohmann::json lestKonfig(std::string_view tekst, const char* hva) {
    auto j = grunn::lesJson(tekst);
    if (!j) throw std::runtime_error(std::string("the built-in ") + hva + " is not readable JSON");
    return std::move(*j);
}

}  // namespace

AppKontekst byggAppKontekst(std::string_view appJson, std::string_view tillatelserJson,
                            const Ressurstabell& ressurser) {
    const auto app = lestKonfig(appJson, "configuration");
    // at throws on a missing key and get on a wrong type, so no field silently keeps its default.
    const auto& v = app.at("window");
    const auto& o = app.at("updater");
    // Comes before at(0) below, and also refuses a second endpoint that would otherwise be
    // ignored.
    if (o.at("endpoints").size() != 1) throw std::runtime_error("the updater takes exactly one endpoint");
    // The values are matched to the fields by position; swapping two strings would still compile.
    AppKontekst k{app.at("productName").get<std::string>(),
                  app.at("identifier").get<std::string>(),
                  app.at("version").get<std::string>(),
                  {v.at("label").get<std::string>(), v.at("title").get<std::string>(), v.at("width").get<int>(),
                   v.at("height").get<int>(), v.at("minWidth").get<int>(), v.at("minHeight").get<int>(),
                   v.at("url").get<std::string>()},
                  {o.at("endpoints").at(0).get<std::string>(), o.at("pubkey").get<std::string>(),
                   o.at("installer").get<std::vector<std::string>>()},
                  Tillatelser::fraJson(lestKonfig(tillatelserJson, "permission list")),
                  &ressurser};
    // hent falls back to this page for any path, so once it is found no lookup comes back empty.
    // The call also decompresses it, so a damaged entry page stops the start.
    if (!ressurser.hent("/index.html")) throw std::runtime_error("asset not found: /index.html");
    return k;
}

AppKontekst byggAppKontekst() { return byggAppKontekst(kAppJson, kTillatelserJson, Ressurstabell::innebygd()); }

namespace {

// Lives on the waiting function's stack and borrows the builder, which holds only because the
// thread is joined before that function returns.
struct Jobb {
    const std::function<AppKontekst()>* bygger;
    std::optional<AppKontekst> resultat;
    std::string feil;
};

void* kjorBygger(void* p) {
    auto* jobb = static_cast<Jobb*>(p);
    try {
        jobb->resultat = (*jobb->bygger)();
    } catch (const std::exception& e) {
        jobb->feil = e.what();
    } catch (...) {
        jobb->feil = "ukjent feil";
    }
    return nullptr;
}

// _Exit runs no destructors or exit handlers, so endl must flush the line first.
[[noreturn]] void avslutt(const std::string& linje) {
    std::cerr << linje << std::endl;
    std::_Exit(101);
}

}  // namespace

AppKontekst byggKontekstEllerAvslutt(const std::function<AppKontekst()>& bygger) {
    Jobb jobb{&bygger, std::nullopt, {}};
    pthread_attr_t attr;
    pthread_t traad;
    // The chain stops at the first failure, so no thread is started with a stack size that was
    // refused.
    bool startet = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kKontekstStabel) == 0 &&
                   pthread_create(&traad, &attr, kjorBygger, &jobb) == 0;
    pthread_attr_destroy(&attr);
    if (!startet) avslutt("unable to create thread with 8MiB stack");
    pthread_setname_np(traad, "kontekst");
    pthread_join(traad, nullptr);
    if (!jobb.resultat) avslutt("error: the generated application context failed during its creation: " + jobb.feil);
    return std::move(*jobb.resultat);
}

}  // namespace brakvo::host
