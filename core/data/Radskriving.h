#pragma once
// A record's field list as the columns and values of its row, so a repository's SELECT, INSERT and
// UPDATE follow the record: a field added to the list is read, inserted and rewritten without a
// second list of columns beside it. Columns a repository sets itself are named where it writes.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/DelvisOppdatering.h"
#include "data/poster/Felter.h"

namespace brakvo::data {

// "id, nummer, …" in field order, for a SELECT that the record's row mapper reads.
template <Post R>
std::string kolonneliste() {
    std::string ut;
    R r;
    R::felter(r, [&](const char*, const char* kolonne, const auto&) {
        if (!ut.empty()) ut += ", ";
        ut += kolonne;
    });
    return ut;
}

// Every field's column and stored value, less the columns in `utenom`.
template <Post R>
Tilordninger radverdier(const R& r, std::initializer_list<std::string_view> utenom) {
    Tilordninger t;
    R::felter(r, [&](const char*, const char* kolonne, const auto& v) {
        for (auto u : utenom)
            if (u == kolonne) return;
        t.leggTil(kolonne, felt::verdi(v));
    });
    return t;
}

// "INSERT INTO <tabell> (a, b) VALUES ($1, $2)" with the given columns; returns the new row's id.
std::int64_t settInnRad(db::Tilkobling& db, const char* tabell, const Tilordninger& t);

}  // namespace brakvo::data
