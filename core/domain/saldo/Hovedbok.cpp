#include "domain/saldo/Hovedbok.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "data/poster/Radverdier.h"
#include "domain/saldo/Bevegelser.h"

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
// An account with more than one line in this many goes through the whole table.
constexpr std::int64_t kAndelForHelPassering = 16;
}  // namespace

Hovedbok::Hovedbok(db::Tilkobling& db, std::int64_t aar) : db_(db), telte_(TelteBilag::lesMedRekkefolge(db, aar)) {}

Hovedbok::Konto Hovedbok::lesKonto(std::int64_t kontoId) {
    constexpr int kLinjeId = 1;
    Konto k;
    Tekstsum debet, kredit;
    // A busy account's lines are cheaper to find in one pass over the whole table than one by
    // one through the account index; a quiet account's the other way round. The index tells
    // the count without reading the table.
    const std::int64_t antall =
        db_.hentEn("SELECT count(*) AS n FROM bilagslinje WHERE konto_id = $1", {kontoId})->heltall("n");
    const std::int64_t alle = db_.hentEn("SELECT coalesce(max(id), 0) AS n FROM bilagslinje")->heltall("n");
    const bool gjennomAlle = antall * kAndelForHelPassering > alle;
    db_.forHverRad(gjennomAlle ? "SELECT bilag_id, id, debet, kredit, konto_id FROM bilagslinje"
                               : "SELECT bilag_id, id, debet, kredit, konto_id FROM bilagslinje WHERE konto_id = $1",
                   gjennomAlle ? db::Verdier{} : db::Verdier{kontoId}, [&](const db::Radvisning& rad) {
                       if (rad.heltall(4) != kontoId) return;
                       const TelteBilag::Bilag* bilag = telte_.finn(rad.heltall(0));
                       if (!bilag) return;
                       const LestBeloep d = lesBeloep(rad, 2, kLinjeId);
                       const LestBeloep c = lesBeloep(rad, 3, kLinjeId);
                       leggTil(debet, d);
                       leggTil(kredit, c);
                       Nokkel n{bilag, rad.heltall(1), 0, -1};
                       if (d.skalert && c.skalert) {
                           n.netto = *d.skalert - *c.skalert;
                       } else {
                           n.rest = static_cast<std::int32_t>(k.rester.size());
                           k.rester.push_back(desimalAv(d) - desimalAv(c));
                       }
                       k.linjer.push_back(n);
                   });
    std::sort(k.linjer.begin(), k.linjer.end(),
              [](const Nokkel& a, const Nokkel& b) { return foerILedger(*a.bilag, a.id, *b.bilag, b.id); });
    k.debet = debet.sum();
    k.kredit = kredit.sum();
    return k;
}

HovedbokSide Hovedbok::lagSide(const data::Konto& konto, const Konto& k, const Desimal& inngaaende, std::int64_t fra,
                               std::int64_t antall) {
    HovedbokSide side;
    side.saldo = lagSaldo(konto, inngaaende, k.debet, k.kredit);
    side.antallLinjer = static_cast<std::int64_t>(k.linjer.size());
    side.fra = std::clamp<std::int64_t>(fra, 0, side.antallLinjer);
    const std::int64_t til = std::min(side.antallLinjer, side.fra + std::max<std::int64_t>(antall, 0));

    // The balance carried into the page: the opening balance and every line before it.
    Tekstsum foer;
    foer.leggTil(inngaaende);
    for (std::int64_t i = 0; i < side.fra; ++i) {
        const Nokkel& n = k.linjer[static_cast<std::size_t>(i)];
        if (n.rest < 0)
            foer.leggTil(n.netto);
        else
            foer.leggTil(k.rester[static_cast<std::size_t>(n.rest)]);
    }
    if (til == side.fra) return side;

    // The page's own texts, by line id.
    nlohmann::json ider = nlohmann::json::array();
    for (std::int64_t i = side.fra; i < til; ++i) ider.push_back(k.linjer[static_cast<std::size_t>(i)].id);
    std::unordered_map<std::int64_t, HovedbokLinje> tekster;
    for (const auto& rad : db_.hent("SELECT bl.id, b.nummer, b.dato, b.beskrivelse AS bilag_tekst,"
                                    " bl.beskrivelse AS linje_tekst, bl.debet, bl.kredit"
                                    " FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id"
                                    " WHERE bl.id IN (SELECT value FROM json_each($1))",
                                    {ider.dump()}))
        tekster.emplace(
            rad.heltall("id"),
            HovedbokLinje{rad.tekst("nummer"), rad.tekst("dato"), rad.tekst("bilag_tekst"), rad.tekst("linje_tekst"),
                          data::lesDesimal(rad, "debet"), data::lesDesimal(rad, "kredit")});

    Desimal saldo = foer.sum();
    side.poster.reserve(static_cast<std::size_t>(til - side.fra));
    for (std::int64_t i = side.fra; i < til; ++i) {
        HovedbokLinje& l = tekster.at(k.linjer[static_cast<std::size_t>(i)].id);
        saldo = saldo + l.debet - l.kredit;
        side.poster.push_back({std::move(l), saldo});
    }
    return side;
}

HovedbokSide Hovedbok::side(const data::Konto& konto, const Desimal& inngaaende, std::int64_t fra,
                            std::int64_t antall) {
    return lagSide(konto, lesKonto(konto.id), inngaaende, fra, antall);
}

void Hovedbok::forHverSide(const data::Konto& konto, const Desimal& inngaaende, std::int64_t sidestorrelse,
                           const std::function<void(const HovedbokSide&)>& hver) {
    const Konto k = lesKonto(konto.id);
    const auto antall = static_cast<std::int64_t>(k.linjer.size());
    std::int64_t fra = 0;
    do {
        hver(lagSide(konto, k, inngaaende, fra, sidestorrelse));
        fra += sidestorrelse;
    } while (fra < antall);
}

}  // namespace brakvo::saldo
