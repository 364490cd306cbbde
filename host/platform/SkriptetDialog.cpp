/*
 * Answers dialogs from a JSON file instead of asking a person, and logs each call to standard
 * error. The file is read afresh for every question, so its answers can change between two
 * dialogs. melding is only logged.
 */
#include "platform/SkriptetDialog.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "grunn/JsonLesing.h"

namespace brakvo::host {

namespace {

// No file, text that is not a JSON object and an absent key all give null, which the callers take
// as a no or a cancel.
nlohmann::json svarFor(const std::optional<std::filesystem::path>& fil, const char* noekkel) {
    if (!fil) return nullptr;
    std::ifstream inn(*fil);
    const std::string tekst((std::istreambuf_iterator<char>(inn)), std::istreambuf_iterator<char>());
    auto svar = grunn::lesJson(tekst);
    if (!svar || !svar->is_object() || !svar->contains(noekkel)) return nullptr;
    return (*svar)[noekkel];
}

void logg(const char* type, const nlohmann::json& felt) {
    nlohmann::json linje = felt;
    linje["dialog"] = type;
    std::cerr << "dialog: " << linje.dump() << std::endl;
}

}  // namespace

SkriptetDialog::SkriptetDialog(std::optional<std::filesystem::path> svarfil) : svarfil_(std::move(svarfil)) {}

void SkriptetDialog::melding(const std::string& tittel, const std::string& tekst, const std::string& type) {
    logg("melding", {{"tittel", tittel}, {"tekst", tekst}, {"type", type}});
}

bool SkriptetDialog::bekreft(const std::string& tittel, const std::string& tekst) {
    logg("bekreft", {{"tittel", tittel}, {"tekst", tekst}});
    auto svar = svarFor(svarfil_, "bekreft");
    // Only a JSON true is a yes; the text "true" or the number 1 is a no.
    return svar.is_boolean() && svar.get<bool>();
}

std::vector<std::string> SkriptetDialog::aapne(const Filvalg& valg) {
    logg("aapne", {{"tittel", valg.tittel}, {"flere", valg.flere}, {"mappe", valg.mappe}});
    auto svar = svarFor(svarfil_, "aapne");
    std::vector<std::string> ut;
    if (svar.is_string()) ut.push_back(svar.get<std::string>());
    if (svar.is_array())
        for (const auto& s : svar)
            if (s.is_string()) ut.push_back(s.get<std::string>());
    // A script may list more than was asked for: ["/a", "/b"] without flere gives just "/a".
    if (!valg.flere && ut.size() > 1) ut.resize(1);
    return ut;
}

std::optional<std::string> SkriptetDialog::lagre(const Filvalg& valg) {
    logg("lagre", {{"tittel", valg.tittel}, {"standardSti", valg.standardSti}});
    auto svar = svarFor(svarfil_, "lagre");
    if (svar.is_string()) return svar.get<std::string>();
    return std::nullopt;
}

}  // namespace brakvo::host
