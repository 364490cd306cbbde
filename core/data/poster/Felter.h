#pragma once
// One field list per record gives its row mapper and its JSON form. A record declares
//   template <class S, class F> static void felter(S& s, F&& f) { f("mvaKode", "mva_kode", s.mvaKode); … }
// naming each field's camelCase JSON key and its column. The field's C++ type picks the
// convention: Desimal (NULL → 0), std::optional<…> (NULL → null), bool (flag), db::Blob and
// std::optional<db::Blob> (byte arrays; base64 in JSON), std::vector<std::string> (the section
// list). A NULL in a text or integer column keeps the member's initial value, which is how the
// defaults for NULL ("stk", "annet", 0) are given.
// A command's reply built from figures no table holds declares its field list the same way with
// no column (f("beloep", "", s.beloep)), so its JSON and the shape the command manifest gives
// the page both come from that one list; such a record may hold other records, alone or in lists,
// and enumerations, which cross as their text.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/poster/JsonVerdier.h"
#include "data/poster/Radverdier.h"
#include "db/Db.h"
#include "grunn/Desimal.h"

namespace brakvo::data {

template <class R>
concept Post = requires(R& r) {
    R::felter(r, [](const char*, const char*, auto&) {});
};

// A record's fields walked in a constant expression without making one, whose texts cannot be
// made there: `f(navn, kolonne, medlem)` may look at each field's name and type, never at its
// value. For compile-time checks only; the record's `felter` must be constexpr.
template <Post R, class F>
constexpr void hvertFelt(F&& f) {
    union Uten {
        R r;
        char ingen;
        constexpr Uten() : ingen() {}
        constexpr ~Uten() {}
    } uten;
    R::felter(uten.r, f);
}

// A record of rows another program writes (the assistant's connector) carries what it could not
// read instead of failing the whole list: `std::optional<std::string> skade`, outside its field
// list, so it is never written back nor taken from the page. Such a record may also name its
// date columns (`static constexpr const char* datokolonner[]`), whose text must be blank or a date.
template <class R>
concept MedSkade = Post<R> && requires(R& r) {
    { r.skade } -> std::same_as<std::optional<std::string>&>;
};

// How a reply writes its values. `iOre`: every amount rounded to øre by the money rule, as the
// screens show the figures (which themselves stay exact).
struct Skrivemaate {
    bool iOre = false;
};
inline constexpr Skrivemaate iOre{.iOre = true};

namespace felt {

// --- row → field
inline void les(const db::Rad& r, const char* k, std::int64_t& v) {
    if (!r.erNull(k)) v = r.heltall(k);
}
inline void les(const db::Rad& r, const char* k, std::optional<std::int64_t>& v) { v = r.valgfrittHeltall(k); }
inline void les(const db::Rad& r, const char* k, std::string& v) {
    if (!r.erNull(k)) v = r.tekst(k);
}
inline void les(const db::Rad& r, const char* k, std::optional<std::string>& v) { v = r.valgfriTekst(k); }
inline void les(const db::Rad& r, const char* k, bool& v) { v = r.flagg(k); }
inline void les(const db::Rad& r, const char* k, grunn::Desimal& v) { v = lesDesimal(r, k); }
inline void les(const db::Rad& r, const char* k, std::optional<grunn::Desimal>& v) { v = lesValgfriDesimal(r, k); }
inline void les(const db::Rad& r, const char* k, std::optional<db::Blob>& v) { v = lesBytes(r, k); }
inline void les(const db::Rad& r, const char* k, db::Blob& v) { v = lesBytes(r, k).value_or(db::Blob{}); }
inline void les(const db::Rad& r, const char* k, std::vector<std::string>& v) { v = lesSeksjoner(r, k); }
template <Post R>
void les(const db::Rad&, const char*, std::vector<R>&) {}  // nested lists are read by their own query

// --- field → JSON
inline Json skriv(std::int64_t v, Skrivemaate = {}) { return v; }
inline Json skriv(int v, Skrivemaate = {}) { return v; }
inline Json skriv(const std::string& v, Skrivemaate = {}) { return v; }
inline Json skriv(bool v, Skrivemaate = {}) { return v; }
inline Json skriv(double v, Skrivemaate = {}) { return v; }  // a figure only shown, never summed
// An enumeration crosses as its text, given by `tekst(v)` beside it.
template <class E>
concept Oppramsing = std::is_enum_v<E>;
template <Oppramsing E>
Json skriv(E v, Skrivemaate = {}) {
    return std::string(tekst(v));
}
inline Json skriv(const grunn::Desimal& v, Skrivemaate m = {}) { return m.iOre ? oreJson(v) : desimalJson(v); }
inline Json skriv(const db::Blob& v, Skrivemaate = {}) { return bytesJson(v); }
inline Json skriv(const std::vector<std::string>& v, Skrivemaate = {}) { return v; }
template <Post R>
Json skriv(const std::vector<R>& v, Skrivemaate m = {});
template <Post R>
Json skriv(const R& r, Skrivemaate m = {});
template <class T>
Json skriv(const std::optional<T>& v, Skrivemaate m = {}) {
    return v ? skriv(*v, m) : Json(nullptr);
}

// --- JSON → field (absent keeps the initial value; null clears an optional)
void lesJson(const Json& j, const char* n, std::int64_t& v);
void lesJson(const Json& j, const char* n, std::string& v);
void lesJson(const Json& j, const char* n, bool& v);
void lesJson(const Json& j, const char* n, grunn::Desimal& v);
void lesJson(const Json& j, const char* n, db::Blob& v);
void lesJson(const Json& j, const char* n, std::vector<std::string>& v);
template <class T>
void lesJson(const Json& j, const char* n, std::optional<T>& v) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    T t{};
    lesJson(j, n, t);
    v = std::move(t);
}
template <Post R>
void lesJson(const Json& j, const char* n, std::vector<R>& v);

}  // namespace felt

// One unreadable value fails the read, except in a record that carries its damage: there the
// field keeps its initial value and the damage names the column and the value.
template <Post R>
R fraRad(const db::Rad& rad) {
    R r;
    if constexpr (MedSkade<R>) {
        R::felter(r, [&](const char*, const char* kolonne, auto& v) {
            try {
                felt::les(rad, kolonne, v);
            } catch (const grunn::DesimalFeil& e) {
                leggTilSkade(r.skade, e.what());
            }
        });
        if constexpr (requires { R::datokolonner; })
            for (const char* kolonne : R::datokolonner) leggTilSkade(r.skade, ugyldigLagretDato(rad, kolonne));
    } else {
        R::felter(r, [&](const char*, const char* kolonne, auto& v) { felt::les(rad, kolonne, v); });
    }
    return r;
}

template <Post R>
std::vector<R> fraRader(const std::vector<db::Rad>& rader) {
    std::vector<R> ut;
    ut.reserve(rader.size());
    for (const auto& rad : rader) ut.push_back(fraRad<R>(rad));
    return ut;
}

template <Post R>
Json tilJson(const R& r, Skrivemaate m = {}) {
    Json j = Json::object();
    R::felter(r, [&](const char* navn, const char*, const auto& v) { j[navn] = felt::skriv(v, m); });
    if constexpr (MedSkade<R>) j["skade"] = felt::skriv(r.skade);
    return j;
}

// Fields the JSON lacks keep their initial values; a field of the wrong type is refused.
template <Post R>
R fraJson(const Json& j) {
    if (!j.is_object()) ugyldigFelt("post", "et objekt");
    R r;
    R::felter(r, [&](const char* navn, const char*, auto& v) {
        auto it = j.find(navn);
        if (it != j.end()) felt::lesJson(*it, navn, v);
    });
    return r;
}

template <Post R>
void to_json(Json& j, const R& r) {
    j = tilJson(r);
}
template <Post R>
void from_json(const Json& j, R& r) {
    r = fraJson<R>(j);
}

namespace felt {
template <Post R>
Json skriv(const std::vector<R>& v, Skrivemaate m) {
    Json a = Json::array();
    for (const auto& r : v) a.push_back(tilJson(r, m));
    return a;
}
template <Post R>
Json skriv(const R& r, Skrivemaate m) {
    return tilJson(r, m);
}
template <Post R>
void lesJson(const Json& j, const char* n, std::vector<R>& v) {
    if (!j.is_array()) ugyldigFelt(n, "en liste");
    v.clear();
    for (const auto& e : j) v.push_back(fraJson<R>(e));
}
}  // namespace felt

template <Post R>
Json tilJson(const std::vector<R>& v, Skrivemaate m = {}) {
    return felt::skriv(v, m);
}

}  // namespace brakvo::data
