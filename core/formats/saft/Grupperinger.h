#pragma once
// Where the SAF-T file groups an account: by the tax authority's list for mapping the books to the
// næringsspesifikasjon (GroupingCategory the sub-list's name, GroupingCode its code). Every account
// gets a pair of that list: accounts 1000–8199 go where the tax return reports them, tax cost to
// its codes, the disposal of the result to its own code, a sub-account (five digits or more)
// where its four-digit head goes, and an account the list knows nothing like (class 9, the rest of
// class 8) to the list's "other" code on the side its balance stands.
#include <cstdint>
#include <string>

namespace brakvo::saft {

struct Gruppering {
    std::string kategori;
    std::string kode;
};

// `debetsaldo`: the account's closing balance is on the debit side (or zero).
Gruppering grupperingFor(std::int64_t kontonummer, bool debetsaldo);

}  // namespace brakvo::saft
