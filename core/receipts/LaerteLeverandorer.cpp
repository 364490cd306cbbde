/*
 * Remembers vendors as JSON items in the local store and reads them back. Looking up and learning
 * both reduce the name to its key with leverandorNokkel, so spellings with the same key share one
 * item. Stored values are parsed by les, which turns anything malformed into none, and learning
 * then writes a fresh item over it. Listing and clearing walk the whole store and pick items by
 * the key prefix.
 */
#include "receipts/LaerteLeverandorer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "grunn/JsonLesing.h"
#include "grunn/LokalLagring.h"

#include "receipts/Leverandorfinner.h"

namespace brakvo::receipts {

using grunn::Dato;

namespace {

using nlohmann::json;

std::string lagernokkel(std::string_view nokkel) { return std::string(kLaertLeverandorPrefiks) + std::string(nokkel); }

// The page can store anything under these keys: each field is taken only with its own type, and
// nothing of the stored value is copied but texts and numbers.
std::string tekstfelt(const json& j, const char* navn) {
    const auto it = j.find(navn);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The account id is the one field an entry cannot do without: if it is missing, or is text or a
// decimal number, the whole entry is rejected. The other fields fall back to an empty text or a
// count of 1.
std::optional<LaertLeverandor> les(std::string_view nokkel, const std::string& verdi) {
    const auto j = grunn::lesJson(verdi);
    if (!j || !j->is_object()) return std::nullopt;
    const auto id = j->find("kontoId");
    if (id == j->end() || !id->is_number_integer()) return std::nullopt;
    LaertLeverandor l;
    l.nokkel = std::string(nokkel);
    l.kontoId = id->get<std::int64_t>();
    l.leverandor = tekstfelt(*j, "leverandor");
    const auto n = j->find("antallGanger");
    l.antallGanger = n != j->end() && n->is_number_integer() ? n->get<std::int64_t>() : 1;
    l.sistBrukt = tekstfelt(*j, "sistBrukt");
    return l;
}

}  // namespace

std::optional<std::int64_t> laertKontoFor(const grunn::LokalLagring& lager, std::string_view leverandor) {
    const std::string nokkel = leverandorNokkel(leverandor);
    // A name without letters or digits has an empty key. All such names would otherwise share one
    // item under the bare prefix.
    if (nokkel.empty()) return std::nullopt;
    const auto verdi = lager.hent(lagernokkel(nokkel));
    if (!verdi) return std::nullopt;
    const auto l = les(nokkel, *verdi);
    return l ? std::optional(l->kontoId) : std::nullopt;
}

void laerLeverandor(grunn::LokalLagring& lager, std::string_view leverandor, std::int64_t kontoId,
                    const Dato& iDagUtc) {
    const std::string nokkel = leverandorNokkel(leverandor);
    if (nokkel.empty()) return;
    const auto verdi = lager.hent(lagernokkel(nokkel));
    auto l = verdi ? les(nokkel, *verdi) : std::nullopt;
    // The name first learned is kept unless it is empty, while account and date are overwritten. A
    // count of 4 becomes 5; a stored 0, negative or largest possible count restarts at 1, so the
    // addition cannot overflow.
    json ut{{"leverandor", l && !l->leverandor.empty() ? l->leverandor : std::string(leverandor)},
            {"kontoId", kontoId},
            {"antallGanger", l && l->antallGanger > 0 && l->antallGanger < std::numeric_limits<std::int64_t>::max()
                                 ? l->antallGanger + 1
                                 : 1},
            {"sistBrukt", iDagUtc.tekst()}};
    lager.sett(lagernokkel(nokkel), ut.dump());
}

std::vector<LaertLeverandor> laerteLeverandorer(const grunn::LokalLagring& lager) {
    std::vector<LaertLeverandor> ut;
    for (const auto& [k, v] : lager.alle())
        if (k.starts_with(kLaertLeverandorPrefiks))
            if (auto l = les(std::string_view(k).substr(kLaertLeverandorPrefiks.size()), v)) ut.push_back(*l);
    // Entries used equally often keep the order the store gave them.
    std::stable_sort(ut.begin(), ut.end(),
                     [](const auto& a, const auto& b) { return a.antallGanger > b.antallGanger; });
    return ut;
}

void glemLeverandor(grunn::LokalLagring& lager, std::string_view nokkel) { lager.fjern(lagernokkel(nokkel)); }

// The prefix alone decides here, so entries too damaged to be listed are removed as well. The keys
// are gathered first, so that nothing is removed while the store is being walked.
void glemAlleLeverandorer(grunn::LokalLagring& lager) {
    std::vector<std::string> nokler;
    for (const auto& [k, v] : lager.alle())
        if (k.starts_with(kLaertLeverandorPrefiks)) nokler.push_back(k);
    lager.fjern(nokler);
}

}  // namespace brakvo::receipts
