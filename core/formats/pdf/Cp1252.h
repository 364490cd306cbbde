#pragma once
// The standard PDF fonts draw single-byte text; Norwegian letters, dashes and the minus sign
// reach them through Windows-1252 ("WinAnsiEncoding").
#include <string>
#include <string_view>

namespace brakvo::pdf {

// UTF-8 to Windows-1252. The minus sign becomes a hyphen, no-break spaces stay no-break,
// anything the code page lacks becomes "?"; malformed UTF-8 bytes become "?" as well.
std::string tilCp1252(std::string_view utf8);

}  // namespace brakvo::pdf
