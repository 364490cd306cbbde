#pragma once
// Everything a run of the program shares, built once by the host at start-up (tests build their
// own) and handed to every command: the database connection's owner, the per-machine store, the
// clock, the outside services' addresses, the write scope and the background jobs. The
// environment is read once, into an `Oppsett`, where the context is built; nothing below reads it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Bakgrunnsjobber.h"
#include "app/ForberedtKjoring.h"
#include "app/ForhaandslestSide.h"
#include "app/Jobbfremdrift.h"
#include "app/Oppdatering.h"
#include "app/Skrivetilgang.h"
#include "grunn/LokalLagring.h"
#include "grunn/DataMappe.h"
#include "db/SqlTjeneste.h"
#include "db/Tilkoblingseier.h"
#include "grunn/Klokke.h"
#include "net/Tjenesteadresser.h"
#include "receipts/Lesejobber.h"

namespace brakvo::app {

struct Oppsett {
    grunn::DataMappe dataMappe;                        // XDG_CONFIG_HOME, else HOME
    std::optional<std::filesystem::path> hjemmeMappe;  // HOME: the default backup folder is in it
    std::optional<grunn::klokke::Tidspunkt> fastTid;   // BRAKVO_NOW: end-to-end runs fix the clock
    // BRAKVO_BRREG_URL, BRAKVO_LEVERANDOR_*, BRAKVO_GOOGLE_MAPS_URL, BRAKVO_OPPDATERING_URL
    net::Tjenesteadresser adresser;
};

// The variables above by name, through `variabel` (the host passes the process environment).
// A value that is unset or empty counts as absent.
Oppsett oppsettFraMiljo(const std::function<std::optional<std::string>(const char* navn)>& variabel);

class Kontekst {
public:
    explicit Kontekst(Oppsett oppsett);
    ~Kontekst();  // waits for the background jobs before the connection goes
    Kontekst(const Kontekst&) = delete;
    Kontekst& operator=(const Kontekst&) = delete;

    const grunn::DataMappe& dataMappe() const { return oppsett_.dataMappe; }
    // The home folder; throws "Fant ikke hjemmemappa (HOME er ikke satt)" when there is none.
    std::filesystem::path hjemmeMappe() const;
    const net::Tjenesteadresser& adresser() const { return oppsett_.adresser; }

    db::Tilkoblingseier& database() { return database_; }
    // The per-machine store in the data folder; throws when there is no data folder.
    grunn::LokalLagring& lager();
    // The store as the outside services' clients read their settings.
    net::Innstilling innstilling();
    grunn::Klokke& klokke() { return klokke_; }
    Skrivetilgang& skrivetilgang() { return skrivetilgang_; }
    ForberedteKjoringer& forberedteKjoringer() { return forberedteKjoringer_; }
    Bakgrunnsjobber& bakgrunnsjobber() { return *bakgrunnsjobber_; }
    // Receipts being read on worker threads of their own.
    receipts::Lesejobber& lesejobber() { return *lesejobber_; }
    // The long jobs (exports, imports, backup, restore): one run of a kind at a time, its progress
    // and its last outcome, polled by the screens.
    Fremdriftstavle& fremdrift() { return fremdrift_; }
    // The next page of a paged reply, read while the page before it goes to the screen.
    ForhaandslestSide& forhaandslestSide() { return forhaandslestSide_; }

    // The jobs that other parts of the program provide to the start-up (the database-file copy,
    // the update check); a job that is not set says so in the log and does nothing.
    struct Tilleggsjobber {
        std::function<std::optional<std::string>()> databaseKopi;
        std::function<std::optional<Json>()> oppdateringssjekk;
    };
    Tilleggsjobber tilleggsjobber() const;
    void settTilleggsjobber(Tilleggsjobber jobber);

    // The updater, from the configuration the host carries (an update address in the environment
    // wins over its endpoint); it also becomes the start-up's daily update check.
    void settOppdatering(Oppdateringsoppsett oppsett);
    // Throws "… er ikke tilgjengelig" when the host set none.
    Oppdaterer& oppdaterer();

private:
    Oppsett oppsett_;
    grunn::Klokke klokke_;
    Skrivetilgang skrivetilgang_;
    ForberedteKjoringer forberedteKjoringer_;
    Fremdriftstavle fremdrift_;
    db::MigrerteFiler migrerte_;
    db::Tilkoblingseier database_;
    ForhaandslestSide forhaandslestSide_{database_};  // after the connection: its reader goes first
    std::unique_ptr<grunn::LokalLagring> lager_;
    mutable std::mutex tilleggsLaas_;
    Tilleggsjobber tilleggsjobber_;
    std::unique_ptr<Oppdaterer> oppdaterer_;
    // Last, so their threads are joined before anything they use is destroyed.
    std::unique_ptr<receipts::Lesejobber> lesejobber_ = std::make_unique<receipts::Lesejobber>();
    std::unique_ptr<Bakgrunnsjobber> bakgrunnsjobber_;
};

}  // namespace brakvo::app
