#include "receipts/Lesejobber.h"

#include <algorithm>

namespace brakvo::receipts {

Lesejobber::~Lesejobber() {
    std::map<std::int64_t, std::shared_ptr<Jobb>> jobber;
    std::vector<std::jthread> ferdige;
    {
        std::lock_guard l(laas_);
        jobber.swap(jobber_);
        ferdige.swap(ferdige_);
    }
    // The jthreads join as they go.
}

std::int64_t Lesejobber::start(std::string filnavn, std::string mimeType, std::vector<std::uint8_t> data) {
    std::lock_guard l(laas_);
    ferdige_.clear();
    const auto igang =
        std::count_if(jobber_.begin(), jobber_.end(), [](const auto& j) { return !j.second->status.ferdig; });
    if (igang >= kMaksSamtidig)
        throw KvitteringFeil("Det leses allerede flere kvitteringer. Vent til de er ferdige og prøv igjen.");
    const std::int64_t id = nesteId_++;
    auto jobb = std::make_shared<Jobb>();
    jobber_[id] = jobb;
    Jobb* j = jobb.get();
    jobb->traad =
        std::jthread([this, j, filnavn = std::move(filnavn), mimeType = std::move(mimeType), data = std::move(data)] {
            Lesestatus slutt;
            try {
                slutt.tekst = lesKvitteringTekst(filnavn, mimeType, data, [&](const Lesefremdrift& f) {
                    std::lock_guard l(laas_);
                    j->status.fremdrift = f;
                });
            } catch (const std::bad_alloc&) {
                slutt.feil = "Ikke nok minne til å lese kvitteringen.";
            } catch (const std::exception& e) {
                slutt.feil = e.what();
            }
            std::lock_guard l(laas_);
            slutt.fremdrift = j->status.fremdrift;
            slutt.ferdig = true;
            j->status = std::move(slutt);
        });
    return id;
}

std::optional<Lesestatus> Lesejobber::status(std::int64_t id) {
    std::lock_guard l(laas_);
    const auto it = jobber_.find(id);
    if (it == jobber_.end()) return std::nullopt;
    Lesestatus s = it->second->status;
    if (s.ferdig) {
        ferdige_.push_back(std::move(it->second->traad));
        jobber_.erase(it);
    }
    return s;
}

}  // namespace brakvo::receipts
