#pragma once
// The warranty-work list as a CSV file: UTF-8 with a byte-order mark, ";" between fields, one line
// feed between records and none after the last. Numbers come from exact decimals with a point.
#include <string>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::csv {

struct Garantirad {
    std::string dato;  // ISO date
    std::string prosjekt;
    grunn::Desimal timer;
    grunn::Desimal verdi;  // kroner, unrounded
    std::string beskrivelse;
};

inline constexpr const char* kGarantilisteMime = "text/csv;charset=utf-8;";

// The file's bytes: the header "Dato;Prosjekt;Timer;Estimert verdi (kr);Beskrivelse", then one
// record per row in the given order, hours with two decimals and the value in whole kroner.
std::string garantiliste(const std::vector<Garantirad>& rader);

}  // namespace brakvo::csv
