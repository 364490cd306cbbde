#pragma once
// The owner's standard folders as the desktop names them (XDG user dirs), for the path service and
// the file-system scope.
#include <filesystem>
#include <optional>
#include <string_view>

#include "grunn/DataMappe.h"

namespace brakvo::host {

struct BrukerMapper {
    std::filesystem::path hjem;
    std::filesystem::path dokumenter;
    std::filesystem::path nedlastinger;
    std::filesystem::path skrivebord;
    std::filesystem::path midlertidig;
    std::filesystem::path data;  // the program's data folder

    // From HOME, XDG_CONFIG_HOME/user-dirs.dirs and TMPDIR; without HOME (or a data folder) those
    // folders stay empty and the program still starts, so `database_info` can say why.
    static BrukerMapper fraMiljo(const grunn::DataMappe& data);

    // "home", "document", "download", "desktop", "temp", "appData" (also "appConfig"); none for an
    // unknown name or a folder that is not there.
    std::optional<std::filesystem::path> etterNavn(std::string_view navn) const;
};

}  // namespace brakvo::host
