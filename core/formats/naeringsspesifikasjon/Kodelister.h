#pragma once
// What the tax authority's code lists and schemas of an income year allow in the
// næringsspesifikasjon: the namespace of the year's schema version, the rule types of the annual
// accounts, and where each account of the standard chart is reported — the list (the schema's
// element) and the code of `resultatOgBalanseregnskapstype` it is written with.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brakvo::naeringsspesifikasjon {

// The lists of the code list file that the file's entries are written under; the names are the
// sub-lists' technical names.
enum class Liste {
    Salgsinntekt,
    AnnenDriftsinntekt,
    Varekostnad,
    Loennskostnad,
    AnnenDriftskostnad,
    Finansinntekt,
    Finanskostnad,
    Anleggsmiddel,
    Omloepsmiddel,
    Egenkapital,
    LangsiktigGjeld,
    KortsiktigGjeld,
};

std::string_view listenavn(Liste liste);  // "salgsinntekt", "balanseverdiForAnleggsmiddel", …
// Income and the debts-and-equity side count credit − debit; costs and assets debit − credit.
bool kreditPositiv(Liste liste);

struct Plassering {
    Liste liste;
    std::string_view kode;
};

// The row of the written table that holds the account number, if any (1000–8199 are covered).
std::optional<Plassering> plasseringFor(int kontonummer);

// One row of the table: accounts fra..til (both included) are reported under `kode` of `liste`.
struct Kontoomraade {
    int fra;
    int til;
    Liste liste;
    std::string_view kode;
};
std::span<const Kontoomraade> KONTOOMRAADER();

// "urn:…:naeringsspesifikasjon:ekstern:v6" for 2025, ":v7" for 2026; none for other years.
std::optional<std::string> navneromForAar(int inntektsaar);
// "naeringsspesifikasjon v6" — the version's name for the screens; empty for other years.
std::string versjonForAar(int inntektsaar);
// The income years a file can be made for, as the owner reads them: "2025 (v6) og 2026 (v7)".
std::string stottedeInntektsaar();
// The owner's message for a year without a schema version here.
std::string ustottetInntektsaar(int inntektsaar);

// The codes of the year's list regeltypeForAarsregnskap (the same for 2025 and 2026).
std::span<const std::string_view> REGELTYPER_FOR_AARSREGNSKAP();
bool erRegeltypeForAarsregnskap(std::string_view kode);

}  // namespace brakvo::naeringsspesifikasjon
