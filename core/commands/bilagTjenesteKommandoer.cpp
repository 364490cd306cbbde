// The commands of the voucher screens: the entry form's balance and save, the journal with its
// detail and trash, attachments, and private withdrawals and deposits.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "domain/bilag/Bilagsskjema.h"
#include "domain/bilag/Journal.h"
#include "domain/bilag/PrivatBevegelse.h"
#include "domain/bilag/Vedleggstjeneste.h"
#include "grunn/Tempfil.h"

namespace brakvo::kommandoer {
namespace {

// An absent key, a null and an empty text all mean no amount, because an untouched form field may
// arrive as any of them. A typed zero is still a value: "0" goes on to desimalFraJson, while ""
// gives nullopt. The field name is passed along to the conversion too.
std::optional<Desimal> valgfriDesimal(const Json& j, const char* felt) {
    const auto it = j.find(felt);
    if (it == j.end() || it->is_null() || (it->is_string() && it->get<std::string>().empty())) return std::nullopt;
    return data::desimalFraJson(*it, felt);
}

// Stricter than valgfriDesimal: absent and null mean no id, but an empty text is refused like any
// other non-integer. The number 12 passes, while "12" and 12.5 go to ugyldigFelt with the field
// name.
std::optional<std::int64_t> valgfriId(const Json& j, const char* felt) {
    const auto it = j.find(felt);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_number_integer()) data::ugyldigFelt(felt, "heltall");
    return it->get<std::int64_t>();
}

// Absent and null both read as empty text, so a caller cannot tell them from a field the owner
// left blank. A number is refused, not converted to text.
std::string tekstFelt(const Json& j, const char* felt) {
    const auto it = j.find(felt);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) data::ugyldigFelt(felt, "tekst");
    return it->get<std::string>();
}

// Reads the lines for both the balance and the save, so the two commands interpret an entry the
// same way. Rows without account or amounts are kept as lines with empty optionals; leaving them
// out of the count is up to the code that computes the balance.
std::vector<bilag::Skjemalinje> skjemalinjer(const Json& liste) {
    if (!liste.is_array()) data::ugyldigFelt("linjer", "liste");
    std::vector<bilag::Skjemalinje> ut;
    for (const auto& l : liste) {
        if (!l.is_object()) data::ugyldigFelt("linjer", "liste med linjer");
        ut.push_back({valgfriId(l, "kontoId"), valgfriDesimal(l, "debet"), valgfriDesimal(l, "kredit")});
    }
    return ut;
}

// The sums and the difference go out as decimal text, while balanserer and antallGyldigeLinjer
// keep their own JSON types.
Json balanseJson(const bilag::Balanse& b) {
    return {{"sumDebet", b.sumDebet.tekst()},
            {"sumKredit", b.sumKredit.tekst()},
            {"differanse", b.differanse.tekst()},
            {"balanserer", b.balanserer},
            {"antallGyldigeLinjer", b.antallGyldigeLinjer}};
}

Json bevegelseJson(const bilag::Bevegelse& b) {
    return {{"beloep", b.beloep.tekst()}, {"bankNetto", b.bankNetto.tekst()}, {"type", b.type}};
}

// Builds the form from the object under skjema. Date and description fall back to empty text here,
// so judging whether they are filled in is left to the later checks and the save.
bilag::Bilagsskjema skjema(const Argumenter& a) {
    const Json& s = a.objekt("skjema");
    bilag::Bilagsskjema ut;
    ut.dato = tekstFelt(s, "dato");
    ut.beskrivelse = tekstFelt(s, "beskrivelse");
    ut.prosjektId = valgfriId(s, "prosjektId");
    // A form that does not say whether it is posted is read as not posted. The default applies
    // when the key is absent.
    ut.postert = s.value("postert", false);
    // A form without linjer gives an empty list, which passes the list check in skjemalinjer and
    // results in no lines.
    ut.linjer = skjemalinjer(s.value("linjer", Json::array()));
    // The receipt stays unset when the key is absent or null. When it is present, its bytes are
    // decoded here, so bad data stops the save before the database is touched.
    if (const auto k = s.find("kvittering"); k != s.end() && !k->is_null()) {
        ut.kvittering = bilag::Kvitteringsfil{tekstFelt(*k, "filnavn"), data::bytesFraJson(k->value("data", Json()), "data"),
                                              tekstFelt(*k, "mimeType")};
    }
    return ut;
}

// The initialiser calls the lambda at once, so the commands are registered as a side effect of
// initialising this constant. The value true is there just to give the constant something to hold.
const bool registrert = [] {
    // Works from the lines alone and does not open the database, so the page can ask again for
    // each change in the form.
    registrer("bilagsskjema.balanse",
              [](const Argumenter& a) { return balanseJson(bilag::beregnBalanse(skjemalinjer(a.liste("linjer")))); });
    registrer("bilagsskjema.lagre", [](const Argumenter& a) {
        // The form is read in full before the number check and the save, so a malformed field is
        // reported first.
        const auto s = skjema(a);
        // The page could not fetch a number to offer: the form's last check says so.
        if (a.raa().contains("harBilagsnummer") && !a.flagg("harBilagsnummer")) {
            // Reached when the page sent harBilagsnummer as false; a page that leaves the key out
            // skips this check. The balance is computed because validerBilag wants its result and
            // line count, and the closing false tells it there is no number. A returned message is
            // thrown before lagreBilag, so nothing is stored.
            const auto b = bilag::beregnBalanse(s.linjer);
            if (auto m = bilag::validerBilag({s.beskrivelse, s.postert, b.balanserer, b.antallGyldigeLinjer, false}))
                throw bilag::BilagsskjemaFeil(*m, "ugyldig_bilag");
        }
        // The reply carries the id and number the save gave the voucher. vedleggId is null when
        // the save returned no attachment id.
        const auto lagret = bilag::lagreBilag(data::getDb(), s);
        return Json{{"id", lagret.id},
                    {"nummer", lagret.nummer},
                    {"vedleggId", lagret.vedleggId ? Json(*lagret.vedleggId) : Json(nullptr)}};
    });

    registrer("bilagJournal.hent", [](const Argumenter& a) {
        // Leaving out sok is the same as searching for an empty text.
        const auto j = bilag::hentJournal(data::getDb(), a.valgfriTekst("sok").value_or(""));
        Json rader = Json::array();
        for (const auto& r : j.bilag)
            rader.push_back({{"bilag", r.bilag}, {"bev", bevegelseJson(r.bev)}, {"vedleggAntall", r.vedleggAntall}});
        return Json{{"bilag", rader},
                    {"antall", j.antall},
                    {"antallSlettede", j.antallSlettede},
                    {"antallHerreloese", j.antallHerreloese}};
    });
    registrer("bilagJournal.detalj", [](const Argumenter& a) {
        const auto d = bilag::hentDetalj(data::getDb(), a.heltall("id"));
        Json linjer = Json::array();
        // A line whose account number is unset is still listed, with null in kontoNummer, so the
        // lines shown remain complete.
        for (const auto& l : d.linjer)
            linjer.push_back({{"linje", l.linje},
                              {"kontoNummer", l.kontoNummer ? Json(*l.kontoNummer) : Json(nullptr)},
                              {"kontoNavn", l.kontoNavn}});
        return Json{{"bilag", d.bilag},
                    {"linjer", linjer},
                    {"sumDebet", d.sumDebet.tekst()},
                    {"sumKredit", d.sumKredit.tekst()},
                    {"vedlegg", d.vedlegg},
                    {"reversertAv", d.reversertAv ? Json(*d.reversertAv) : Json(nullptr)}};
    });
    registrer("bilagJournal.papirkurv", [](const Argumenter&) {
        Json ut = Json::array();
        // Each entry pairs the voucher with its amount as text; an empty trash gives an empty
        // list, not null.
        for (const auto& r : bilag::hentPapirkurv(data::getDb()))
            ut.push_back({{"bilag", r.bilag}, {"beloep", r.beloep.tekst()}});
        return ut;
    });

    registrer("bilagVedlegg.leggTil", [](const Argumenter& a) -> Json {
        // The raw arguments are used for data because the content needs bytesFraJson and not a
        // text getter. An absent key is passed on as a null value under the same field name. Type
        // and note are optional and become empty text.
        return bilag::leggTilVedlegg(data::getDb(), a.heltall("bilagId"), a.tekst("filnavn"),
                                     data::bytesFraJson(a.raa().value("data", Json()), "data"),
                                     a.valgfriTekst("mimeType").value_or(""), a.valgfriTekst("notat").value_or(""));
    });
    registrer("bilagVedlegg.vis", [](const Argumenter& a) {
        const auto v = bilag::visVedlegg(data::getDb(), a.heltall("id"));
        // The bytes are turned into a JSON form by bytesJson, the counterpart of the bytesFraJson
        // used when adding.
        return Json{{"filnavn", v.filnavn}, {"mimeType", v.mimeType}, {"data", data::bytesJson(v.data)}};
    });
    registrer("bilagVedlegg.skrivTilTemp", [](const Argumenter& a) -> Json {
        // The reply is the path of the written file, as text, and not its content. The folder
        // comes from tempfil::privatMappe and cannot be chosen by the page.
        return bilag::skrivVedleggTilTemp(data::getDb(), a.heltall("id"), tempfil::privatMappe()).string();
    });

    registrer("privatBevegelse.bankkontoer",
              [](const Argumenter&) -> Json { return bilag::bankkontoerForPrivat(data::getDb()); });
    registrer("privatBevegelse.bokfor", [](const Argumenter& a) {
        const std::string type = a.tekst("type");
        // This check must stay ahead of the choice below, which treats everything that is not
        // "uttak" as a deposit. Without it a misspelt type would be booked as money paid in.
        if (type != "uttak" && type != "innskudd") data::ugyldigFelt("type", "\"uttak\" eller \"innskudd\"");
        bilag::PrivatBevegelse p;
        p.type = type == "uttak" ? bilag::PrivatType::Uttak : bilag::PrivatType::Innskudd;
        p.bankKontoId = a.heltall("bankKontoId");
        // An amount that is absent, null or empty becomes a default Desimal and is passed on, so
        // judging it is left to bokforPrivatBevegelse.
        p.beloep = valgfriDesimal(a.raa(), "beloep").value_or(Desimal());
        p.dato = a.tekst("dato");
        p.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
        const auto laget = bilag::bokforPrivatBevegelse(data::getDb(), p);
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
