#include "app/imports/Duplikatsjekk.h"

#include <algorithm>
#include <vector>

namespace brakvo::imports {

namespace {

std::string avtrykk(std::int64_t aar, const std::string& dato, const std::string& beskrivelse,
                    const std::vector<data::Bilagslinje>& linjer) {
    std::vector<std::string> deler;
    deler.reserve(linjer.size());
    for (const auto& l : linjer)
        deler.push_back(std::to_string(l.kontoId.value_or(0)) + ":" + l.debet.tekst() + ":" + l.kredit.tekst());
    std::sort(deler.begin(), deler.end());
    std::string ut = std::to_string(aar) + '\x1F' + dato + '\x1F' + beskrivelse;
    for (const auto& d : deler) ut += '\x1F' + d;
    return ut;
}

}  // namespace

void Duplikatsjekk::lastAar(std::int64_t aar) {
    if (!lastet_.insert(aar).second) return;
    data::BilagDb bilagDb(db_, klokke_);
    const auto linjer = bilagDb.linjerPerBilag(aar);
    for (const auto& b : bilagDb.iAar(aar)) {
        if (b.slettetTidspunkt) continue;
        const auto it = linjer.find(b.id);
        ++avtrykk_[avtrykk(aar, b.dato, b.beskrivelse,
                           it == linjer.end() ? std::vector<data::Bilagslinje>{} : it->second)];
    }
}

bool Duplikatsjekk::finnesFraFor(const data::NyttBilag& bilag) {
    lastAar(bilag.regnskapsaar);
    const auto it = avtrykk_.find(avtrykk(bilag.regnskapsaar, bilag.dato, bilag.beskrivelse, bilag.linjer));
    if (it == avtrykk_.end() || it->second == 0) return false;
    --it->second;
    return true;
}

}  // namespace brakvo::imports
