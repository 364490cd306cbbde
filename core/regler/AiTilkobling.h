#pragma once
// How far the assistant's connection has come, from the connector's heartbeat and the
// assistant's configuration.
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Klokke.h"

namespace brakvo::regler {

enum class Tilkoblingsniva { aktiv, sett, konfigurert, ikke };

// "aktiv", "sett", "konfigurert", "ikke".
std::string_view tilkoblingsnivaNavn(Tilkoblingsniva n);

// The connector's time stamp: ISO-8601 with seconds, an optional fraction, and "Z" or an offset.
std::optional<grunn::klokke::Tidspunkt> lesHjerteslagTid(const std::string& tid);

// `hjerteslagTid` is the heartbeat's `tid`, or nullopt when there is no heartbeat. A heartbeat is
// live for two minutes after its time; one whose time cannot be read or lies ahead of now
// (a clock that jumped, a damaged file) only shows that the connector was seen.
Tilkoblingsniva tilkoblingsniva(const std::optional<std::string>& hjerteslagTid, bool konfigurert,
                                grunn::klokke::Tidspunkt naa);

}  // namespace brakvo::regler
