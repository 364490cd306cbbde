// The SAF-T Financial export: the proposed file name, the file written to the path the owner
// picked, and the progress of a running export for the screen to poll.
#include <atomic>

#include "app/SaftEksport.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {
namespace {

// One export runs at a time from the one window; the screen polls how far it has come.
std::atomic<std::int64_t> skrevet{0}, totalt{0};

}  // namespace

void saft(Register& r) {
    r.leggTil("saft.filnavn",
              [](Okt& o, const Argumenter& a) -> Json { return app::saftFilnavn(o.db(), a.heltall("aar")); });
    r.leggTil("saft.genererSaft", [](Okt& o, const Argumenter& a) -> Json {
        const std::int64_t aar = a.heltall("aar");
        const std::string sti = a.tekst("sti");
        o.kontekst().skrivetilgang().kontroller(sti);
        skrevet = 0;
        totalt = 0;
        const auto res = app::lagreSaft(o.db(), o.klokke(), aar, sti, [](std::int64_t n, std::int64_t av) {
            skrevet = n;
            totalt = av;
        });
        Json utelatte = Json::array();
        for (const auto& u : res.utelatteBilag) utelatte.push_back({{"nummer", u.nummer}, {"grunn", u.grunn}});
        return Json{{"sti", sti}, {"antallBilag", res.antallBilag}, {"utelatteBilag", utelatte}};
    });
    r.leggTil("saft.fremdrift", [](Okt&, const Argumenter&) -> Json {
        return Json{{"skrevet", skrevet.load()}, {"totalt", totalt.load()}};
    });
}

}  // namespace brakvo::commands
