/*
 * Fills record fields from JSON values, one overload per C++ type, called by fraJson for the keys
 * that are present. A null leaves the field as it was, and a wrong type goes to ugyldigFelt with
 * the key and the expected kind.
 */
#include "data/poster/Felter.h"

namespace brakvo::data::felt {

void lesJson(const Json& j, const char* n, std::int64_t& v) {
    if (j.is_null()) return;
    // A number written with a decimal point is refused even when whole: 3 passes, 3.0 does not.
    if (!j.is_number_integer()) ugyldigFelt(n, "et heltall");
    v = j.get<std::int64_t>();
}

void lesJson(const Json& j, const char* n, std::string& v) {
    if (j.is_null()) return;
    if (!j.is_string()) ugyldigFelt(n, "tekst");
    v = j.get<std::string>();
}

void lesJson(const Json& j, const char* n, bool& v) {
    if (j.is_null()) return;
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer())
        v = j.get<std::int64_t>() != 0;  // 0/1 as the rows hold it
    else
        ugyldigFelt(n, "sann/usann");
}

void lesJson(const Json& j, const char* n, grunn::Desimal& v) {
    if (j.is_null()) return;
    v = desimalFraJson(j, n);
}

void lesJson(const Json& j, const char* n, db::Blob& v) {
    if (j.is_null()) return;
    v = bytesFraJson(j, n);
}

void lesJson(const Json& j, const char* n, std::vector<std::string>& v) {
    if (j.is_null()) return;
    if (!j.is_array()) ugyldigFelt(n, "en liste med tekster");
    // Replaces the initial list instead of adding to it, so an empty array gives an empty list.
    v.clear();
    for (const auto& e : j) {
        if (!e.is_string()) ugyldigFelt(n, "en liste med tekster");
        v.push_back(e.get<std::string>());
    }
}

}  // namespace brakvo::data::felt
