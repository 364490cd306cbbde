#pragma once
// The value conventions of stored rows: decimals kept as canonical text (NULL reads as 0),
// flags as 0/1, byte arrays as BLOBs (older files hold the JSON text of a byte array, which
// still reads), and the settings row's list of visible sections.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Db.h"
#include "grunn/Desimal.h"

namespace brakvo::data {

// The five sections of the freelancer preset: the stored default of `synlige_seksjoner`.
const std::vector<std::string>& standardSeksjoner();

// Text, integer or REAL (through its shortest round-trip text); NULL or absent → 0.
// A value the decimal type cannot read throws DesimalFeil naming where it is stored.
grunn::Desimal lesDesimal(const db::Rad& rad, std::string_view kolonne);
// `Ugyldig tall: "12,50" i konto.inngaaende_saldo (id 7).`: a stored decimal that another program
// wrote in a form we cannot read, named so the owner can find and mend it.
std::string ugyldigLagretTall(std::string_view tekst, const db::Kilde& kilde);
// `Ugyldig dato: "ikke-dato" i bilag.dato (id 4).` for a stored date text that is neither blank
// nor a date; nullopt for a blank or a real date.
std::optional<std::string> ugyldigLagretDato(const db::Rad& rad, std::string_view kolonne);
// A record read from a row with such values carries them all in one text; `leggTilSkade` adds one
// (or another record's) to it, and `avvisSkadet` refuses to act on it:
// `Kan ikke bokføre: Ugyldig tall: "x" i fakturalinje.antall (id 3). Rett verdien eller forkast utkastet.`
void leggTilSkade(std::optional<std::string>& skade, const std::optional<std::string>& mer);
void avvisSkadet(const std::optional<std::string>& skade, std::string_view handling = "Kan ikke bokføre");
std::optional<grunn::Desimal> lesValgfriDesimal(const db::Rad& rad, std::string_view kolonne);
// Bytes in every form older writers stored them: a BLOB, the JSON text of an array of byte
// values or of an index-keyed object ({"0":37,…}), or base64 text; nullopt otherwise.
std::optional<db::Blob> lesBytes(const db::Rad& rad, std::string_view kolonne);
std::optional<db::Blob> bytesFraJsonTekst(std::string_view tekst);
// A non-blank JSON array → its text elements in order; anything else → the standard sections.
std::vector<std::string> lesSeksjoner(const db::Rad& rad, std::string_view kolonne);

inline db::Verdi desimalVerdi(const grunn::Desimal& d) { return d.tekst(); }
inline db::Verdi valgfriDesimalVerdi(const std::optional<grunn::Desimal>& d) {
    return d ? db::Verdi(d->tekst()) : db::nullverdi();
}
inline db::Verdi bytesVerdi(const std::optional<db::Blob>& b) { return b ? db::Verdi(*b) : db::nullverdi(); }
std::string seksjonerTekst(const std::vector<std::string>& seksjoner);

}  // namespace brakvo::data
