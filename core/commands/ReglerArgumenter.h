#pragma once
// Argument readers shared by the rules, tax and balance commands: decimals (as text, or a plain
// JSON number), years, counts and ISO dates, each refused with a message naming the argument.
#include <limits>
#include <optional>

#include "commands/Kommandoregister.h"
#include "data/Database.h"
#include "data/JsonVerdier.h"
#include "data/KontoDb.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"

namespace brakvo::kommandoer {

inline Desimal desimalArg(const Argumenter& a, const char* navn) {
    auto it = a.raa().find(navn);
    if (it == a.raa().end()) a.feilType(navn, "desimaltall");
    return data::desimalFraJson(*it, navn);
}

// Absent or null → none.
inline std::optional<Desimal> valgfriDesimalArg(const Argumenter& a, const char* navn) {
    auto it = a.raa().find(navn);
    if (it == a.raa().end() || it->is_null()) return std::nullopt;
    return data::desimalFraJson(*it, navn);
}

inline int heltallArg(const Argumenter& a, const char* navn) {
    const std::int64_t v = a.heltall(navn);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) a.feilType(navn, "heltall");
    return static_cast<int>(v);
}

// The account whose id the argument names, inactive ones too.
inline data::Konto kontoArg(const Argumenter& a, const char* navn) {
    const std::int64_t id = a.heltall(navn);
    auto konto = data::KontoDb(data::getDb()).medId(id);
    if (!konto) throw BrakvoFeil("Fant ikke kontoen.", "ikke_funnet", {{"kontoId", id}});
    return *konto;
}

inline Dato datoArg(const Argumenter& a, const char* navn) { return Dato::fraTekst(a.tekst(navn)); }

}  // namespace brakvo::kommandoer
