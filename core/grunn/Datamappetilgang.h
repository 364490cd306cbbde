#pragma once
// The data folder kept for the owner and for one program at a time.
#include <filesystem>

namespace brakvo::grunn {

// The data folder for the owner alone: created (with its parents) when missing, the folder set to
// 0700 and every file in it (the books, their log, the per-machine store) to 0600, so other users
// of the machine read none of it. Links are not followed. Throws BrakvoFeil when it cannot be made.
void gjorPrivat(const std::filesystem::path& mappe);

// "brakvo.lock" in the data folder, held with flock for the object's life: one program per data
// folder. The descriptor is closed on exec, so a restart of the program takes it again.
class Enelaas {
public:
    explicit Enelaas(const std::filesystem::path& mappe);
    ~Enelaas();
    Enelaas(const Enelaas&) = delete;
    Enelaas& operator=(const Enelaas&) = delete;
    // False when another program holds the folder.
    bool tatt() const { return tatt_; }

private:
    int fd_ = -1;
    bool tatt_ = false;
};

inline constexpr const char* kKjorerAllerede = "Brakvo kjører allerede";

}  // namespace brakvo::grunn
