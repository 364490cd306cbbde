/*
 * Finds a currency's rate in kroner and converts amounts with it. hentValutakurs validates the
 * request, tries the machine's cache, then fetches CSV from Norges Bank, picks the latest row and
 * scales its value to one unit. Rates for past dates are written back to the same store, which
 * beskjaerKurscache keeps from growing without bound. Cache trouble on writing is swallowed,
 * whereas a bad request, a failed fetch or an empty period throws ValutakursFeil with a code that
 * tells them apart.
 */
#include "net/Valutakurs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "grunn/Beloepsgrense.h"
#include "grunn/JsonLesing.h"
#include "grunn/LokalLagring.h"
#include "grunn/Tekst.h"

namespace brakvo::net {

using grunn::Desimal;

namespace {

using nlohmann::json;

struct Rad {
    std::string dato;
    std::string verdi;
    // A power of ten: 2 means the value is for 100 units. 0 also stands for an absent or
    // unreadable multiplier.
    int multiplikator = 0;
};

// Empty fields are kept, so positions stay in step with the header: "a;;b" gives three fields.
// Quotes get no special treatment.
std::vector<std::string> delt(std::string_view linje) {
    std::vector<std::string> ut;
    for (std::size_t start = 0;;) {
        const auto p = linje.find(';', start);
        ut.emplace_back(linje.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return ut;
        start = p + 1;
    }
}

// Kroner for one unit (or for 100): a positive plain decimal within the bound on money.
std::optional<Desimal> gyldigKurs(std::string_view tekst) {
    auto kurs = grunn::provBeloep(tekst);
    if (!kurs || !kurs->erPositiv()) return std::nullopt;
    return kurs;
}

// The service writes "11.4835"; a comma ("11,4835") is read the same way.
std::optional<Desimal> tallverdi(std::string tekst) {
    std::replace(tekst.begin(), tekst.end(), ',', '.');
    return gyldigKurs(tekst);
}

std::vector<Rad> lesCsv(std::string_view kropp) {
    std::vector<std::string> linjer;
    const std::string t = grunn::trimmet(kropp);
    for (std::size_t start = 0; start <= t.size();) {
        auto p = t.find('\n', start);
        std::string l = t.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linjer.push_back(std::move(l));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    std::vector<Rad> rader;
    // A header alone, or an empty body, holds no rates.
    if (linjer.size() < 2) return rader;
    const auto hode = delt(linjer[0]);
    auto kolonne = [&](std::string_view navn) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < hode.size(); ++i)
            if (grunn::trimmet(hode[i]) == navn) return i;
        return std::nullopt;
    };
    // Columns are found by name, so their order may change. Without both a date and a value
    // column, the rows are read by position instead.
    const auto tid = kolonne("TIME_PERIOD"), verdi = kolonne("OBS_VALUE"), mult = kolonne("UNIT_MULT");
    for (std::size_t i = 1; i < linjer.size(); ++i) {
        const auto felt = delt(linjer[i]);
        Rad r;
        if (tid && verdi) {
            // A row too short to hold both columns is skipped; indexing it would read past its
            // end.
            if (felt.size() <= std::max(*tid, *verdi)) continue;
            r.dato = grunn::trimmet(felt[*tid]);
            r.verdi = grunn::trimmet(felt[*verdi]);
            if (mult && *mult < felt.size()) {
                try {
                    r.multiplikator = std::stoi(grunn::trimmet(felt[*mult]));
                } catch (const std::exception&) {
                    r.multiplikator = 0;
                }
            }
        } else {
            // With no usable header, the last two fields are taken as date and value, and the
            // multiplier stays 0.
            if (felt.size() < 2) continue;
            r.dato = grunn::trimmet(felt[felt.size() - 2]);
            r.verdi = grunn::trimmet(felt.back());
        }
        // A unit of 10^9 or more is no currency's: the row is not read.
        if (r.multiplikator < 0 || r.multiplikator > 8) continue;
        // Rows that get past this have a value tallverdi can read; hentValutakurs relies on it
        // when it dereferences the result unchecked.
        if (!grunn::Dato::prov(r.dato) || !tallverdi(r.verdi)) continue;
        rader.push_back(std::move(r));
    }
    return rader;
}

// Consulted only when the chosen row gives no positive multiplier: these codes are then taken as
// quoted per 100 units.
bool erKvotertPerHundre(std::string_view kode) {
    return kode == "JPY" || kode == "KRW" || kode == "HUF" || kode == "ISK";
}

// USD on 2024-03-15 gives "nb-kurs:USD:2024-03-15". The date is the one asked for, not the rate's
// own, so a weekend has its own item.
std::string cachenokkel(std::string_view kode, std::string_view dato) {
    return std::string(kKursPrefiks) + std::string(kode) + ":" + std::string(dato);
}

std::string tekstfelt(const json& j, const char* navn) {
    const auto it = j.find(navn);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A rate the page or another program left in the store counts only as a positive plain decimal
// with a real rate date; anything else is asked for anew.
std::optional<Valutakurs> fraCache(const grunn::LokalLagring& lager, const std::string& nokkel) {
    const auto verdi = lager.hent(nokkel);
    if (!verdi) return std::nullopt;
    const auto j = grunn::lesJson(*verdi);
    if (!j || !j->is_object()) return std::nullopt;
    const auto kurs = gyldigKurs(tekstfelt(*j, "kurs"));
    const std::string kursDato = tekstfelt(*j, "kursDato");
    if (!kurs || !grunn::Dato::prov(kursDato)) return std::nullopt;
    return Valutakurs{tekstfelt(*j, "valuta"), tekstfelt(*j, "forespurtDato"), kursDato, *kurs, "cache"};
}

void lagre(grunn::LokalLagring& lager, const std::string& nokkel, const Valutakurs& k, std::int64_t naaMs) {
    // The rate is stored as text, which keeps its decimals out of binary floating point. "skrevet"
    // is the time beskjaerKurscache sorts by.
    const json j{{"valuta", k.valuta},
                 {"forespurtDato", k.forespurtDato},
                 {"kursDato", k.kursDato},
                 {"kurs", k.kurs.tekst()},
                 {"skrevet", naaMs}};
    try {
        lager.sett(nokkel, j.dump());
    } catch (const std::exception&) {
        // A full store: make room once and try again; a second failure only costs the cache.
        try {
            beskjaerKurscache(lager, 500);
            lager.sett(nokkel, j.dump());
        } catch (const std::exception&) {
        }
        return;
    }
    static thread_local std::mt19937 tilfeldig{std::random_device{}()};
    // The draw is 0 to 99 and five values pass, so about one write in twenty trims the cache.
    // Trimming walks the whole store, and in between the count may go above 1000.
    if (std::uniform_int_distribution<int>(0, 99)(tilfeldig) < 5) beskjaerKurscache(lager, 1000);
}

}  // namespace

// An empty address counts as not set at both levels, so the standard address is used when neither
// has text.
std::string norgesBankBaseUrl(const Tjenesteadresser& adresser, const Innstilling& innstilling) {
    if (adresser.norgesBankUrl && !adresser.norgesBankUrl->empty()) return *adresser.norgesBankUrl;
    if (auto lagret = innstilling(kNorgesBankUrlNokkel); lagret && !lagret->empty()) return *lagret;
    return kNorgesBankStandardUrl;
}

Valutakurs hentValutakurs(std::string_view kodeInn, std::string_view dato, const Kursoppslag& o) {
    // Phase 1 — the request's own checks.
    const std::string kode = grunn::versaler(kodeInn);
    if (kode.size() != 3 || !std::all_of(kode.begin(), kode.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        throw ValutakursFeil(
            "Ugyldig valutakode: \"" + std::string(kodeInn) + "\". Forventet ISO 4217 (3 store bokstaver).", "ugyldig");
    // Tests the shape only, with a message that names the expected form. A date such as 2024-02-30
    // has the right shape and is left to Dato::prov.
    const bool form = dato.size() == 10 && dato[4] == '-' && dato[7] == '-' &&
                      std::all_of(dato.begin(), dato.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    if (!form)
        throw ValutakursFeil("Ugyldig dato: \"" + std::string(dato) + "\". Forventet yyyy-mm-dd.", "ugyldig_dato");
    const auto d = grunn::Dato::prov(dato);
    if (!d) throw ValutakursFeil("Ugyldig dato: \"" + std::string(dato) + "\".", "ugyldig_dato");

    // Phase 2 — the machine's cache.
    const std::string nokkel = cachenokkel(kode, dato);
    if (o.lager)
        if (auto k = fraCache(*o.lager, nokkel)) return *k;

    // Phase 3 — the service.
    const std::string url = o.baseUrl + (o.baseUrl.ends_with('/') ? "" : "/") + "api/data/EXR/B." + kode +
                            ".NOK.SP?startPeriod=" + d->leggTilDager(-14).tekst() + "&endPeriod=" + d->tekst() +
                            "&format=csv";
    const auto feil = [&](const std::string& indre) {
        return ValutakursFeil("Klarte ikke hente kurs for " + kode + " fra Norges Bank: " + indre, "nettverk");
    };
    HttpSvar svar;
    try {
        svar = utforHttp({"GET", url, {{"Accept", "text/csv"}}, {}}, o.grenser);
    } catch (const std::exception& e) {
        throw feil(e.what());
    }
    if (svar.status < 200 || svar.status >= 300) throw feil("Norges Bank API svarte " + std::to_string(svar.status));

    const auto rader = lesCsv(svar.kropp);
    if (rader.empty()) throw ValutakursFeil("Ingen Norges Bank-kurs funnet for " + kode + " i perioden", "ikke_funnet");
    // Dates written yyyy-mm-dd sort as text in calendar order, so the greatest string is the
    // latest day whatever order the rows came in.
    const auto siste =
        std::max_element(rader.begin(), rader.end(), [](const Rad& a, const Rad& b) { return a.dato < b.dato; });
    Desimal kurs = *tallverdi(siste->verdi);
    // Scales to one unit: a value of 7.05 with multiplier 2 is divided by 10 twice and becomes
    // 0.0705. The row's own multiplier goes before the fixed list, so the two are not both
    // applied.
    if (siste->multiplikator > 0) {
        for (int i = 0; i < siste->multiplikator; ++i) kurs /= Desimal(10);
    } else if (erKvotertPerHundre(kode)) {
        kurs /= Desimal(100);
    }
    // The two dates may differ: a request for a Sunday can carry the Friday before as its
    // kursDato.
    Valutakurs ut{kode, d->tekst(), siste->dato, kurs, "norges-bank"};
    // A rate asked for today or later can still be published or corrected: it is fetched anew.
    if (o.lager && *d < o.iDag) lagre(*o.lager, nokkel, ut, o.naaMs);
    return ut;
}

Desimal omregnTilNok(const Desimal& beloep, const Valutakurs& kurs) {
    // Halves to the even øre: the rest past whole øre decides, and at exactly a half the øre's
    // parity does.
    const Desimal x = beloep * kurs.kurs;
    Desimal ned = x.avrund(2, grunn::Avrunding::Ned);
    // The part cut off, counted in øre: 2.345 is cut to 2.34 and leaves 0.5.
    const Desimal rest = (x - ned).abs() * Desimal(100);
    const Desimal halv = Desimal::fraTekst("0.5");
    const Desimal ore = (ned * Desimal(100)).abs();
    // Odd when halving, cutting and doubling does not give the number back: 235 becomes 117, then
    // 234, and 1 is left over.
    const bool oddetall = !(ore - (ore / Desimal(2)).avrund(0, grunn::Avrunding::Ned) * Desimal(2)).erNull();
    // At exactly a half, 2.345 stays 2.34 because 234 is even, while 2.355 goes to 2.36 because
    // 235 is odd. The step follows the sign, so -2.355 becomes -2.36.
    if (rest > halv || (rest == halv && oddetall))
        return ned + (x.erNegativ() ? Desimal::fraTekst("-0.01") : Desimal::fraTekst("0.01"));
    return ned;
}

void beskjaerKurscache(grunn::LokalLagring& lager, std::size_t antall) {
    std::vector<std::string> fjernes;
    std::vector<std::pair<std::int64_t, std::string>> gyldige;
    for (const auto& [k, v] : lager.alle()) {
        // The store also holds other settings, which must not be counted or removed.
        if (!k.starts_with(kKursPrefiks)) continue;
        const auto j = grunn::lesJson(v);
        if (!j) {
            // Items that do not parse are removed even when the count is within the limit.
            fjernes.push_back(k);
            continue;
        }
        const auto s = j->is_object() ? j->find("skrevet") : j->end();
        // An item without a whole-number "skrevet" counts as written at 0, so it sorts as oldest
        // and is among the first to go.
        gyldige.emplace_back(j->is_object() && s != j->end() && s->is_number_integer() ? s->get<std::int64_t>() : 0, k);
    }
    if (gyldige.size() > antall) {
        // Pairs sort by time and then by key, so the surplus lies at the front: with 1003 items
        // and a limit of 1000, the first three are removed.
        std::sort(gyldige.begin(), gyldige.end());
        for (std::size_t i = 0; i < gyldige.size() - antall; ++i) fjernes.push_back(std::move(gyldige[i].second));
    }
    // One write of the store for all of them: it is rewritten whole for every change.
    if (!fjernes.empty()) lager.fjern(fjernes);
}

}  // namespace brakvo::net
