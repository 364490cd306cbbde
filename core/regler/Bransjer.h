#pragma once
// The trades offered at onboarding and in the settings, and the section presets; each lists
// the section ids it makes visible, in the order they are stored.
#include <span>
#include <string_view>

namespace brakvo::regler {

struct BransjeInfo {
    std::string_view noekkel;  // stored in konfigurasjon.bransje
    std::string_view navn;
    std::string_view beskrivelse;
    std::string_view emoji;
    std::span<const std::string_view> synligeSeksjoner;
    // The sales, VAT and purchase accounts a VAT-registered company of the trade posts to from its
    // first voucher, made active when it starts with VAT registration.
    std::span<const int> mvaKontoer;
};

struct SeksjonsPreset {
    std::string_view noekkel;
    std::string_view navn;
    std::string_view beskrivelse;
    std::span<const std::string_view> seksjoner;
};

std::span<const BransjeInfo> BRANSJE_INFO();               // konsulent … annet, in the order offered
const BransjeInfo* finnBransje(std::string_view noekkel);  // null for an unknown trade

std::span<const std::string_view> PRESET_FRILANSER();
std::span<const std::string_view> PRESET_STANDARD();
std::span<const std::string_view> PRESET_KOMPLETT();
std::span<const SeksjonsPreset> PRESETS();  // frilanser, standard, komplett

}  // namespace brakvo::regler
