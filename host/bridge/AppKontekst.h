#pragma once
// The application context: the built-in configuration (identity, window), the permission list and
// the embedded assets. Built once at start-up on a thread of its own.
#include <functional>
#include <string>
#include <vector>

#include "assets/Ressurstabell.h"
#include "bridge/Tillatelser.h"

namespace brakvo::host {

struct Vinduskonfig {
    std::string label;
    std::string tittel;
    int bredde = 0;
    int hoyde = 0;
    int minBredde = 0;
    int minHoyde = 0;
    std::string url;  // entry page inside the app's origin
};

// Self-update: one manifest address, the key that verifies every package, and the program the
// verified package is handed to (its path appended as the last argument).
struct Oppdateringskonfig {
    std::string endepunkt;
    std::string offentligNokkel;
    std::vector<std::string> installator;
};

struct AppKontekst {
    std::string produktnavn;
    std::string identifikator;
    std::string versjon;
    Vinduskonfig vindu;
    Oppdateringskonfig oppdatering;
    Tillatelser tillatelser;
    const Ressurstabell* ressurser = nullptr;
};

// From the configuration compiled into the executable; throws when any part of it is malformed.
AppKontekst byggAppKontekst();
AppKontekst byggAppKontekst(std::string_view appJson, std::string_view tillatelserJson, const Ressurstabell& ressurser);

inline constexpr std::size_t kKontekstStabel = 8 * 1024 * 1024;

// Runs the builder on a new thread with an 8 MiB stack and waits for it. A thread that cannot be
// made, or a builder that fails, ends the process with status 101 before any window exists.
AppKontekst byggKontekstEllerAvslutt(const std::function<AppKontekst()>& bygger);

}  // namespace brakvo::host
