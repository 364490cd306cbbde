#include "data/poster/JsonVerdier.h"

#include "grunn/Beloepsgrense.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/JsonTall.h"

namespace brakvo::data {

void ugyldigFelt(std::string_view felt, std::string_view ventet) {
    throw grunn::BrakvoFeil("Ugyldig verdi for \"" + std::string(felt) + "\": ventet " + std::string(ventet) + ".",
                            "ugyldig_argument", {{"felt", std::string(felt)}});
}

namespace {

// A distance crosses as the same plain decimal as money, but its refusal speaks of kilometres.
bool erAvstand(std::string_view felt) { return felt == "km" || felt == "kilometer"; }

grunn::Desimal lesFigur(const std::string& tekst, std::string_view felt) {
    if (!erAvstand(felt)) return grunn::lesBeloep(tekst, felt);
    if (auto d = grunn::provBeloep(tekst)) return *d;
    throw grunn::DesimalFeil("Ugyldig antall kilometer: \"" + tekst + "\".");
}

}  // namespace

// A figure from the page is a plain decimal within the bound on money: "1e999999" or a number
// past 10^13 is refused, naming the field, before anything adds it up.
grunn::Desimal desimalFraJson(const Json& j, std::string_view felt) {
    if (j.is_string()) {
        const std::string& t = j.get_ref<const std::string&>();
        if (!grunn::Desimal::prov(t)) ugyldigFelt(felt, "et desimaltall");
        return lesFigur(t, felt);
    }
    if (auto tall = grunn::desimalFraJsonTall(j)) return lesFigur(tall->tekst(), felt);
    ugyldigFelt(felt, "et desimaltall");
}

db::Blob bytesFraJson(const Json& j, std::string_view felt) {
    if (j.is_string()) return base64ToUint8(j.get_ref<const std::string&>());
    if (j.is_array()) {
        db::Blob ut;
        ut.reserve(j.size());
        for (const auto& e : j) {
            if (!e.is_number_integer() || e.get<std::int64_t>() < 0 || e.get<std::int64_t>() > 255)
                ugyldigFelt(felt, "base64-tekst");
            ut.push_back(static_cast<std::uint8_t>(e.get<std::int64_t>()));
        }
        return ut;
    }
    ugyldigFelt(felt, "base64-tekst");
}

}  // namespace brakvo::data
