// Private withdrawals and deposits: the bank accounts to choose from, and the posting.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/bilag/PrivatBevegelse.h"

namespace brakvo::commands {

// Registers the two commands for private money movements. The first lists the bank accounts to
// choose from; the second turns loose arguments into one PrivatBevegelse and posts it with the
// session's database and clock.
void privatBevegelse(Register& r) {
    r.leggTil("privatBevegelse.bankkontoer", "[Konto]",
              [](Okt& o, const Argumenter&) -> Json { return bilag::bankkontoerForPrivat(o.db()); });
    r.leggTil("privatBevegelse.bokfor", "OpprettetBilag", [](Okt& o, const Argumenter& a) {
        const std::string type = a.tekst("type");
        // The conversion below tests only for "uttak", so without this check a misspelt word such
        // as "utak" would become a deposit.
        if (type != "uttak" && type != "innskudd") data::ugyldigFelt("type", "\"uttak\" eller \"innskudd\"");
        bilag::PrivatBevegelse p;
        p.type = type == "uttak" ? bilag::PrivatType::Uttak : bilag::PrivatType::Innskudd;
        p.bankKontoId = a.heltall("bankKontoId");
        // A left-out amount goes on as a default-constructed Desimal, so this command does not
        // itself stop a form without one.
        p.beloep = a.valgfriDesimal("beloep").value_or(grunn::Desimal());
        p.dato = a.tekst("dato");
        p.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
        return data::tilJson(bilag::bokforPrivatBevegelse(o.db(), o.klokke(), p));
    });
}

}  // namespace brakvo::commands
