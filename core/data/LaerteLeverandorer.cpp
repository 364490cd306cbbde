/*
 * Lists and removes the learned vendors kept in the local key-value store. The store holds other
 * items too, so all three functions recognise the entries by their key prefix before they read or
 * remove anything.
 */
#include "data/LaerteLeverandorer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

using grunn::BrakvoFeil;
using grunn::LokalLagring;

namespace {

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool erLaert(const std::string& nokkel) { return nokkel.rfind(kLaertLeverandorPrefiks, 0) == 0; }

}  // namespace

std::vector<LaertLeverandor> laerteLeverandorer(const LokalLagring& lager) {
    std::vector<LaertLeverandor> ut;
    for (const auto& [nokkel, verdi] : lager.alle()) {
        if (!erLaert(nokkel)) continue;
        // With exceptions turned off, broken JSON becomes a discarded value, which is not an
        // object and is skipped below like any other non-object.
        const auto j = nlohmann::json::parse(verdi, nullptr, false);
        if (!j.is_object()) continue;
        // A missing member or one of the wrong type gives 0, or an empty text in the next helper,
        // so one odd field does not hide the whole entry.
        auto tall = [&](const char* k) {
            return j.contains(k) && j[k].is_number_integer() ? j[k].get<std::int64_t>() : 0;
        };
        auto tekst = [&](const char* k) {
            return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
        };
        ut.push_back({nokkel, tekst("leverandor"), tall("kontoId"), tall("antallGanger"), tekst("sistBrukt")});
    }
    // The stable sort keeps entries with equal counts in the order the store gave them.
    std::stable_sort(ut.begin(), ut.end(),
                     [](const auto& a, const auto& b) { return a.antallGanger > b.antallGanger; });
    return ut;
}

void glemLeverandor(LokalLagring& lager, const std::string& nokkel) {
    if (!erLaert(nokkel)) throw BrakvoFeil("«" + nokkel + "» er ikke en lært leverandør.", "ugyldig_nokkel");
    lager.fjern(nokkel);
}

void glemAlleLeverandorer(LokalLagring& lager) {
    for (const auto& [nokkel, verdi] : lager.alle())
        if (erLaert(nokkel)) lager.fjern(nokkel);
}

}  // namespace brakvo::data
