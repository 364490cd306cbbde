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
    // Each voucher's digest as it is read, then sorted and the equal ones counted in place; room
    // for the year's vouchers is made at once, so the list is never copied as it grows.
    std::vector<std::pair<Avtrykk, std::int64_t>> lest;
    lest.reserve(static_cast<std::size_t>(
        db_.hentEn("SELECT count(*) AS n FROM bilag WHERE regnskapsaar = $1 AND slettet_tidspunkt IS NULL", {aar})
            ->heltall("n")));
    const auto ferdig = [&] {
        if (bilagId >= 0) lest.emplace_back(avtrykk(aar, dato, beskrivelse, deler), 1);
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
    const auto antall = static_cast<std::int64_t>(lest.size());
    std::sort(lest.begin(), lest.end());
    auto ut = lest.begin();
    for (auto it = lest.begin(); it != lest.end(); ++it) {
        if (ut != lest.begin() && std::prev(ut)->first == it->first)
            ++std::prev(ut)->second;
        else
            *ut++ = *it;
    }
    lest.erase(ut, lest.end());
    lest.shrink_to_fit();
    avtrykk_[aar] = std::move(lest);
    umatchet_[aar] = antall;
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
