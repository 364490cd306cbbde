#pragma once
// The fields of a Debian package's control file, read from the package's bytes: an update names
// its own version there, inside the bytes its signature covers.
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::formats::deb {

// The control file's "Version" field, or nothing when the bytes are no package or name none.
// Only the control member is unpacked, and only so far: a package cannot make this read large.
std::optional<std::string> debVersjon(std::string_view pakke);

}  // namespace brakvo::formats::deb
