#pragma once
// Windows-1252, the single-byte code page of the standard PDF fonts ("WinAnsiEncoding") and of
// the CSV files older Norwegian programs save.
#include <string>
#include <string_view>

namespace brakvo::grunn {

// UTF-8 to Windows-1252. The minus sign becomes a hyphen, no-break spaces stay no-break,
// anything the code page lacks becomes "?"; malformed UTF-8 bytes become "?" as well.
std::string tilCp1252(std::string_view utf8);

// Windows-1252 to UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string fraCp1252(std::string_view cp1252);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool erGyldigUtf8(std::string_view bytes);

}  // namespace brakvo::grunn
