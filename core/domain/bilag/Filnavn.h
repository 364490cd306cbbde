#pragma once
// Names and types of attachment files that come from outside (a dropped or picked file): a safe
// base name, the type its extension claims, and the type its bytes really are.
#include <optional>
#include <string>
#include <string_view>

#include "db/Db.h"

namespace brakvo::bilag {

// No separators, colons, control characters or dot-only names; at most 200 characters, the
// extension kept when the name is cut. An empty result becomes "vedlegg".
std::string trygtFilnavn(std::string_view navn);

// The MIME type the name's extension stands for; application/octet-stream when unknown.
std::string mimeTypeForFilnavn(std::string_view navn);

// The receipt types a dropped or picked file may have (its reported type, else its extension).
bool erGodtattFil(std::string_view mimeType, std::string_view navn);

// PDF, PNG or JPEG by the bytes' own signature; nothing else is ever shown inside the window.
std::optional<std::string> visbarType(const db::Blob& data);

// What the system's viewer may open, by the bytes' own signature: the shown types, and the HEIC
// (HEIF) and WebP images phones take receipts in.
std::optional<std::string> aapnbarType(const db::Blob& data);

// The extension that belongs to a type aapnbarType() returns ("pdf", "png", "jpg", "heic", …).
std::string filendelseFor(std::string_view mimeType);

}  // namespace brakvo::bilag
