#pragma once
// The daily integrity check of all attachments. Its last result is kept per machine under the
// key kVedleggHelseNokkel; the start-up code passes the stored text in and a writer for the new one.
#include <functional>
#include <optional>
#include <string>

#include "data/VedleggDb.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

inline constexpr const char* kVedleggHelseNokkel = "vedlegg-helse-siste";

// The stored result, or nullopt when it is missing, unreadable, no object, or lacks a text
// `kjort` or a number `totalt`.
std::optional<Helseresultat> sisteHelsekontroll(const std::optional<std::string>& lagretJson);

// Due when nothing is stored, when the last run found damaged attachments, when its time is no
// valid instant, or when more than 24 hours have passed since it.
bool helsekontrollForfaller(const std::optional<Helseresultat>& forrige, grunn::klokke::Tidspunkt naa);

// Runs the check when due (always when forced), stamps it with `kjort` and hands its JSON to
// `lagre` (a failure there is ignored). A failed unforced run is logged and returns the stored
// result; a failed forced run is logged and throws.
std::optional<Helseresultat> kjorVedleggHelsekontroll(VedleggDb& vedlegg, const grunn::Klokke& klokke,
                                                      const std::optional<std::string>& lagretJson,
                                                      const std::function<void(const std::string&)>& lagre,
                                                      bool tving = false);

}  // namespace brakvo::data
