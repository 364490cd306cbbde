#include "domain/saldo/TelteBilag.h"

#include <algorithm>
#include <unordered_map>

#include "db/Lesere.h"

namespace brakvo::saldo {

namespace {
// With their dates, one pass over the table split over the cores: most vouchers of a large book
// belong to the year asked for, and finding each through the year's index costs more than
// reading them all.
constexpr const char* kTelte = "regnskapsaar = $1 AND postert = 1 AND slettet_tidspunkt IS NULL";

// No more vouchers than the span of ids, read from the two ends of the table. Room reserved for
// them once costs only the pages used, where growing the list copies it and touches fresh memory
// again at every step.
std::size_t idSpenn(db::Tilkobling& db) {
    return static_cast<std::size_t>(
        db.hentEn("SELECT coalesce((SELECT max(id) FROM bilag) - (SELECT min(id) FROM bilag) + 1, 0) AS n")
            ->heltall("n"));
}
}  // namespace

template <class IdAv>
void TelteBilag::merk(std::size_t antall, IdAv idAv) {
    if (antall == 0) return;
    std::int64_t forste = idAv(0), siste = forste;
    for (std::size_t i = 1; i < antall; ++i) {
        forste = std::min(forste, idAv(i));
        siste = std::max(siste, idAv(i));
    }
    forsteId_ = forste;
    plass_.assign(static_cast<std::size_t>(siste - forste + 1), -1);
    for (std::size_t i = 0; i < antall; ++i)
        plass_[static_cast<std::size_t>(idAv(i) - forste)] = bilag_.empty() ? 0 : static_cast<std::int32_t>(i);
}

// Which vouchers count is told by the indexes alone: the year's vouchers less the drafts and the
// trashed ones, a few bytes each, where the table holds every voucher's texts.
TelteBilag TelteBilag::les(db::Tilkobling& db, std::int64_t aar) {
    std::vector<std::int64_t> ider;
    ider.reserve(idSpenn(db));
    db::passerRader(db, "id", "FROM bilag WHERE regnskapsaar = $1", {aar},
                    [&](const db::Verdivisning& rad) { ider.push_back(rad.heltall(0)); });
    TelteBilag t;
    t.merk(ider.size(), [&](std::size_t i) { return ider[i]; });
    const auto fjern = [&](const db::Verdivisning& rad) {
        const std::int64_t i = rad.heltall(0) - t.forsteId_;
        if (i >= 0 && i < static_cast<std::int64_t>(t.plass_.size())) t.plass_[static_cast<std::size_t>(i)] = -1;
    };
    // "postert = 1" as two ranges of its index: anything else (0, a text) is no posted voucher.
    for (const char* ikkeTelt : {"FROM bilag WHERE postert < 1", "FROM bilag WHERE postert > 1",
                                 "FROM bilag WHERE slettet_tidspunkt IS NOT NULL"})
        db::passerRader(db, "id", ikkeTelt, {}, fjern);
    return t;
}

TelteBilag TelteBilag::lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar) {
    // A year has a few hundred distinct dates: each voucher gets the number of its date and the
    // texts are kept once, first by each part and then for them all.
    struct Del {
        std::vector<Bilag> bilag;
        std::vector<std::string> datoer;
        std::unordered_map<std::string, std::uint32_t> datoNr;
    };
    db::Lesere lesere(db, db::lesereFor(db, "bilag"));
    std::vector<Del> deler(lesere.antall());
    const std::size_t spenn = idSpenn(db);
    for (Del& d : deler) d.bilag.reserve(spenn / deler.size() + 1);
    db::passerRaderDelt(lesere, "id, dato, sekvensnummer", "bilag", kTelte, {aar},
                        [&](std::size_t i, const db::Verdivisning& rad) {
                            Del& d = deler[i];
                            const auto dato = rad.verdi(1);
                            const auto* tekst = std::get_if<std::string_view>(&dato);
                            std::string s = tekst ? std::string(*tekst) : std::string();
                            auto [it, ny] = d.datoNr.try_emplace(s, static_cast<std::uint32_t>(d.datoer.size()));
                            if (ny) d.datoer.push_back(std::move(s));
                            d.bilag.push_back({rad.heltall(0), {}, rad.heltall(2), it->second});
                        });

    TelteBilag t;
    std::vector<std::string> datoer;
    std::unordered_map<std::string, std::uint32_t> datoNr;
    std::size_t antall = 0;
    for (const Del& d : deler) antall += d.bilag.size();
    t.bilag_.reserve(antall);
    for (Del& d : deler) {
        std::vector<std::uint32_t> felles(d.datoer.size());
        for (std::size_t j = 0; j < d.datoer.size(); ++j) {
            auto [it, ny] = datoNr.try_emplace(d.datoer[j], static_cast<std::uint32_t>(datoer.size()));
            if (ny) datoer.push_back(std::move(d.datoer[j]));
            felles[j] = it->second;
        }
        for (Bilag& b : d.bilag) {
            b.datoNr = felles[b.datoNr];
            t.bilag_.push_back(b);
        }
    }
    t.merk(t.bilag_.size(), [&](std::size_t i) { return t.bilag_[i].id; });
    t.nummererDatoer(std::move(datoer));
    return t;
}

// The dates in text order, so the ledger sorts by a small number instead of a text and finds the
// vouchers of a date without searching them all.
void TelteBilag::nummererDatoer(std::vector<std::string> datoer) {
    std::vector<std::uint32_t> rekkefolge(datoer.size());
    for (std::uint32_t i = 0; i < rekkefolge.size(); ++i) rekkefolge[i] = i;
    std::sort(rekkefolge.begin(), rekkefolge.end(),
              [&](std::uint32_t a, std::uint32_t b) { return datoer[a] < datoer[b]; });
    std::vector<std::uint32_t> nytt(datoer.size());
    datoer_.reserve(datoer.size());
    for (std::uint32_t plass = 0; plass < rekkefolge.size(); ++plass) {
        nytt[rekkefolge[plass]] = plass;
        datoer_.push_back(std::move(datoer[rekkefolge[plass]]));
    }

    datoStart_.assign(datoer_.size() + 1, 0);
    for (Bilag& b : bilag_) {
        b.datoNr = nytt[b.datoNr];
        b.dato = datoer_[b.datoNr];
        ++datoStart_[b.datoNr + 1];
    }
    for (std::size_t i = 1; i < datoStart_.size(); ++i) datoStart_[i] += datoStart_[i - 1];
    etterDato_.resize(bilag_.size());
    std::vector<std::size_t> neste(datoStart_.begin(), datoStart_.end() - 1);
    for (std::size_t i = 0; i < bilag_.size(); ++i)
        etterDato_[neste[bilag_[i].datoNr]++] = static_cast<std::int32_t>(i);
}

std::vector<std::int64_t> TelteBilag::paaDatoer(std::uint32_t fra, std::uint32_t til) const {
    std::vector<std::int64_t> ider;
    til = std::min(til, antallDatoer());
    if (fra >= til) return ider;
    ider.reserve(datoStart_[til] - datoStart_[fra]);
    for (std::size_t i = datoStart_[fra]; i < datoStart_[til]; ++i)
        ider.push_back(bilag_[static_cast<std::size_t>(etterDato_[i])].id);
    return ider;
}

}  // namespace brakvo::saldo
