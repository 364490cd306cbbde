#include "app/imports/Duplikatsjekk.h"

#include <openssl/sha.h>

#include <algorithm>
#include <string>
#include <variant>

#include "domain/saldo/Bevegelser.h"

namespace brakvo::imports {

namespace {

Duplikatsjekk::Avtrykk avtrykk(std::int64_t aar, std::string_view dato, std::string_view beskrivelse,
                               std::vector<std::string>& deler) {
    std::sort(deler.begin(), deler.end());
    std::string felt = std::to_string(aar) + '\x1F' + std::string(dato) + '\x1F' + std::string(beskrivelse);
    for (const auto& d : deler) felt += '\x1F' + d;
    std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
    SHA256(reinterpret_cast<const unsigned char*>(felt.data()), felt.size(), sum.data());
    Duplikatsjekk::Avtrykk ut{};
    std::copy_n(sum.begin(), ut.size(), ut.begin());
    return ut;
}

std::string del(std::int64_t kontoId, const grunn::Desimal& debet, const grunn::Desimal& kredit) {
    return std::to_string(kontoId) + ":" + debet.tekst() + ":" + kredit.tekst();
}

std::string tekst(const db::Radvisning::Verdi& v) {
    const auto* t = std::get_if<std::string_view>(&v);
    return t ? std::string(*t) : std::string();
}

}  // namespace

// One pass over the year's vouchers and lines, straight from the statement, so a year of many
// vouchers costs a fingerprint each and no copy of its rows.
void Duplikatsjekk::lastAar(std::int64_t aar) {
    if (lastet_.contains(aar)) return;
    std::int64_t bilagId = -1;
    std::string dato, beskrivelse;
    std::vector<std::string> deler;
    std::vector<Avtrykk> lest;
    const auto ferdig = [&] {
        if (bilagId >= 0) lest.push_back(avtrykk(aar, dato, beskrivelse, deler));
        deler.clear();
    };
    db_.forHverRad(
        "SELECT b.id, b.dato, b.beskrivelse, l.konto_id, l.debet, l.kredit, l.id FROM bilag b"
        " LEFT JOIN bilagslinje l ON l.bilag_id = b.id"
        " WHERE b.regnskapsaar = $1 AND b.slettet_tidspunkt IS NULL ORDER BY b.id, l.id",
        {aar}, [&](const db::Radvisning& r) {
            if (r.heltall(0) != bilagId) {
                ferdig();
                bilagId = r.heltall(0);
                dato = tekst(r.verdi(1));
                beskrivelse = tekst(r.verdi(2));
            }
            if (std::holds_alternative<std::monostate>(r.verdi(6))) return;
            const auto konto = r.verdi(3);
            const auto* kontoId = std::get_if<std::int64_t>(&konto);
            // Stored amounts read as the ledger reads them, so a match is a match on the amounts the
            // books show, and one no reader can make sense of is named rather than taken as 0.
            deler.push_back(del(kontoId ? *kontoId : 0, saldo::desimalAv(saldo::lesBeloep(r, 4, 6)),
                                saldo::desimalAv(saldo::lesBeloep(r, 5, 6))));
        });
    ferdig();
    // Only a year read to its end counts as known; one that failed part-way is read again whole.
    std::sort(lest.begin(), lest.end());
    auto& aaret = avtrykk_[aar];
    for (const Avtrykk& a : lest) {
        if (aaret.empty() || aaret.back().first != a) aaret.emplace_back(a, 0);
        ++aaret.back().second;
    }
    aaret.shrink_to_fit();
    umatchet_[aar] = static_cast<std::int64_t>(lest.size());
    lastet_.insert(aar);
}

bool Duplikatsjekk::finnesFraFor(const bilag::BilagBygger& bilag) {
    lastAar(bilag.regnskapsaar());
    // A year the books hold nothing of (a first import) has nothing to match.
    auto& igjen = umatchet_[bilag.regnskapsaar()];
    if (igjen == 0) return false;
    std::vector<std::string> deler;
    deler.reserve(bilag.linjer().size());
    for (const auto& l : bilag.linjer()) deler.push_back(del(l.kontoId.value_or(0), l.debet, l.kredit));
    const Avtrykk soekt = avtrykk(bilag.regnskapsaar(), bilag.dato().tekst(), bilag.beskrivelse(), deler);
    auto& aaret = avtrykk_[bilag.regnskapsaar()];
    const auto it = std::lower_bound(aaret.begin(), aaret.end(), soekt,
                                     [](const auto& post, const Avtrykk& a) { return post.first < a; });
    if (it == aaret.end() || it->first != soekt || it->second == 0) return false;
    --it->second;
    --igjen;
    return true;
}

}  // namespace brakvo::imports
