#pragma once
// The bound on money that comes from outside the core: the page, a file, a service's reply or
// another program's row. Stored amounts are canonical decimal text; what comes in must be a plain
// decimal (no exponent form) of a size a sole proprietorship's books can hold.
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::grunn {

// 10^13 kr: far above any figure of the books, far below what 20 significant digits carry.
const Desimal& maksBeloep();

// True when |beloep| is below maksBeloep().
bool innenforBeloepsgrense(const Desimal& beloep);

// An optional sign, digits and at most one "." with digits after it, within the bound; nothing
// otherwise (exponent form, blanks, grouping, NaN, text).
std::optional<Desimal> provBeloep(std::string_view tekst);

// As provBeloep, but a refused text throws DesimalFeil naming the field:
// "Ugyldig beløp i <felt>: "<tekst>"." or, for a figure too large,
// "Beløpet i <felt> er utenfor gyldig område: "<tekst>".".
Desimal lesBeloep(std::string_view tekst, std::string_view felt);

// A value the books will not take (a figure another program stored, say), named with its field and
// value: throws BrakvoFeil "<melding> Fikk "<verdi>"." with kode "utenfor_grense", fields "felt" and "verdi".
[[noreturn]] void avvisVerdi(std::string_view felt, const std::string& melding, const std::string& verdi);

// An amount the books take (a voucher line, a price, a cost): whole øre, inside the bound.
bool gyldigBeloep(const Desimal& beloep);
// Throws BrakvoFeil (kode "utenfor_grense", fields "felt" and "verdi") unless gyldigBeloep:
// "<felt> må være et beløp i hele øre, under 10000000000000 kr. Fikk "<verdi>"."
void kontrollerBeloep(const Desimal& beloep, std::string_view felt);

}  // namespace brakvo::grunn
