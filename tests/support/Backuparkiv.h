#pragma once
// A backup archive changed after it was made, as someone crafting one by hand would: its dump,
// its metadata or its other entries, the rest as they were.
#include <filesystem>
#include <functional>
#include <vector>

#include "app/backup/BackupArkiv.h"
#include "formats/zip/Zip.h"

namespace brakvo::test {

inline void endreArkiv(
    const std::filesystem::path& sti,
    const std::function<void(backup::OJson& dump, backup::OJson& info, std::vector<zip::ZipOppforing>& andre)>& endre) {
    backup::OJson dump, info;
    std::vector<zip::ZipOppforing> andre;
    for (auto& o : zip::lesZip(sti)) {
        if (o.navn == "database.json")
            dump = backup::OJson::parse(o.data);
        else if (o.navn == "backup-info.json")
            info = backup::OJson::parse(o.data);
        else
            andre.push_back(std::move(o));
    }
    endre(dump, info, andre);
    andre.push_back({"database.json", dump.dump()});
    andre.push_back({"backup-info.json", info.dump()});
    zip::skrivZip(sti, andre);
}

}  // namespace brakvo::test
