#include "app/Jobbfremdrift.h"

namespace brakvo::app {

std::function<void(std::int64_t, std::int64_t)> Jobbfremdrift::start() {
    ferdig_ = 0;
    totalt_ = 0;
    return [this](std::int64_t ferdig, std::int64_t totalt) {
        ferdig_ = ferdig;
        totalt_ = totalt;
    };
}

Jobbfremdrift& Fremdriftstavle::jobb(std::string_view navn) {
    std::lock_guard laas(laas_);
    auto it = jobber_.find(navn);
    if (it == jobber_.end()) it = jobber_.emplace(std::string(navn), std::make_unique<Jobbfremdrift>()).first;
    return *it->second;
}

}  // namespace brakvo::app
