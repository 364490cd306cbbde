#pragma once
// Receipts being read, each on a worker thread of its own, so the bridge answers while OCR runs;
// the voucher dialog polls a job's progress until its text is there, and cancels it when the
// owner closes the dialog. At most a few readings run at once (each takes a core); the others
// wait their turn. A reading that passes its deadline ends with kForLangTid.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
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
    Lesefremdrift fremdrift;           // steg "venter" until a turn comes
    std::optional<std::string> tekst;  // when done
    std::optional<std::string> feil;   // when reading failed: the owner's message
};

using Kvitteringsleser = std::function<std::string(std::string_view filnavn, std::string_view mimeType,
                                                   const std::vector<std::uint8_t>& data,
                                                   const Fremdriftsmelder& melder, const Avbrudd& avbrudd)>;

// The cores a machine can spare for readings: one is left for the window and the books.
int ledigeKjerner();

class Lesejobber {
public:
    static constexpr std::chrono::seconds kFrist{90};
    static constexpr int kMaksUferdige = 8;

    explicit Lesejobber(Kvitteringsleser leser = lesKvitteringTekst, std::chrono::milliseconds frist = kFrist,
                        int samtidige = ledigeKjerner());
    ~Lesejobber();  // cancels running readings and waits for them
    Lesejobber(const Lesejobber&) = delete;
    Lesejobber& operator=(const Lesejobber&) = delete;

    // Starts reading; the job's id. Refuses (KvitteringFeil) when kMaksUferdige are unfinished.
    std::int64_t start(std::string filnavn, std::string mimeType, std::vector<std::uint8_t> data);
    // The job's state, or none for an unknown id. A finished job is handed out once and forgotten.
    // A reading past its deadline is reported finished with kForLangTid at once, and stopped.
    std::optional<Lesestatus> status(std::int64_t id);
    // Stops the reading and forgets it; an unknown or finished id is no error.
    void avbryt(std::int64_t id);

private:
    struct Jobb {
        Lesestatus status;
        std::optional<std::chrono::steady_clock::time_point> frist;  // set when its turn comes
        bool traadFerdig = false;
        std::jthread traad;
    };
    void les(Jobb& j, const std::string& filnavn, const std::string& mimeType, const std::vector<std::uint8_t>& data,
             std::stop_token stopp);
    void glem(std::map<std::int64_t, std::shared_ptr<Jobb>>::iterator it);

    Kvitteringsleser leser_;
    std::chrono::milliseconds frist_;
    int samtidige_;
    std::mutex laas_;
    std::condition_variable_any tur_;
    int iGang_ = 0;
    std::int64_t nesteId_ = 1;
    std::map<std::int64_t, std::shared_ptr<Jobb>> jobber_;
    std::list<std::shared_ptr<Jobb>> glemte_;  // forgotten jobs whose thread may still run
};

}  // namespace brakvo::receipts
