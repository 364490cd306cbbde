/*
 * Turns environment variables into the run's settings and ties the shared objects together. The
 * database opener, the start-up jobs and the settings reader are stored functions that point back
 * into the Kontekst, so they run later and hold only while it lives. tilleggsLaas_ guards the
 * store, the updater and the job set. It is not recursive, so a job or settings look-up that needs
 * one of these must start with the lock free.
 */
#include "app/Kontekst.h"

#include <sys/stat.h>

#include "app/Aapningsfeil.h"
#include "app/DatabaseKopier.h"
#include "grunn/Logg.h"
#include "data/Sok.h"
#include "db/ChecksumReparasjon.h"
#include "db/Laasprove.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::app {

Oppsett oppsettFraMiljo(const std::function<std::optional<std::string>(const char* navn)>& variabel) {
    auto satt = [&](const char* navn) -> std::optional<std::string> {
        auto v = variabel(navn);
        return v && !v->empty() ? v : std::nullopt;
    };
    Oppsett o;
    o.dataMappe = grunn::DataMappe::fra(satt("XDG_CONFIG_HOME"), satt("HOME"));
    if (auto home = satt("HOME")) o.hjemmeMappe = *home;
    if (auto naa = satt("BRAKVO_NOW")) o.fastTid = grunn::klokke::lesIso(*naa);
    // Filled by position, so the order here must follow the fields of Tjenesteadresser; the
    // nullopt only holds its place.
    o.adresser = {satt("BRAKVO_BRREG_URL"),
                  satt("BRAKVO_LEVERANDOR_URL"),
                  satt("BRAKVO_LEVERANDOR_TOKEN"),
                  satt("BRAKVO_GOOGLE_MAPS_URL"),
                  std::nullopt,
                  satt("BRAKVO_NORGES_BANK_URL")};
#if BRAKVO_TESTADRESSER
    // Where updates come from is fixed in a release: only a test build takes a stand-in's address.
    o.adresser.oppdateringUrl = satt("BRAKVO_OPPDATERING_URL");
#endif
    return o;
}

namespace {

// The program's database: a file another program holds locked is said at once; a stale migration
// checksum is repaired (a failure there is only logged), then the file is loaded (created and
// migrated when needed) and the search function installed on the connection.
db::Tilkoblingseier::Aapner aapner(const grunn::DataMappe& mappe, db::MigrerteFiler& migrerte,
                                   const grunn::Klokke& klokke) {
    // The captured references are to members of Kontekst, which cannot be copied and declares them
    // before database_, so they exist before the opener and outlive it.
    return [&mappe, &migrerte, &klokke] {
        const auto fil = db::databaseFil(grunn::kDatabaseUrl, mappe);
        db::provLaas(fil);
        try {
            db::reparerMigrasjonChecksums(mappe);
        } catch (const std::exception& e) {
            grunn::logg(std::string("Migrasjons-checksum-reparasjon feilet: ") + e.what());
        }
        auto ny = db::lastDatabase(fil, migrerte, klokke);
        // A file made now is for the owner alone; its log and index take the same mode.
        for (const char* endelse : {"", "-wal", "-shm"}) ::chmod((fil.string() + endelse).c_str(), S_IRUSR | S_IWUSR);
        data::sok::registrer(*ny);
        return ny;
    };
}

}  // namespace

Kontekst::Kontekst(Oppsett oppsett)
    : oppsett_(std::move(oppsett)),
      klokke_(oppsett_.fastTid),
      database_([this, last = aapner(oppsett_.dataMappe, migrerte_, klokke_)] {
          // An SQL failure is exchanged for the error aapningsfeil makes of it, when it makes one.
          // Otherwise the bare throw passes the original on with its type intact.
          try {
              return last();
          } catch (const db::SqlFeil& e) {
              if (auto f = aapningsfeil(*this, db::databaseFil(grunn::kDatabaseUrl, oppsett_.dataMappe), e)) throw *f;
              throw;
          }
      }),
      bakgrunnsjobber_(std::make_unique<Bakgrunnsjobber>()) {
    tilleggsjobber_.databaseKopi = [this]() -> std::optional<std::string> {
        auto sti = autoBackup(*this);
        return sti ? std::optional(sti->string()) : std::nullopt;
    };
}

Kontekst::~Kontekst() { bakgrunnsjobber_.reset(); }

std::filesystem::path Kontekst::hjemmeMappe() const {
    if (!oppsett_.hjemmeMappe) throw grunn::BrakvoFeil("Fant ikke hjemmemappa (HOME er ikke satt)");
    return *oppsett_.hjemmeMappe;
}

grunn::LokalLagring& Kontekst::lager() {
    // The lock covers only the making. If the constructor throws, lager_ stays empty and the next
    // call tries again; once made it is not replaced, so the returned reference holds as long as
    // the Kontekst.
    std::lock_guard l(tilleggsLaas_);
    if (!lager_) lager_ = std::make_unique<grunn::LokalLagring>(oppsett_.dataMappe.sti() / grunn::kLokalLagringFil);
    return *lager_;
}

net::Innstilling Kontekst::innstilling() {
    // Each look-up goes through lager(), so a missing data folder shows at the first look-up and
    // not here.
    return [this](std::string_view nokkel) { return lager().hent(nokkel); };
}

Kontekst::Tilleggsjobber Kontekst::tilleggsjobber() const {
    // A copy goes out, so the jobs run with the lock released; the update check takes it again in
    // oppdaterer() and lager().
    std::lock_guard l(tilleggsLaas_);
    return tilleggsjobber_;
}

void Kontekst::settTilleggsjobber(Tilleggsjobber jobber) {
    // Replaces the whole set, the constructor's databaseKopi included. After settOppdatering it
    // also drops the update check, unless the new set carries one.
    std::lock_guard l(tilleggsLaas_);
    tilleggsjobber_ = std::move(jobber);
}

void Kontekst::settOppdatering(Oppdateringsoppsett oppsett) {
    if (oppsett_.adresser.oppdateringUrl) oppsett.endepunkt = *oppsett_.adresser.oppdateringUrl;
    std::lock_guard l(tilleggsLaas_);
    oppdaterer_ = std::make_unique<Oppdaterer>(std::move(oppsett));
    // Only stored here, not run, so the lock held now is no obstacle. It finds the updater when it
    // is called.
    tilleggsjobber_.oppdateringssjekk = [this] { return oppdaterer().dagligSjekk(lager(), klokke_); };
}

Oppdaterer& Kontekst::oppdaterer() {
    std::lock_guard l(tilleggsLaas_);
    if (!oppdaterer_)
        throw grunn::BrakvoFeil("Oppdateringer er ikke tilgjengelig i denne kjøringen.", "ikke_tilgjengelig");
    return *oppdaterer_;
}

}  // namespace brakvo::app
