#include "domain/saldo/Kontoplasser.h"

#include <algorithm>
#include <string>

#include "grunn/Logg.h"

namespace brakvo::saldo {

namespace {
// A table of ids spanning more than this many entries per account (and the few to spare) is
// not worth its memory: the chart is searched instead.
constexpr std::int64_t kTabellPerKonto = 64, kTabellUansett = 4096;
}  // namespace

Kontoplasser::Kontoplasser(std::vector<std::int64_t> kontoIder) : ider_(std::move(kontoIder)) {
    std::sort(ider_.begin(), ider_.end());
    ider_.erase(std::unique(ider_.begin(), ider_.end()), ider_.end());
    if (ider_.empty()) return;
    minste_ = ider_.front();
    // Unsigned: a chart from −2^63 to 2^63 − 1 has a span no signed integer holds.
    const auto spenn = static_cast<std::uint64_t>(ider_.back()) - static_cast<std::uint64_t>(minste_);
    const auto grense =
        static_cast<std::uint64_t>(kTabellUansett + kTabellPerKonto * static_cast<std::int64_t>(ider_.size()));
    if (spenn >= grense) return;
    tabell_.assign(static_cast<std::size_t>(spenn) + 1, -1);
    for (std::size_t p = 0; p < ider_.size(); ++p)
        tabell_[static_cast<std::size_t>(ider_[p] - minste_)] = static_cast<std::int32_t>(p);
}

Kontoplasser Kontoplasser::les(db::Tilkobling& db) {
    std::vector<std::int64_t> ider;
    for (const auto& rad : db.hent("SELECT id FROM konto")) ider.push_back(rad.heltall("id"));
    return Kontoplasser(std::move(ider));
}

std::optional<std::size_t> Kontoplasser::sok(std::int64_t kontoId) const {
    const auto it = std::lower_bound(ider_.begin(), ider_.end(), kontoId);
    if (it == ider_.end() || *it != kontoId) return std::nullopt;
    return static_cast<std::size_t>(it - ider_.begin());
}

void meldKontoerUtenforKontoplanen(std::int64_t antall) {
    if (antall > 0)
        grunn::logg(std::to_string(antall) +
                    " bilagslinjer med en konto-id som ikke finnes i kontoplanen er holdt utenfor summene");
}

}  // namespace brakvo::saldo
