// The SAF-T Financial export: the proposed file name, the file written to the path the owner
// picked, and the progress of a running export for the screen to poll.
#include <atomic>

#include "app/SaftEksport.h"
#include "app/Skrivetilgang.h"
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "grunn/Klokke.h"

namespace brakvo::kommandoer {
namespace {

std::atomic<std::int64_t> skrevet{0}, totalt{0};

const bool registrert = [] {
    registrer("saft.filnavn",
              [](const Argumenter& a) -> Json { return app::saftFilnavn(data::getDb(), a.heltall("aar")); });
    registrer("saft.genererSaft", [](const Argumenter& a) -> Json {
        const std::int64_t aar = a.heltall("aar");
        const std::string sti = a.tekst("sti");
        app::kontrollerSkrivesti(sti);
        skrevet = 0;
        totalt = 0;
        const auto res =
            app::lagreSaft(data::getDb(), aar, klokke::iDagUtc(), sti, [](std::int64_t n, std::int64_t av) {
                skrevet = n;
                totalt = av;
            });
        return Json{{"sti", sti}, {"antallBilag", res.antallBilag}, {"utelatteBilag", res.utelatteBilag}};
    });
    registrer("saft.fremdrift", [](const Argumenter&) -> Json {
        return Json{{"skrevet", skrevet.load()}, {"totalt", totalt.load()}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
