#pragma once
// A record's field list as the columns and values of its row, so a repository's SELECT, INSERT and
// UPDATE follow the record: a field added to the list is read, inserted and rewritten without a
// second list of columns beside it. Columns a repository sets itself are named where it writes.
#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/DelvisOppdatering.h"
#include "data/poster/Felter.h"

namespace brakvo::data {

namespace felt {
template <class T>
inline constexpr bool erValgfri = false;
template <class T>
inline constexpr bool erValgfri<std::optional<T>> = true;
}  // namespace felt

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

// An edit of some of a record's fields: those given are written over the stored row, the others
// stay as stored. Any field of the record's list can be given, so a field added to the list can
// be edited with no change here.
template <Post R>
class Feltendring {
public:
    // One field by its member: `endring.sett(&GjentakendeFaktura::aktiv, false)`.
    template <class T, class V>
    Feltendring& sett(T R::*felt, V&& verdi) {
        ny_.*felt = std::forward<V>(verdi);
        const void* medlem = &(ny_.*felt);
        const char* funnet = nullptr;
        R::felter(ny_, [&](const char*, const char* kolonne, const auto& v) {
            if (static_cast<const void*>(&v) == medlem) funnet = kolonne;
        });
        if (!funnet) throw std::logic_error("feltet står ikke i postens feltliste");
        gi(funnet);
        return *this;
    }

    // Every field of `post`, less the columns in `utenom`.
    static Feltendring alle(const R& post, std::initializer_list<std::string_view> utenom) {
        Feltendring e;
        e.ny_ = post;
        R::felter(post, [&](const char*, const char* kolonne, const auto&) {
            if (std::find(utenom.begin(), utenom.end(), kolonne) == utenom.end()) e.gi(kolonne);
        });
        return e;
    }

    // The fields the object names, by their JSON keys. A null clears an optional field and is
    // refused for any other; keys the record lacks are ignored.
    static Feltendring fraJson(const Json& j, std::string_view hva) {
        if (!j.is_object()) ugyldigFelt(hva, "et objekt");
        Feltendring e;
        R::felter(e.ny_, [&](const char* navn, const char* kolonne, auto& v) {
            auto it = j.find(navn);
            if (it == j.end()) return;
            if constexpr (!felt::erValgfri<std::remove_cvref_t<decltype(v)>>)
                if (it->is_null()) ugyldigFelt(navn, "en verdi");
            felt::lesJson(*it, navn, v);
            e.gi(kolonne);
        });
        return e;
    }

    bool gitt(std::string_view kolonne) const {
        return std::find(gitte_.begin(), gitte_.end(), kolonne) != gitte_.end();
    }
    const R& verdier() const { return ny_; }

    // The given fields' columns and values in the record's order, less the columns in `utenom`.
    Tilordninger tilordninger(std::initializer_list<std::string_view> utenom) const {
        Tilordninger t;
        R::felter(ny_, [&](const char*, const char* kolonne, const auto& v) {
            if (gitt(kolonne) && std::find(utenom.begin(), utenom.end(), kolonne) == utenom.end())
                t.leggTil(kolonne, felt::verdi(v));
        });
        return t;
    }

private:
    void gi(const char* kolonne) {
        if (!gitt(kolonne)) gitte_.emplace_back(kolonne);
    }
    R ny_;
    std::vector<std::string> gitte_;
};

}  // namespace brakvo::data
