#pragma once
// Where the page may have a file written: only where the owner pointed in a dialog during this run
// (the file picked to save, or a picked folder and what lies below it). The data folder (the
// database, its -wal/-shm files and everything beside them), the folder of the database copies and
// the hidden names of the home folder are never written for the page, picked or not.
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/BrukerMapper.h"

namespace brakvo::host {

class Filomfang {
public:
    // `kopimappe` names the folder of the database copies; it is a setting, so it is asked at each check.
    Filomfang(const BrukerMapper& mapper, std::function<std::filesystem::path()> kopimappe);

    // Only absolute paths; "..", "." and symbolic links are resolved before the check, where the
    // path exists; in the part that does not exist yet every name is kept and "." or ".." refuse it.
    bool tillatt(const std::filesystem::path& sti) const;
    // What the page may have the system's opener open: what tillatt() allows (a path the owner
    // picked), a file the program wrote for the viewer in this run's private temporary folder, or
    // the folder of the copies itself (to look into it). Never the books, the rest of the data
    // folder, a link out of those places or any other file on the machine.
    bool kanAapnes(const std::filesystem::path& sti) const;
    // A path picked in a dialog: the file itself, or a picked folder and everything below it.
    void leggTilValgt(const std::filesystem::path& sti, bool medInnhold);

private:
    struct Valgt {
        std::filesystem::path sti;
        bool medInnhold;
    };
    bool kjernensEgen(const std::filesystem::path& fast) const;

    std::filesystem::path hjem_;
    std::filesystem::path data_;
    std::function<std::filesystem::path()> kopimappe_;
    std::vector<Valgt> valgte_;
    mutable std::mutex laas_;
};

}  // namespace brakvo::host
