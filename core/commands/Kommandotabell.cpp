// The one list of command files: each file, named after its prefix, adds that prefix's commands.
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

// These declarations must match the definitions in namespace, name and signature, since the table
// below takes their addresses: a declared function without a definition fails at link time. A new
// command file needs two edits here, a declaration and a table entry. With the declaration alone
// the program still builds, but the file's commands never reach the register and `utfor` answers
// them with "ukjent_kommando".
void adresseCacheDb(Register& r);
void aiAktivitet(Register& r);
void aiAktivitetDb(Register& r);
void aiTilkobling(Register& r);
void backupZip(Register& r);
void bilagDb(Register& r);
void bilagJournal(Register& r);
void bilagVedlegg(Register& r);
void bilagsskjema(Register& r);
void brreg(Register& r);
void dashboard(Register& r);
void dataImport(Register& r);
void databaseKopier(Register& r);
void eiendelDb(Register& r);
void eiendeler(Register& r);
void fakturaBokforing(Register& r);
void fakturaDb(Register& r);
void fakturaListe(Register& r);
void fakturaRedigering(Register& r);
void fakturaUtsending(Register& r);
void fastKostnadDb(Register& r);
void fasteKostnader(Register& r);
void firmaDb(Register& r);
void garantiarbeid(Register& r);
void fradrag(Register& r);
void fremdrift(Register& r);
void gjentakendeFaktura(Register& r);
void gjentakendeFakturaDb(Register& r);
void ibPerAarDb(Register& r);
void kjorebok(Register& r);
void innstillinger(Register& r);
void kjorebokDb(Register& r);
void kjoringBokforing(Register& r);
void klokke(Register& r);
void konfigurasjonDb(Register& r);
void kontoDb(Register& r);
void kundeDb(Register& r);
void kvitteringer(Register& r);
void laerteLeverandorer(Register& r);
void likviditet(Register& r);
void lokalLagring(Register& r);
void mobilKvittering(Register& r);
void mva(Register& r);
void nullstilling(Register& r);
void onboarding(Register& r);
void oppdatering(Register& r);
void oppstart(Register& r);
void periodisering(Register& r);
void periodiseringDb(Register& r);
void privatBevegelse(Register& r);
void prosjektDb(Register& r);
void prosjekter(Register& r);
void rapporter(Register& r);
void regler(Register& r);
void saft(Register& r);
void saldoberegner(Register& r);
void seed(Register& r);
void skatt(Register& r);
void skattemelding(Register& r);
void skatteberegning(Register& r);
void tilbudDb(Register& r);
void tilbudListe(Register& r);
void tilbudRedigering(Register& r);
void timeregistreringDb(Register& r);
void valutakurs(Register& r);
void vedleggDb(Register& r);

namespace {
// The array takes its size from its entries, so adding a line is enough. Order does not affect
// lookup, because the register keeps its names in sorted maps. An entry must appear once: with
// `adresseCacheDb` listed twice, the second run would throw at "adresseCacheDb.forslag", its first
// command, and no register would be built.
constexpr void (*kFiler[])(Register&) = {
    // one per line, so that areas added side by side merge cleanly
    adresseCacheDb,
    aiAktivitet,
    aiAktivitetDb,
    aiTilkobling,
    backupZip,
    bilagDb,
    bilagJournal,
    bilagsskjema,
    bilagVedlegg,
    brreg,
    dashboard,
    dataImport,
    databaseKopier,
    eiendelDb,
    eiendeler,
    fakturaBokforing,
    fakturaDb,
    fakturaListe,
    fakturaRedigering,
    fakturaUtsending,
    fasteKostnader,
    fastKostnadDb,
    firmaDb,
    garantiarbeid,
    fradrag,
    fremdrift,
    gjentakendeFaktura,
    gjentakendeFakturaDb,
    ibPerAarDb,
    kjorebok,
    innstillinger,
    kjorebokDb,
    kjoringBokforing,
    klokke,
    konfigurasjonDb,
    kontoDb,
    kundeDb,
    kvitteringer,
    laerteLeverandorer,
    likviditet,
    lokalLagring,
    mobilKvittering,
    mva,
    nullstilling,
    onboarding,
    oppdatering,
    oppstart,
    periodisering,
    periodiseringDb,
    privatBevegelse,
    prosjektDb,
    prosjekter,
    rapporter,
    regler,
    saft,
    saldoberegner,
    seed,
    skatt,
    skattemelding,
    skatteberegning,
    tilbudDb,
    tilbudListe,
    tilbudRedigering,
    timeregistreringDb,
    valutakurs,
    vedleggDb,
};
}  // namespace

// Returns a complete register or throws; a half-filled one never reaches the caller.
Register byggRegister() {
    Register r;
    // Every function fills the same register, so names must be unique across all the files, not
    // just within one. That holds for named shapes too: once `aiAktivitet` has added "Panel",
    // another file naming a shape "Panel" stops the build of the register with std::logic_error.
    for (auto leggTil : kFiler) leggTil(r);
    return r;
}

}  // namespace brakvo::commands
