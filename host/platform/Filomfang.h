#pragma once
// Where the file-system service may reach: the owner's home, documents, downloads and desktop
// folders, the data folder, and the paths the owner picked in a dialog during this run.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/BrukerMapper.h"

namespace brakvo::host {

class Filomfang {
public:
    // Patterns "$HOME", "$HOME/*", "$HOME/**" (also $DOCUMENT, $DOWNLOAD, $DESKTOP, $APPDATA).
    Filomfang(const std::vector<std::string>& monstre, const BrukerMapper& mapper);

    // Only absolute paths; "..", "." and symbolic links are resolved before the check.
    bool tillatt(const std::filesystem::path& sti) const;
    // A path picked in a dialog: the file itself, or a picked folder and everything below it.
    void leggTilValgt(const std::filesystem::path& sti, bool medInnhold);

private:
    enum class Dybde { Selv, Barn, Alt };
    struct Regel {
        std::filesystem::path rot;
        Dybde dybde;
    };
    static bool passer(const Regel& r, const std::filesystem::path& sti);

    std::vector<Regel> regler_;
    mutable std::mutex laas_;
};

}  // namespace brakvo::host
