/*
 * Keeps string values by key in one JSON object file. Nothing is cached: each access reads the
 * file again under laas_, and a change rewrites it whole. The lock spans reading and writing, so
 * two threads using the same object cannot lose each other's changes.
 */
#include "grunn/LokalLagring.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "grunn/AtomiskSkriving.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/JsonLesing.h"

namespace brakvo::grunn {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// A file that is not a JSON object is put aside (never overwritten) and reading starts empty.
Json les(const fs::path& fil) {
    std::ifstream inn(fil, std::ios::binary);
    // A file that cannot be opened, as on first use, reads as empty.
    if (!inn) return Json::object();
    std::stringstream ss;
    ss << inn.rdbuf();
    // A file nested past the limit is as unreadable as a broken one.
    auto j = lesJson(ss.str());
    if (j && j->is_object()) return std::move(*j);
    std::error_code ec;
    fs::rename(fil, fs::path(fil).concat(".skadet"), ec);
    return Json::object();
}

void skriv(const fs::path& fil, const Json& innhold) {
    const auto feil = [&] {
        return grunn::BrakvoFeil("Kunne ikke lagre innstillingene i " + fil.string() + ".", "lagring");
    };
    std::string tekst;
    try {
        tekst = innhold.dump(2);
    } catch (const Json::type_error&) {
        throw feil();  // a value that is not UTF-8 text: the file keeps what it had
    }
    std::error_code ec;
    // The error code is not looked at, because the write below fails if the folder is missing.
    fs::create_directories(fil.parent_path(), ec);
    if (grunn::skrivAtomisk(fil, tekst)) throw feil();
}

void sjekkNokkel(std::string_view nokkel) {
    if (nokkel.empty()) throw grunn::BrakvoFeil("Nøkkelen i lokal lagring kan ikke være tom.", "ugyldig_argument");
}

}  // namespace

LokalLagring::LokalLagring(fs::path fil) : fil_(std::move(fil)) {}

std::optional<std::string> LokalLagring::hent(std::string_view nokkel) const {
    std::lock_guard vakt(laas_);
    Json j = les(fil_);
    auto it = j.find(std::string(nokkel));
    // A value that is not a string counts as absent.
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void LokalLagring::sett(std::string_view nokkel, std::string_view verdi) {
    // Checked before the file is touched, so an empty key changes nothing.
    sjekkNokkel(nokkel);
    std::lock_guard vakt(laas_);
    Json j = les(fil_);
    // Replaces an earlier value; other entries, also those that are not strings, are written back.
    j[std::string(nokkel)] = std::string(verdi);
    skriv(fil_, j);
}

void LokalLagring::fjern(std::string_view nokkel) {
    std::lock_guard vakt(laas_);
    Json j = les(fil_);
    // An unknown key leaves the file unwritten.
    if (j.erase(std::string(nokkel)) > 0) skriv(fil_, j);
}

std::map<std::string, std::string> LokalLagring::alle() const {
    std::lock_guard vakt(laas_);
    std::map<std::string, std::string> ut;
    // Needs a name, because items() only refers to the object and the loop reads through it.
    const Json j = les(fil_);
    for (const auto& [k, v] : j.items())
        if (v.is_string()) ut[k] = v.get<std::string>();
    return ut;
}

void LokalLagring::fjern(const std::vector<std::string>& nokler) {
    std::lock_guard vakt(laas_);
    Json j = les(fil_);
    std::size_t fjernet = 0;
    for (const auto& n : nokler) fjernet += j.erase(n);
    // One write covers all the keys, so they disappear together.
    if (fjernet > 0) skriv(fil_, j);
}

}  // namespace brakvo::grunn
