#include "commands/Kommandoregister.h"

#include "db/Db.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::kommandoer {

Register& Register::felles() {
    static Register r;
    return r;
}

void Register::leggTil(std::string navn, Handler h) { kommandoer_[std::move(navn)] = std::move(h); }

const Handler* Register::finn(std::string_view navn) const {
    auto it = kommandoer_.find(navn);
    return it == kommandoer_.end() ? nullptr : &it->second;
}

std::vector<std::string> Register::navn() const {
    std::vector<std::string> ut;
    for (const auto& [n, _] : kommandoer_) ut.push_back(n);
    return ut;
}

namespace {
Json feilobjekt(const std::string& melding, const std::optional<std::string>& kode,
                const Json& felt = Json::object()) {
    Json f = Json::object();
    f["feil"] = melding;
    f["kode"] = kode ? Json(*kode) : Json(nullptr);
    for (auto it = felt.begin(); it != felt.end(); ++it)
        if (it.key() != "feil" && it.key() != "kode") f[it.key()] = it.value();
    return f;
}
}  // namespace

Svar utfor(std::string_view navn, const Json& args) {
    const Handler* h = Register::felles().finn(navn);
    if (!h) return {false, feilobjekt("Ukjent kommando: " + std::string(navn), "ukjent_kommando")};
    try {
        return {true, (*h)(args.is_null() ? Json::object() : args)};
    } catch (const BrakvoFeil& e) {
        return {false, feilobjekt(e.what(), e.kode(), e.felt())};
    } catch (const db::SqlFeil& e) {
        return {false, feilobjekt(e.what(), std::nullopt)};
    } catch (const std::exception& e) {
        return {false, feilobjekt(e.what(), std::nullopt)};
    }
}

Argumenter::Argumenter(const Json& args, std::string_view kommando) : args_(args), kommando_(kommando) {
    if (!args_.is_object())
        throw BrakvoFeil("Argumentene til " + kommando_ + " må være et objekt.", "ugyldig_argument");
}

const Json* Argumenter::finn(const char* navn) const {
    auto it = args_.find(navn);
    return it == args_.end() ? nullptr : &*it;
}

void Argumenter::feilType(const char* navn, const char* ventet) const {
    throw BrakvoFeil("Ugyldig argument \"" + std::string(navn) + "\" til " + kommando_ + ": ventet " +
                         ventet + ".",
                     "ugyldig_argument", {{"argument", navn}, {"kommando", kommando_}});
}

std::string Argumenter::tekst(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || !v->is_string()) feilType(navn, "tekst");
    return v->get<std::string>();
}

std::optional<std::string> Argumenter::valgfriTekst(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) feilType(navn, "tekst");
    return v->get<std::string>();
}

std::int64_t Argumenter::heltall(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || !v->is_number_integer()) feilType(navn, "heltall");
    return v->get<std::int64_t>();
}

std::optional<std::int64_t> Argumenter::valgfrittHeltall(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_number_integer()) feilType(navn, "heltall");
    return v->get<std::int64_t>();
}

bool Argumenter::flagg(const char* navn) const {
    const Json* v = finn(navn);
    if (!v || !v->is_boolean()) feilType(navn, "sann/usann");
    return v->get<bool>();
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

}  // namespace brakvo::kommandoer
