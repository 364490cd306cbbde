// The driving-log screen: the year's list, saving a trip and the collective posting.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/kjorebok/Kjorebokliste.h"
#include "domain/kjorebok/NyKjoring.h"
#include "domain/kjorebok/Samlebokforing.h"
#include "grunn/Tekstformat.h"

namespace brakvo::commands {
namespace {

// Serves the driving-log screen by passing its arguments to the domain functions and shaping what
// they return. listeJson builds the list answer by hand, sending sums through oreJson and distance
// and rate through desimalJson, so they all leave as text. The list, the saving and the posting
// work on the session's database and clock, while the deduction preview needs neither.
Json listeJson(const kjorebok::Kjorebokliste& l) {
    return Json{{"aar", l.aar},
                {"turer", l.turer},
                {"utkast", l.utkast},
                {"ubokforte", l.ubokforte},
                {"sumUbokfort", data::oreJson(l.sumUbokfort)},
                {"sumTotalt", data::oreJson(l.sumTotalt)},
                {"kmTotalt", data::desimalJson(l.kmTotalt)},
                {"sats", data::desimalJson(l.sats)},
                {"bekreftelse", l.bekreftelse}};
}

}  // namespace

void kjorebok(Register& r) {
    // This shape and listeJson describe the same nine keys in two places, so a key that is added,
    // renamed or given another type must be changed in both.
    r.leggTilSvarform("KjorebokListe",
                      "{aar: heltall, turer: [Kjorebok], utkast: [heltall], ubokforte: [heltall], sumUbokfort: tekst, "
                      "sumTotalt: tekst, kmTotalt: tekst, sats: tekst, bekreftelse: tekst}");
    r.leggTil("kjorebok.aar", "[heltall]",
              [](Okt& o, const Argumenter&) -> Json { return kjorebok::kjorebokAar(o.klokke()); });
    r.leggTil("kjorebok.liste", "KjorebokListe", [](Okt& o, const Argumenter& a) {
        return listeJson(kjorebok::kjorebokliste(o.db(), o.klokke(), a.heltall("aar")));
    });
    r.leggTil("kjorebok.lagreKjoring", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        // The fields are filled by position. Kilometres and rate are read the same way, as are the
        // date and the other texts, so two swapped arguments would still compile and end up in the
        // wrong fields.
        kjorebok::NyKjoring k{a.tekst("dato"),          a.valgfriDesimal("kilometer"),
                              a.valgfriDesimal("sats"), a.tekst("fra"),
                              a.tekst("til"),           a.tekst("formal")};
        return kjorebok::lagreKjoring(o.db(), o.klokke(), k);
    });
    r.leggTil("kjorebok.beregnetFradrag", "tekst?", [](Okt&, const Argumenter& a) -> Json {
        // Both inputs are optional, so the page can ask while the form is half filled; when the
        // domain function gives no amount the answer is null and not a zero.
        auto beloep = kjorebok::beregnetFradrag(a.valgfriDesimal("kilometer"), a.valgfriDesimal("sats"));
        return beloep ? data::oreJson(*beloep) : Json(nullptr);
    });
    r.leggTil(
        "kjorebok.bokforSamlebilag", "{bilagsnummer: tekst, antall: heltall, melding: tekst}",
        [](Okt& o, const Argumenter& a) {
            // The year is sent along with the chosen trip ids, and both reach the domain function
            // unchanged. The number and count in the answer come from its result, not from the
            // length of the list that was sent.
            auto s = kjorebok::bokforSamlebilag(o.db(), o.klokke(), a.heltall("aar"), a.idListe("kjoringIder"));
            return Json{
                {"bilagsnummer", s.bilagsnummer},
                {"antall", s.antall},
                {"melding", "✓ Bokført " + grunn::antallAv(static_cast<std::size_t>(s.antall), "kjøring", "kjøringer") +
                                " som bilag " + s.bilagsnummer}};
        });
}

}  // namespace brakvo::commands
