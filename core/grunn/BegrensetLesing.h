#pragma once
// Reads a small file that another program writes (a heartbeat, a configuration): whole, up to a
// size cap, and only when it is a regular file, so a huge file, a folder or a pipe of that name
// never stalls or floods the caller.
#include <cstddef>
#include <filesystem>
#include <string>

namespace brakvo::grunn {

struct Lesing {
    enum class Utfall { lest, mangler, feil } utfall;
    std::string tekst;  // the content when lest, else the reason (the system's text) when feil
};

Lesing lesBegrenset(const std::filesystem::path& sti, std::size_t maksBytes);

}  // namespace brakvo::grunn
