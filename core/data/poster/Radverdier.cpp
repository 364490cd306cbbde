/*
 * Turns the loosely typed values of a stored row into the types the records use, and words the
 * message when a value cannot be read. The readers fail in different ways: a bad decimal throws,
 * bad bytes give nullopt, and an unusable section list falls back to the standard one. A bad date
 * comes back as text, which `leggTilSkade` can gather with other damage until `avvisSkadet` throws
 * it all at once.
 */
#include "data/poster/Radverdier.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "data/poster/Bytekonvertering.h"

#include "grunn/BrakvoFeil.h"
#include "grunn/Cp1252.h"
#include "grunn/Dato.h"
#include "grunn/Tekst.h"
#include "grunn/JsonLesing.h"

namespace brakvo::data {

using grunn::Desimal;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& standardSeksjoner() {
    static const std::vector<std::string> s{"dashboard", "fakturering", "kunder", "rapporter", "innstillinger"};
    return s;
}

namespace {

// Bytes that are no plain UTF-8 text (a BLOB, a control character) are named by their length:
// the message crosses as JSON and as an exception's C string.
std::string ugyldigLagret(std::string_view art, std::string_view tekst, const db::Kilde& kilde) {
    // Tabs and line breaks count as control characters too: the text "a", tab, "b" is reported as
    // 3 byte binærdata, not quoted.
    const bool lesbar = grunn::erGyldigUtf8(tekst) &&
                        std::none_of(tekst.begin(), tekst.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    std::string ut = "Ugyldig " + std::string(art) + ": ";
    ut += lesbar ? "\"" + std::string(tekst) + "\"" : std::to_string(tekst.size()) + " byte binærdata";
    ut += " i ";
    // The table is empty when the column is computed or missing from the result; then only the
    // column name can be given.
    ut += kilde.tabell.empty() ? "kolonnen " + kilde.kolonne : kilde.tabell + "." + kilde.kolonne;
    // The id is known only when the query also selected the table's own `id` column as an integer.
    if (kilde.id) ut += " (id " + std::to_string(*kilde.id) + ")";
    return ut + ".";
}

}  // namespace

std::string ugyldigLagretTall(std::string_view tekst, const db::Kilde& kilde) {
    return ugyldigLagret("tall", tekst, kilde);
}

// NULL reads as empty text and so counts as blank. Trimming serves the blank test only; the date
// test and the message get the text as it is stored.
std::optional<std::string> ugyldigLagretDato(const db::Rad& rad, std::string_view kolonne) {
    const std::string tekst = rad.tekst(kolonne);
    if (grunn::trimmet(tekst).empty() || grunn::Dato::prov(tekst)) return std::nullopt;
    return ugyldigLagret("dato", tekst, rad.kilde(kolonne));
}

// Each message from `ugyldigLagret` ends in its own full stop, so a space is enough to join two of
// them into running sentences.
void leggTilSkade(std::optional<std::string>& skade, const std::optional<std::string>& mer) {
    if (!mer) return;
    skade = skade ? *skade + " " + *mer : *mer;
}

void avvisSkadet(const std::optional<std::string>& skade, std::string_view handling) {
    if (!skade) return;
    throw grunn::BrakvoFeil(std::string(handling) + ": " + *skade + " Rett verdien eller forkast utkastet.", "skadet");
}

// The storage class decides the route, and a BLOB is read as if its bytes were text. NULL or an
// absent column matches no branch and falls through to the default value at the end.
Desimal lesDesimal(const db::Rad& rad, std::string_view kolonne) {
    const db::Verdi& v = rad.verdi(kolonne);
    try {
        if (auto* t = std::get_if<std::string>(&v)) return Desimal::fraTekst(*t);
        if (auto* h = std::get_if<std::int64_t>(&v)) return Desimal(*h);
        if (auto* d = std::get_if<double>(&v)) return Desimal::fraDouble(*d);
        if (auto* b = std::get_if<db::Blob>(&v)) return Desimal::fraTekst(std::string(b->begin(), b->end()));
    } catch (const grunn::DesimalFeil&) {
        // The first error knows only the value, so it is replaced by one that also names table,
        // column and row. It stays a `DesimalFeil`, so callers catch the same type.
        throw grunn::DesimalFeil(ugyldigLagretTall(rad.tekst(kolonne), rad.kilde(kolonne)));
    }
    return Desimal();
}

// Tells NULL from a stored 0, which `lesDesimal` alone cannot do. An absent column counts as NULL.
std::optional<Desimal> lesValgfriDesimal(const db::Rad& rad, std::string_view kolonne) {
    if (rad.erNull(kolonne)) return std::nullopt;
    return lesDesimal(rad, kolonne);
}

// Text that does not parse becomes JSON null and is turned away by the same type test as a lone
// number or string.
std::optional<db::Blob> bytesFraJsonTekst(std::string_view tekst) {
    const auto j = grunn::lesJson(tekst).value_or(nullptr);
    // A byte array as a list, or as the object a serialised typed array becomes ({"0":37,"1":80,…}).
    if (!j.is_array() && !j.is_object()) return std::nullopt;
    // One byte per entry, so an object's keys must be indices below its entry count:
    // {"0":37,"2":80} has two entries, and index 2 is refused.
    db::Blob ut(j.size());
    std::size_t neste = 0;
    for (const auto& [noekkel, e] : j.items()) {
        std::size_t plass = neste++;
        // An object's keys are walked in text order, where "10" comes before "2", so the position
        // must come from the key and not from the counter. The end pointer test refuses keys with
        // a tail, such as "1x".
        if (j.is_object()) {
            const auto indeks = std::from_chars(noekkel.data(), noekkel.data() + noekkel.size(), plass);
            if (indeks.ec != std::errc{} || indeks.ptr != noekkel.data() + noekkel.size() || plass >= ut.size())
                return std::nullopt;
        }
        // Refuses the whole value instead of cutting it down to a byte: 256 and -1 are out of
        // range, and 37.0 is no integer.
        if (!e.is_number_integer() || e.get<std::int64_t>() < 0 || e.get<std::int64_t>() > 255) return std::nullopt;
        ut[plass] = static_cast<std::uint8_t>(e.get<std::int64_t>());
    }
    return ut;
}

// JSON is tried before base64, and a column holding a number or NULL gives nullopt.
std::optional<db::Blob> lesBytes(const db::Rad& rad, std::string_view kolonne) {
    const db::Verdi& v = rad.verdi(kolonne);
    if (auto* b = std::get_if<db::Blob>(&v)) return *b;
    if (auto* t = std::get_if<std::string>(&v)) {
        if (auto bytes = bytesFraJsonTekst(*t)) return bytes;
        if (erBase64Tekst(*t)) {
            try {
                return base64ToUint8(*t);
            } catch (const grunn::BrakvoFeil&) {
                return std::nullopt;  // base64 letters that are no base64 text
            }
        }
    }
    return std::nullopt;
}

// An empty array is a valid choice of no sections and stays empty; only blank, unparsable or
// non-array values give the standard list. Elements that are not text are skipped, so ["kunder",5]
// gives just "kunder".
std::vector<std::string> lesSeksjoner(const db::Rad& rad, std::string_view kolonne) {
    const db::Verdi& v = rad.verdi(kolonne);
    const auto* t = std::get_if<std::string>(&v);
    if (!t || grunn::trimmet(*t).empty()) return standardSeksjoner();
    const auto j = grunn::lesJson(*t).value_or(nullptr);
    if (!j.is_array()) return standardSeksjoner();
    std::vector<std::string> ut;
    for (const auto& e : j)
        if (e.is_string()) ut.push_back(e.get<std::string>());
    return ut;
}

// Writes the form `lesSeksjoner` reads back, with an empty list as "[]". The JSON library throws
// if a name is not valid UTF-8.
std::string seksjonerTekst(const std::vector<std::string>& seksjoner) { return nlohmann::json(seksjoner).dump(); }

}  // namespace brakvo::data
