// The SAF-T Financial export: the proposed file name, the file written to the path the owner
// picked, one export at a time, followed by the screen as the job "saft".
#include "app/Stitekst.h"
#include "app/SaftEksport.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

void saft(Register& r) {
    r.leggTilSvarform("GenererSaft",
                      "{sti: tekst, antallBilag: heltall, utelatteBilag: [{nummer: tekst, grunn: tekst}]}");
    r.leggTil("saft.filnavn", "tekst",
              [](Okt& o, const Argumenter& a) -> Json { return app::saftFilnavn(o.db(), a.heltall("aar")); });
    r.leggTil("saft.genererSaft", "GenererSaft", [](Okt& o, const Argumenter& a) -> Json {
        const std::int64_t aar = a.heltall("aar");
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        auto& jobb = o.kontekst().fremdrift().jobb("saft");
        return jobb.kjor("En SAF-T-eksport", [&] {
            const auto res = app::lagreSaft(o.db(), o.klokke(), aar, sti, jobb.melder());
            Json utelatte = Json::array();
            for (const auto& u : res.utelatteBilag) utelatte.push_back({{"nummer", u.nummer}, {"grunn", u.grunn}});
            return Json{{"sti", sti}, {"antallBilag", res.antallBilag}, {"utelatteBilag", utelatte}};
        });
    });
}

}  // namespace brakvo::commands
