#pragma once
// The per-machine settings and caches ("local storage"): one JSON object of text values in
// "lokal-lagring.json" in the data folder. Read afresh on every call, written whole to a temporary
// file and renamed over the old one, so a crash leaves either the old or the new file.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::grunn {

inline constexpr const char* kLokalLagringFil = "lokal-lagring.json";

class LokalLagring {
public:
    explicit LokalLagring(std::filesystem::path fil);
    LokalLagring(const LokalLagring&) = delete;
    LokalLagring& operator=(const LokalLagring&) = delete;

    std::optional<std::string> hent(std::string_view nokkel) const;
    void sett(std::string_view nokkel, std::string_view verdi);
    void fjern(std::string_view nokkel);
    // Every key of the list in one write of the file (none when no key was there): the file is
    // rewritten whole on every change, so a pruning a key at a time would rewrite it once per key.
    void fjern(const std::vector<std::string>& nokler);
    std::map<std::string, std::string> alle() const;

    const std::filesystem::path& fil() const { return fil_; }

private:
    std::filesystem::path fil_;
    // One writer at a time: a read-modify-write must not lose another's key.
    mutable std::mutex laas_;
};

}  // namespace brakvo::grunn
