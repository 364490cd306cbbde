#pragma once
// Byte conversions the attachment store and the bridge share: standard base64 (RFC 4648, with
// padding, no line breaks) and the lower-case hex SHA-256 of a file's bytes.
#include <string>
#include <string_view>

#include "db/Db.h"

namespace brakvo::data {

std::string uint8ToBase64(const db::Blob& bytes);
// Whitespace is ignored; an empty rest gives no bytes. Throws BrakvoFeil "Ugyldig base64-data"
// for any character outside the base64 alphabet or a text that cannot be base64.
db::Blob base64ToUint8(std::string_view tekst);
// True when the text, whitespace removed, is non-empty and made only of base64 characters.
bool erBase64Tekst(std::string_view tekst);
std::string sha256Hex(const db::Blob& bytes);

}  // namespace brakvo::data
