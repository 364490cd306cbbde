// The voucher entry form: its running balance and its save. Lines and the form arrive as the page
// holds them, so empty amounts and a missing account read as no value (the Argumenter rule).
#include "commands/Kommandoregister.h"
#include "commands/Skjemalinjer.h"
#include "data/poster/Felter.h"
#include "domain/bilag/Bilagsskjema.h"
#include "domain/bilag/Kvitteringsutfylling.h"
#include "domain/bilag/MvaForslag.h"
#include "grunn/Logg.h"
#include "receipts/LaerteLeverandorer.h"

namespace brakvo::commands {
namespace {

bilag::Bilagsskjema skjema(const Argumenter& a) {
    const Argumenter s = a.under(a.objekt("skjema"));
    bilag::Bilagsskjema ut;
    ut.dato = s.valgfriTekst("dato").value_or("");
    ut.beskrivelse = s.valgfriTekst("beskrivelse").value_or("");
    ut.prosjektId = s.valgfrittHeltall("prosjektId");
    ut.postert = s.valgfrittFlagg("postert").value_or(false);
    if (s.har("linjer")) ut.linjer = lesSkjemalinjer(s, s.liste("linjer"));
    if (s.har("kvittering")) {
        const Argumenter k = s.under(s.objekt("kvittering"));
        ut.kvittering = bilag::Kvitteringsfil{k.valgfriTekst("filnavn").value_or(""),
                                              data::bytesFraJson(k.raa().value("data", Json()), "data"),
                                              k.valgfriTekst("mimeType").value_or("")};
    }
    ut.leverandor = s.valgfriTekst("leverandor");
    return ut;
}

// The vendor read from the receipt remembers the cost account the owner chose. The voucher is
// already saved: a store that cannot be written costs the memory, not the save.
void laerAvLagret(Okt& o, const bilag::Bilagsskjema& s) {
    if (!s.leverandor) return;
    try {
        if (const auto konto = bilag::kontoAaLaere(o.db(), s.linjer))
            receipts::laerLeverandor(o.kontekst().lager(), *s.leverandor, *konto, o.klokke().iDagUtc());
    } catch (const std::exception& e) {
        grunn::logg(std::string("Kunne ikke huske kontoen for leverandøren: ") + e.what());
    }
}

Json mvakontrollJson(const bilag::Mvakontroll& k) {
    Json forslag = Json::array();
    for (const auto& f : k.forslag)
        forslag.push_back({{"linje", f.linje},
                           {"netto", f.netto.tekst()},
                           {"mvaLinje", skjemalinjeJson(f.mvaLinje)},
                           {"kontoNummer", f.kontoNummer},
                           {"kontoNavn", f.kontoNavn}});
    return {{"koder", k.koder},
            {"forslag", forslag},
            {"kodet", k.mva.kodet.avrund(2).tekst()},
            {"postert", k.mva.postert.avrund(2).tekst()},
            {"differanse", k.mva.differanse.tekst()},
            {"avvik", somValgfri(k.avvik)}};
}

}  // namespace

void bilagsskjema(Register& r) {
    r.leggTil("bilagsskjema.balanse", "Skjemabalanse", [](Okt&, const Argumenter& a) {
        return data::tilJson(bilag::beregnBalanse(lesSkjemalinjer(a, a.liste("linjer"))));
    });
    r.leggTilSvarform(
        "Mvakontroll",
        "{koder: [heltall], forslag: [{linje: heltall, netto: tekst, mvaLinje: {kontoId: heltall?, debet: "
        "tekst?, kredit: tekst?, mvaKode: heltall?}, kontoNummer: heltall, kontoNavn: tekst}], kodet: "
        "tekst, postert: tekst, differanse: tekst, avvik: tekst?}");
    // Each line's VAT code, the VAT line a coded line lacks, and the difference to name before posting.
    r.leggTil("bilagsskjema.mvaKontroll", "Mvakontroll", [](Okt& o, const Argumenter& a) {
        return mvakontrollJson(bilag::kontrollerMva(o.db(), lesSkjemalinjer(a, a.liste("linjer"))));
    });
    r.leggTil(
        "bilagsskjema.lagre", "{id: heltall, nummer: tekst, vedleggId: heltall?}", [](Okt& o, const Argumenter& a) {
            const auto s = skjema(a);
            // The page could not fetch a number to offer: the form's last check says so.
            if (!a.valgfrittFlagg("harBilagsnummer").value_or(true)) {
                const auto b = bilag::beregnBalanse(s.linjer);
                if (auto m =
                        bilag::validerBilag({s.beskrivelse, s.postert, b.balanserer, b.antallGyldigeLinjer, false}))
                    throw bilag::BilagsskjemaFeil(*m, "ugyldig_bilag");
            }
            const auto lagret = bilag::lagreBilag(o.db(), o.klokke(), s);
            laerAvLagret(o, s);
            return Json{{"id", lagret.id}, {"nummer", lagret.nummer}, {"vedleggId", somValgfri(lagret.vedleggId)}};
        });
}

}  // namespace brakvo::commands
