#include "Kjoring.h"

#include <unistd.h>

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "Avslutningssignaler.h"
#include "Prosessloekke.h"
#include "Startvalg.h"
#include "Vinduslaster.h"
#include "app/DatabaseKopier.h"
#include "app/Opprydding.h"
#include "grunn/DataMappe.h"
#include "grunn/Datamappetilgang.h"
#include "grunn/Tempfil.h"
#include "app/Kontekst.h"
#include "bridge/AppKontekst.h"
#include "bridge/BroTjener.h"
#include "bridge/InvokeNokkel.h"
#include "bridge/Kommandoruter.h"
#include "commands/Kommandoregister.h"
#include "platform/LoggendeAapner.h"
#include "platform/NettleserDialog.h"
#include "platform/SkriptetDialog.h"
#include "platform/Tjenester.h"

namespace brakvo::host {

namespace {

std::optional<std::filesystem::path> miljoSti(const char* navn) {
    const char* v = std::getenv(navn);
    if (!v || !*v) return std::nullopt;
    return std::filesystem::path(v);
}

bool miljoEr(const char* navn, std::string_view verdi) {
    const char* v = std::getenv(navn);
    return v && verdi == v;
}

// The one place the core's part of the environment is read.
app::Oppsett kjerneoppsett() {
    return app::oppsettFraMiljo([](const char* navn) -> std::optional<std::string> {
        const char* v = std::getenv(navn);
        return v ? std::optional<std::string>(v) : std::nullopt;
    });
}

int kjorHendelsesloekke(int argc, char** argv, const Startvalg& valg, const AppKontekst& kontekst,
                        const commands::Register& kjernekommandoer) {
    if (const char* port = std::getenv("BRAKVO_DEVTOOLS_PORT"); port && *port && !valg.tjener)
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArray("127.0.0.1:") + port);
    // Without a window only Qt's core is needed; the window's library brings its own application.
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<Vindusdel> vindusdel;
    if (valg.tjener)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        vindusdel = lastVindusdel(argc, argv, kontekst);
    QCoreApplication::setApplicationName(QString::fromStdString(kontekst.produktnavn));
    QCoreApplication::setApplicationVersion(QString::fromStdString(kontekst.versjon));

    // Dialogs: native with a window; scripted when a test names an answer file; else in --serve,
    // the browser's own download and file picker.
    auto svarfil = miljoSti("BRAKVO_DIALOGSVAR");
    SkriptetDialog skriptet(svarfil);
    NettleserDialog nettleser;
    Dialoger& dialoger = svarfil       ? static_cast<Dialoger&>(skriptet)
                         : valg.tjener ? static_cast<Dialoger&>(nettleser)
                                       : vindusdel->dialoger();
    LoggendeAapner loggende;
    Aapner& aapner =
        (valg.tjener || miljoEr("BRAKVO_AAPNER", "logg")) ? static_cast<Aapner&>(loggende) : vindusdel->aapner();
    QtProsess prosess;
    // A stop from outside (the session ending, kill, Ctrl-C) ends the loop as the exit command does.
    Avslutningssignaler signaler([&prosess](int signal) { prosess.avslutt(128 + signal); });

    // Declared before the core, so it goes after it: the core's background jobs, stopped when it
    // goes, may still write a receipt or a workbook into the private folder until then.
    struct TempRydding {
        ~TempRydding() { grunn::tempfil::fjernPrivatMappe(); }
    } tempRydding;
    app::Kontekst kjerne(kjerneoppsett());
    // One program per data folder: a second copy would share the books with writes this one does
    // not see coming (and its restore would pull the file from under them), so it says so and stops.
    std::optional<grunn::Enelaas> enelaas;
    try {
        const auto data = kjerne.dataMappe().sti();
        grunn::gjorPrivat(data);
        enelaas.emplace(data);
    } catch (const std::exception& e) {
        std::cerr << "brakvo: " << e.what() << std::endl;  // the page's first command says why
    }
    if (enelaas && !enelaas->tatt()) {
        std::cerr << "brakvo: " << grunn::kKjorerAllerede << std::endl;
        if (!valg.tjener && !svarfil)
            dialoger.melding(kontekst.produktnavn, std::string(grunn::kKjorerAllerede) + ".", "info");
        return 3;
    }
    app::ryddEtterAvbrutt(kjerne);
    BrukerMapper mapper = BrukerMapper::fraMiljo(kjerne.dataMappe());
    Filomfang filomfang(mapper, [&kjerne] {
        try {
            return app::backupMappe(kjerne);
        } catch (const std::exception&) {
            return std::filesystem::path();  // no HOME and no folder chosen: no copies anywhere
        }
    });
    // Core commands that write where the page says are held to the same scope as the file service.
    kjerne.skrivetilgang().settSjekk([&filomfang](const std::filesystem::path& sti) { return filomfang.tillatt(sti); });
    Plattformtjenester tjenester;
    leggTilAppTjeneste(tjenester, {kontekst.produktnavn, kontekst.identifikator, kontekst.versjon});
    leggTilStiTjeneste(tjenester, mapper);
    leggTilDialogTjeneste(tjenester, dialoger, filomfang);
    leggTilAapnerTjeneste(tjenester, aapner, kontekst.tillatelser, filomfang);
    leggTilProsessTjeneste(tjenester, prosess);
    leggTilFilTjeneste(tjenester, kjerne.skrivetilgang());
    leggTilSkallTjeneste(tjenester, kontekst.tillatelser, kjerne.forberedteKjoringer());
    kjerne.settOppdatering({kontekst.oppdatering.endepunkt, kontekst.oppdatering.offentligNokkel, kontekst.versjon});
    leggTilOppdateringTjeneste(tjenester, kjerne, kontekst.oppdatering.installator);
    Kommandoruter ruter(kontekst.tillatelser, tjenester, kontekst.vindu.label, kjernekommandoer, kjerne);

    const std::string nokkel = nyInvokeNokkel();
    BroTjener tjener(valg.port, [&](int port) {
        return std::make_unique<Bro>(
            port, nokkel, *kontekst.ressurser,
            [&ruter](std::string_view k, const nlohmann::json& a) { return ruter.utfor(k, a); });
    });
    tjener.start();
    const std::string opprinnelse = tjener.bro().opprinnelse();
    // The database opens (a new one is created and migrated) while the page loads, instead of on the
    // page's first request, which waits for it under the lease if it comes sooner.
    std::jthread forhaandsaapning([&kjerne] {
        try {
            (void)kjerne.database().leie();
        } catch (const std::exception&) {
            // The first command opens it again and gives the page the reason.
        }
    });

    if (valg.tjener)
        std::cout << opprinnelse << "/#key=" << nokkel << std::endl;
    else
        vindusdel->vis(opprinnelse, nokkel, dialoger, aapner);
    int status = QCoreApplication::exec();
    if (vindusdel) vindusdel->lukk();
    tjener.stopp();
    kjerne.skrivetilgang().settSjekk({});
    if (prosess.skalStartePaaNytt()) {
        grunn::tempfil::fjernPrivatMappe();
        execv("/proc/self/exe", argv);
        std::cerr << "brakvo: kunne ikke starte på nytt" << std::endl;
        return 1;
    }
    return status;
}

}  // namespace

int run(int argc, char** argv) {
    std::string feil;
    auto valg = lesStartvalg(std::vector<std::string>(argv + 1, argv + argc), feil);
    if (!valg) {
        std::cerr << "brakvo: " << feil << std::endl;
        return 2;
    }
    AppKontekst kontekst = byggKontekstEllerAvslutt([] { return byggAppKontekst(); });
    try {
        // A command name given twice is a fault of the build: the program does not start with it.
        const commands::Register kjernekommandoer = commands::byggRegister();
        return kjorHendelsesloekke(argc, argv, *valg, kontekst, kjernekommandoer);
    } catch (const std::exception& e) {
        std::cerr << "error while running the brakvo application: " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace brakvo::host
