#pragma once
// Norges Bank's exchange rates: the rate of a currency for a date (the latest business day up to
// 14 days before it), cached per machine under "nb-kurs:<VAL>:<date>", and conversion to kroner.
// The service's base address is a setting ("brakvo.norges_bank_url", or BRAKVO_NORGES_BANK_URL in
// the environment, which wins), so tests point it at a loopback stand-in.
#include <cstdint>
#include <string>
#include <string_view>

#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "grunn/LokalLagring.h"
#include "net/HttpKlient.h"
#include "net/Tjenesteadresser.h"

namespace brakvo::net {

inline constexpr const char* kNorgesBankUrlNokkel = "brakvo.norges_bank_url";
inline constexpr const char* kNorgesBankStandardUrl = "https://data.norges-bank.no";
inline constexpr std::string_view kKursPrefiks = "nb-kurs:";

class ValutakursFeil : public grunn::BrakvoFeil {
public:
    ValutakursFeil(const std::string& melding, const std::string& kode) : grunn::BrakvoFeil(melding, kode) {}
};

struct Valutakurs {
    std::string valuta;
    std::string forespurtDato;
    std::string kursDato;
    grunn::Desimal kurs;  // kroner for one unit
    std::string kilde;    // "norges-bank" or "cache"
};

std::string norgesBankBaseUrl(const Tjenesteadresser& adresser, const Innstilling& innstilling);

struct Kursoppslag {
    std::string baseUrl;
    grunn::LokalLagring* lager = nullptr;  // none: nothing is read or stored
    grunn::Dato iDag;                      // a rate for today or later may still change: not kept
    std::int64_t naaMs = 0;                // the cache item's `skrevet`
    HttpGrenser grenser = {};
};

Valutakurs hentValutakurs(std::string_view kode, std::string_view dato, const Kursoppslag& oppslag);

// Amount × rate to øre, halves to the even neighbour.
grunn::Desimal omregnTilNok(const grunn::Desimal& beloep, const Valutakurs& kurs);

// Keeps the `antall` most recently written rate items; unreadable items go first.
void beskjaerKurscache(grunn::LokalLagring& lager, std::size_t antall);

}  // namespace brakvo::net
