#pragma once
// Where the SAF-T file groups an account: by the tax authority's list for mapping the books to the
// næringsspesifikasjon (GroupingCategory the list's name, GroupingCode its code). Accounts
// 1000–8199 go where the tax return reports them; tax cost and the appropriation of the result
// have codes of their own; an account the list has no code for keeps its class label and number.
#include <cstdint>
#include <string>

namespace brakvo::saft {

struct Gruppering {
    std::string kategori;
    std::string kode;
};

Gruppering grupperingFor(std::int64_t kontonummer, std::int64_t klasse);

}  // namespace brakvo::saft
