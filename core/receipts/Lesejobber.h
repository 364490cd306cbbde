#pragma once
// Receipts being read, each on a worker thread of its own, so the bridge answers while OCR runs;
// the voucher dialog polls a job's progress until its text is there.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "receipts/Kvitteringsleser.h"

namespace brakvo::receipts {

struct Lesestatus {
    bool ferdig = false;
    Lesefremdrift fremdrift;
    std::optional<std::string> tekst;  // when done
    std::optional<std::string> feil;   // when reading failed: the owner's message
};

class Lesejobber {
public:
    Lesejobber() = default;
    ~Lesejobber();  // waits for running readings
    Lesejobber(const Lesejobber&) = delete;
    Lesejobber& operator=(const Lesejobber&) = delete;

    // Starts reading; the job's id. Refuses (KvitteringFeil) when kMaksSamtidig are running.
    std::int64_t start(std::string filnavn, std::string mimeType, std::vector<std::uint8_t> data);
    // The job's state, or none for an unknown id. A finished job is handed out once and forgotten.
    std::optional<Lesestatus> status(std::int64_t id);

    static constexpr int kMaksSamtidig = 3;

private:
    struct Jobb {
        Lesestatus status;
        std::jthread traad;
    };
    std::mutex laas_;
    std::int64_t nesteId_ = 1;
    std::map<std::int64_t, std::shared_ptr<Jobb>> jobber_;
    std::vector<std::jthread> ferdige_;  // threads of forgotten jobs, joined when the next job starts
};

}  // namespace brakvo::receipts
