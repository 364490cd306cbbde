#pragma once
// Writes a file so that it is either the whole new text or untouched: the text goes to a
// temporary file beside the target, is flushed to disk, and then replaces the target in one rename.
#include <filesystem>
#include <string_view>

namespace brakvo::mva {

// Throws BrakvoFeil ("Kunne ikke lagre filen "<sti>": <årsak>") and leaves no temporary file behind.
void skrivFilAtomisk(const std::filesystem::path& sti, std::string_view innhold);

}  // namespace brakvo::mva
