#include "app/imports/Duplikatsjekk.h"

#include <algorithm>
#include <cstdio>
#include <variant>
#include <vector>

namespace brakvo::imports {

namespace {

std::string avtrykk(std::int64_t aar, std::string_view dato, std::string_view beskrivelse,
                    std::vector<std::string>& deler) {
    std::sort(deler.begin(), deler.end());
    std::string ut = std::to_string(aar) + '\x1F' + std::string(dato) + '\x1F' + std::string(beskrivelse);
    for (const auto& d : deler) ut += '\x1F' + d;
    return ut;
}

std::string del(std::int64_t kontoId, const grunn::Desimal& debet, const grunn::Desimal& kredit) {
    return std::to_string(kontoId) + ":" + debet.tekst() + ":" + kredit.tekst();
}

// A stored amount in its canonical text, whatever type an older row gave it.
grunn::Desimal beloep(const db::Radvisning::Verdi& v) {
    if (const auto* t = std::get_if<std::string_view>(&v)) return grunn::Desimal::prov(*t).value_or(grunn::Desimal());
    if (const auto* i = std::get_if<std::int64_t>(&v)) return grunn::Desimal(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        char tekst[32];
        std::snprintf(tekst, sizeof tekst, "%.15g", *d);
        return grunn::Desimal::prov(tekst).value_or(grunn::Desimal());
    }
    return grunn::Desimal();
}

std::string tekst(const db::Radvisning::Verdi& v) {
    const auto* t = std::get_if<std::string_view>(&v);
    return t ? std::string(*t) : std::string();
}

}  // namespace

// One pass over the year's vouchers and lines, straight from the statement, so a year of many
// vouchers costs a fingerprint each and no copy of its rows.
void Duplikatsjekk::lastAar(std::int64_t aar) {
    if (!lastet_.insert(aar).second) return;
    std::int64_t bilagId = -1;
    std::string dato, beskrivelse;
    std::vector<std::string> deler;
    const auto ferdig = [&] {
        if (bilagId >= 0) ++avtrykk_[avtrykk(aar, dato, beskrivelse, deler)];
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
            deler.push_back(del(kontoId ? *kontoId : 0, beloep(r.verdi(4)), beloep(r.verdi(5))));
        });
    ferdig();
}

bool Duplikatsjekk::finnesFraFor(const bilag::BilagBygger& bilag) {
    lastAar(bilag.regnskapsaar());
    std::vector<std::string> deler;
    deler.reserve(bilag.linjer().size());
    for (const auto& l : bilag.linjer()) deler.push_back(del(l.kontoId.value_or(0), l.debet, l.kredit));
    const auto it = avtrykk_.find(avtrykk(bilag.regnskapsaar(), bilag.dato().tekst(), bilag.beskrivelse(), deler));
    if (it == avtrykk_.end() || it->second == 0) return false;
    --it->second;
    return true;
}

}  // namespace brakvo::imports
