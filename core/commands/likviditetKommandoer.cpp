// The liquidity forecast of the next 3, 6 or 12 months, from the books as of today. Amounts cross
// rounded to øre by the money rule.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/likviditet/Likviditet.h"

namespace brakvo::commands {

void likviditet(Register& r) {
    r.leggTilSvarform(
        "Prognose",
        "{poster: [{dato: tekst, beskrivelse: tekst, beloep: tekst, type: tekst, kategori: tekst}], maaneder: [{aar: "
        "heltall, mnd: heltall, navn: tekst, inn: tekst, ut: tekst, netto: tekst, prognose: tekst}], startsaldo: "
        "tekst, totalInn: tekst, totalUt: tekst, netto: tekst, sluttprognose: tekst, negativ: flagg}");
    r.leggTil("likviditet.prognose", "Prognose", [](Okt& o, const Argumenter& a) -> Json {
        const auto p = likviditet::lagLikviditetsprognose(o.db(), o.klokke(), a.heltall<int>("maaneder"));
        Json poster = Json::array(), maaneder = Json::array();
        for (const auto& post : p.poster)
            poster.push_back({{"dato", post.dato},
                              {"beskrivelse", post.beskrivelse},
                              {"beloep", data::oreJson(post.beloep)},
                              {"type", post.type},
                              {"kategori", post.kategori}});
        for (const auto& m : p.maaneder)
            maaneder.push_back(
                {{"aar", m.aar},
                 {"mnd", m.mnd},
                 {"navn", std::string(likviditet::maanedsforkortelse(m.mnd)) + " " + std::to_string(m.aar)},
                 {"inn", data::oreJson(m.inn)},
                 {"ut", data::oreJson(m.ut)},
                 {"netto", data::oreJson(m.netto)},
                 {"prognose", data::oreJson(m.prognose)}});
        return Json{{"poster", poster},
                    {"maaneder", maaneder},
                    {"startsaldo", data::oreJson(p.startsaldo)},
                    {"totalInn", data::oreJson(p.totalInn)},
                    {"totalUt", data::oreJson(p.totalUt)},
                    {"netto", data::oreJson(p.netto)},
                    {"sluttprognose", data::oreJson(p.sluttprognose)},
                    {"negativ", p.negativ}};
    });
}

}  // namespace brakvo::commands
