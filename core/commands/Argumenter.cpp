/*
 * Looks up named values in one JSON object and returns them typed, or throws. Lookups pass through
 * finn, which treats null as missing, or finnTall, which treats an empty text so too; the required
 * scalar readers call the optional lookup and add the refusal. Reading changes no state, so the
 * order of calls is free.
 */
#include "commands/Argumenter.h"

#include "data/poster/JsonVerdier.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {
namespace {
// Outlives each reader: args_ is a reference and would dangle if null arguments were replaced by a
// temporary.
const Json kIngenArgumenter = Json::object();
}

// Both branches are const lvalues, so args_ refers to the caller's object without a copy; the
// caller must keep it alive as long as the reader.
Argumenter::Argumenter(const Json& args, std::string_view kommando)
    : args_(args.is_null() ? kIngenArgumenter : args), kommando_(kommando) {
    if (!args_.is_object())
        throw grunn::BrakvoFeil("Argumentene til " + kommando_ + " må være et objekt.", "ugyldig_argument");
}

const Json* Argumenter::finn(const char* navn) const {
    auto it = args_.find(navn);
    return it == args_.end() || it->is_null() ? nullptr : &*it;
}

const Json* Argumenter::finnTall(const char* navn) const {
    const Json* v = finn(navn);
    return v && v->is_string() && v->get_ref<const std::string&>().empty() ? nullptr : v;
}

void Argumenter::feilType(const char* navn, const char* ventet) const {
    throw grunn::BrakvoFeil(
        "Ugyldig argument \"" + std::string(navn) + "\" til " + kommando_ + ": ventet " + ventet + ".",
        "ugyldig_argument", {{"argument", navn}, {"kommando", kommando_}});
}

std::string Argumenter::tekst(const char* navn) const {
    if (auto v = valgfriTekst(navn)) return *v;
    // feilType never returns, so no path runs off the end without a value.
    feilType(navn, "tekst");
}

std::optional<std::string> Argumenter::valgfriTekst(const char* navn) const {
    const Json* v = finn(navn);
    if (!v) return std::nullopt;
    if (!v->is_string()) feilType(navn, "tekst");
    return v->get<std::string>();
}

std::optional<std::int64_t> Argumenter::lesHeltall(const char* navn, bool paakrevd) const {
    const Json* v = finnTall(navn);
    if (!v && !paakrevd) return std::nullopt;
    // An empty v here means a required value, as the optional case has left above. A number
    // written 3.0 is a float to the JSON library and is refused too.
    if (!v || !v->is_number_integer()) feilType(navn, "heltall");
    // The library can hold integers above the signed range: 9223372036854775808 is one past the
    // maximum, and the conversion below would make it negative.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        feilType(navn, "heltall");
    return v->get<std::int64_t>();
}

grunn::Desimal Argumenter::desimal(const char* navn) const {
    if (auto d = valgfriDesimal(navn)) return *d;
    feilType(navn, "desimaltall");
}

std::optional<grunn::Desimal> Argumenter::valgfriDesimal(const char* navn) const {
    const Json* v = finnTall(navn);
    if (!v) return std::nullopt;
    return data::desimalFraJson(*v, navn);
}

bool Argumenter::flagg(const char* navn) const {
    if (auto v = valgfrittFlagg(navn)) return *v;
    feilType(navn, "sann/usann");
}

std::optional<bool> Argumenter::valgfrittFlagg(const char* navn) const {
    const Json* v = finn(navn);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) feilType(navn, "sann/usann");
    return v->get<bool>();
}

grunn::Dato Argumenter::dato(const char* navn) const {
    if (auto d = valgfriDato(navn)) return *d;
    feilType(navn, "dato");
}

std::optional<grunn::Dato> Argumenter::valgfriDato(const char* navn) const {
    const Json* v = finnTall(navn);
    if (!v) return std::nullopt;
    // Checked first because get_ref on another type throws the library's own error, which names
    // neither argument nor command.
    if (!v->is_string()) feilType(navn, "dato");
    return grunn::Dato::fraTekst(v->get_ref<const std::string&>());
}

const Json& Argumenter::objekt(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || !v->is_object()) feilType(navn, "objekt");
    return *v;
}

const Json& Argumenter::liste(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || !v->is_array()) feilType(navn, "liste");
    return *v;
}

std::vector<std::string> Argumenter::tekster(const char* navn) const {
    std::vector<std::string> ut;
    // One element of the wrong kind refuses the whole list; an empty list gives an empty vector.
    for (const Json& element : liste(navn)) {
        if (!element.is_string()) feilType(navn, "liste med tekster");
        ut.push_back(element.get<std::string>());
    }
    return ut;
}

std::vector<std::int64_t> Argumenter::idListe(const char* navn) const {
    std::vector<std::int64_t> ut;
    for (const auto& e : liste(navn)) {
        if (!e.is_number_integer()) feilType(navn, "liste med id-er");
        ut.push_back(e.get<std::int64_t>());
    }
    return ut;
}

// Missing or null gives none, while an empty list gives an empty vector, so a caller can tell the
// two apart.
std::optional<std::vector<std::string>> Argumenter::valgfrieTekster(const char* navn) const {
    if (!finn(navn)) return std::nullopt;
    return tekster(navn);
}

}  // namespace brakvo::commands
