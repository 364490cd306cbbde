/*
 * Decides whether the attachment check is due, runs it and passes the result on to be stored. The
 * stored text goes through sisteHelsekontroll, whose answer helsekontrollForfaller weighs against
 * the clock; a due or forced run then calls VedleggDb::helsekontroll. Text that cannot be read
 * becomes nullopt and so simply leads to a new run.
 */
#include "data/VedleggHelse.h"

#include <chrono>
#include <iostream>

#include "grunn/JsonLesing.h"

namespace brakvo::data {

std::optional<Helseresultat> sisteHelsekontroll(const std::optional<std::string>& lagretJson) {
    if (!lagretJson) return std::nullopt;
    auto lest = grunn::lesJson(*lagretJson);
    if (!lest || !lest->is_object()) return std::nullopt;
    Json& j = *lest;
    auto kjort = j.find("kjort");
    auto totalt = j.find("totalt");
    if (kjort == j.end() || !kjort->is_string() || totalt == j.end() || !totalt->is_number()) return std::nullopt;
    try {
        // Rewrites the number inside `j` itself, since `totalt` points into it, so that fraJson
        // meets a whole number: 12.0 becomes 12.
        if (totalt->is_number_float()) (*totalt) = static_cast<std::int64_t>(totalt->get<double>());
        return fraJson<Helseresultat>(j);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool helsekontrollForfaller(const std::optional<Helseresultat>& forrige, grunn::klokke::Tidspunkt naa) {
    if (!forrige || !forrige->korrupte.empty() || !forrige->kjort) return true;
    auto kjort = grunn::klokke::lesIso(*forrige->kjort);
    if (!kjort) return true;
    // A run stamped ahead of the clock (the clock set wrong once) must not hold the check back.
    if (*kjort > naa) return true;
    // Strictly more: exactly 24 hours after the last run the check is not yet due.
    return naa - *kjort > std::chrono::hours(24);
}

std::optional<Helseresultat> kjorVedleggHelsekontroll(VedleggDb& vedlegg, const grunn::Klokke& klokke,
                                                      const std::optional<std::string>& lagretJson,
                                                      const std::function<void(const std::string&)>& lagre,
                                                      bool tving) {
    auto forrige = sisteHelsekontroll(lagretJson);
    if (!tving && !helsekontrollForfaller(forrige, klokke.naa())) return forrige;
    try {
        Helseresultat res = vedlegg.helsekontroll();
        // Stamped after the check has finished and before the JSON is made, so the stored text
        // carries the time that the next call reads.
        res.kjort = klokke.naaIso();
        // A try of its own: without it, a failed save would reach the outer catch, which drops the
        // fresh result for the old one or throws.
        try {
            if (lagre) lagre(tilJson(res).dump());
        } catch (const std::exception&) {
            // The check itself stands; the next start simply runs it again.
        }
        if (!res.korrupte.empty()) {
            std::cerr << "[Brakvo] Helsekontroll fant " << res.korrupte.size()
                      << " korrupte vedlegg: " << tilJson(res)["korrupte"].dump() << '\n';
        } else {
            std::cerr << "[Brakvo] Helsekontroll OK: " << res.totalt << " vedlegg sjekket, " << res.backfilt
                      << " backfilt\n";
        }
        return res;
    } catch (const std::exception& e) {
        std::cerr << "[Brakvo] Helsekontroll feilet: " << e.what() << '\n';
        if (tving) throw;
        // This may be nullopt when nothing readable was stored.
        return forrige;
    }
}

}  // namespace brakvo::data
