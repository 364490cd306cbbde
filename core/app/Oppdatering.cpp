/*
 * Finds a newer version and fetches its package. A check that finds one keeps the offer in
 * tilbud_, and a download works from a copy of that offer, so it needs a successful check earlier
 * in the same run. The package stays in memory until its signature and then its own version have
 * passed, and only then becomes a file. laas_ guards the offer and the progress counters, and is
 * held only for short reads and writes, never across a network call.
 */
#include "app/Oppdatering.h"

#include <chrono>
#include <exception>

#include "formats/deb/DebPakke.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/JsonLesing.h"
#include "grunn/Tempfil.h"
#include "net/HttpKlient.h"
#include "net/Minisign.h"
#include "regler/Versjon.h"

namespace brakvo::app {

using grunn::BrakvoFeil;

namespace {

// Upper bounds for the two replies, in bytes: 1,048,576 for the manifest and 536,870,912 for the
// package.
constexpr std::size_t kMaksManifest = 1024 * 1024;
constexpr std::size_t kMaksPakke = 512ull * 1024 * 1024;
constexpr const char* kPakkenavn = "brakvo-oppdatering.deb";

regler::Versjon versjonAv(const std::string& tekst) {
    auto v = regler::lesVersjon(tekst);
    if (!v) throw BrakvoFeil("Ugyldig versjonsnummer i oppdateringen: «" + tekst + "».", "ugyldig_manifest");
    return *v;
}

// A missing field and one of another type both give empty text: {"version": 38} reads as "".
// Callers decide what empty means; an empty url, for one, is refused in sjekk.
std::string tekstfelt(const Json& j, const char* navn) {
    auto it = j.find(navn);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void kontrollerPakkeversjon(std::string_view pakke, const std::string& tilbudt, const std::string& kjorende) {
    const auto egen = formats::deb::debVersjon(pakke);
    const auto v = egen ? regler::lesVersjon(*egen) : std::nullopt;
    if (!v)
        throw BrakvoFeil("Oppdateringspakken oppgir ingen gyldig versjon. Ingenting ble installert.",
                         "ugyldig_versjon");
    if (regler::sammenlignVersjoner(*v, versjonAv(kjorende)) <= 0)
        throw BrakvoFeil("Oppdateringspakken har versjon " + *egen + ", som ikke er nyere enn versjon " + kjorende +
                             " som kjører. Ingenting ble installert.",
                         "ugyldig_versjon");
    if (regler::sammenlignVersjoner(*v, versjonAv(tilbudt)) != 0)
        throw BrakvoFeil("Oppdateringspakken har versjon " + *egen + ", ikke versjon " +
                             std::string(regler::utenV(tilbudt)) + " som ble tilbudt. Ingenting ble installert.",
                         "ugyldig_versjon");
}

}  // namespace

Json Oppdaterer::sjekk() {
    // Every refusal below is thrown inside this try and comes back as the feil text. A failed
    // check leaves tilbud_ as it was, since only the two completed outcomes write it.
    try {
        net::HttpForesporsel f;
        f.url = oppsett_.endepunkt;
        net::HttpGrenser grenser;
        grenser.maksSvar = kMaksManifest;
        net::HttpSvar svar = net::utforHttp(f, grenser);
        if (svar.status != 200)
            throw BrakvoFeil("Oppdateringstjenesten svarte med status " + std::to_string(svar.status) + ".");
        // Text that cannot be parsed becomes a JSON null, which the object test below refuses
        // together with arrays and plain values.
        const Json manifest = grunn::lesJson(svar.kropp).value_or(nullptr);
        if (!manifest.is_object() || !manifest.contains("version"))
            throw BrakvoFeil("Oppdateringstjenesten sendte et manifest som ikke kan leses.", "ugyldig_manifest");
        const std::string ny = tekstfelt(manifest, "version");
        if (regler::sammenlignVersjoner(versjonAv(ny), versjonAv(oppsett_.versjon)) <= 0) {
            std::lock_guard l(laas_);
            tilbud_.reset();
            return {{"tilgjengelig", false}};
        }
        // Looks for platforms, then the entry named by oppsett_.plattform, such as {"platforms":
        // {"linux-x86_64": {"url": …, "signature": …}}}. The pointer goes into manifest, which
        // must stay alive and unchanged while it is used.
        const Json* pakke = nullptr;
        if (auto p = manifest.find("platforms"); p != manifest.end() && p->is_object())
            if (auto e = p->find(oppsett_.plattform); e != p->end() && e->is_object()) pakke = &*e;
        if (!pakke || tekstfelt(*pakke, "url").empty())
            throw BrakvoFeil("Versjon " + ny + " finnes ikke for denne plattformen (" + oppsett_.plattform + ").");
        {
            // The three fields are replaced together under the lock, so a download never pairs one
            // version's address with another's signature.
            std::lock_guard l(laas_);
            tilbud_ = Tilbud{ny, tekstfelt(*pakke, "url"), tekstfelt(*pakke, "signature")};
        }
        return {{"tilgjengelig", true},
                // "v3.8" is shown as "3.8" behind the screen's own "v".
                {"nyVersjon", std::string(regler::utenV(ny))},
                {"navaerendeVersjon", oppsett_.versjon},
                {"notater", tekstfelt(manifest, "notes")},
                {"dato", tekstfelt(manifest, "pub_date")}};
    } catch (const std::exception& e) {
        return {{"tilgjengelig", false}, {"feil", e.what()}};
    }
}

std::optional<Json> Oppdaterer::dagligSjekk(grunn::LokalLagring& lager, const grunn::Klokke& klokke) {
    using namespace std::chrono;
    // Both times are milliseconds since 1970. With a stamp of 1,000,000, a start at 87,399,999 is
    // 86,399,999 later and skips the check; at 87,400,000 the full interval has passed and it
    // runs.
    const long long naa = duration_cast<milliseconds>(klokke.naa().time_since_epoch()).count();
    if (auto sist = lager.hent(kSisteOppdateringSjekk)) {
        try {
            std::size_t brukt = 0;
            const long long t = std::stoll(*sist, &brukt);
            // stoll stops at the first character that is no digit, so "123abc" would give 123.
            // Comparing brukt with the length rejects such a stamp, and the check runs.
            if (brukt == sist->size() && naa - t < kOppdateringIntervallMs) return std::nullopt;
        } catch (const std::exception&) {
            // not a number: the check runs
        }
    }
    lager.sett(kSisteOppdateringSjekk, std::to_string(naa));
    Json status = sjekk();
    // A failed check also says false here, so its feil text is dropped and the start-up stays
    // quiet.
    if (!status.value("tilgjengelig", false)) return std::nullopt;
    return status;
}

std::filesystem::path Oppdaterer::lastNed() {
    Tilbud tilbud;
    {
        // Testing and setting aktiv_ under one lock lets only one of two simultaneous calls
        // through. The offer is copied, so a check that replaces tilbud_ meanwhile does not
        // disturb this download.
        std::lock_guard l(laas_);
        if (!tilbud_)
            throw BrakvoFeil("Ingen oppdatering er funnet. Sjekk for oppdateringer først.", "ingen_oppdatering");
        if (aktiv_) throw BrakvoFeil("Oppdateringen lastes allerede ned.", "opptatt");
        tilbud = *tilbud_;
        aktiv_ = true;
        mottatt_ = 0;
        totalt_.reset();
    }
    // Clears aktiv_ on every way out, exceptions included. It is created after the block above, so
    // a call refused as "opptatt" does not clear the flag of the download that is running. The
    // counters stay, for fremdrift to show afterwards.
    struct Slutt {
        Oppdaterer& o;
        ~Slutt() {
            std::lock_guard l(o.laas_);
            o.aktiv_ = false;
        }
    } slutt{*this};

    // The key is read first: a program whose own key is broken downloads nothing.
    const net::MinisignNokkel nokkel = net::lesMinisignNokkel(oppsett_.offentligNokkel);
    net::HttpForesporsel f;
    f.url = tilbud.url;
    // Takes the lock itself, so utforHttp must be called without it.
    f.fremdrift = [this](std::size_t mottatt, std::optional<std::size_t> totalt) {
        std::lock_guard l(laas_);
        mottatt_ = mottatt;
        totalt_ = totalt;
    };
    net::HttpSvar svar;
    try {
        net::HttpGrenser grenser;
        grenser.total = std::chrono::minutes(30);
        grenser.maksSvar = kMaksPakke;
        svar = net::utforHttp(f, grenser);
    } catch (const std::exception& e) {
        throw BrakvoFeil(std::string("Nedlastingen av oppdateringen feilet: ") + e.what(), "nedlasting");
    }
    if (svar.status != 200)
        throw BrakvoFeil("Nedlastingen av oppdateringen feilet (status " + std::to_string(svar.status) + ").",
                         "nedlasting");
    {
        // Sets the final count from the body itself, whatever the callback last reported.
        std::lock_guard l(laas_);
        mottatt_ = svar.kropp.size();
    }
    // Phase 2 — the signature over exactly these bytes, which are the ones written below.
    net::verifiserMinisign(svar.kropp, tilbud.signatur, nokkel);
    // Phase 3 — the version the package names itself, which the signature covers (the manifest's
    // does not): an older signed package replayed under a newer number is no update.
    kontrollerPakkeversjon(svar.kropp, tilbud.versjon, oppsett_.versjon);
    return grunn::tempfil::skrivNy(grunn::tempfil::privatMappe(), kPakkenavn, svar.kropp);
}

Json Oppdaterer::fremdrift() const {
    // All three values are read under one lock, so they belong to the same moment.
    std::lock_guard l(laas_);
    return {{"aktiv", aktiv_}, {"mottatt", mottatt_}, {"totalt", totalt_ ? Json(*totalt_) : Json(nullptr)}};
}

}  // namespace brakvo::app
