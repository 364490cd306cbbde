/*
 * Builds requests to the vendor's service and adds the access token to them: in the JSON body of a
 * POST, in the query of a GET. Settings are resolved first, the constructor then checks the
 * address, and the requests go out through utforHttp. postSvar and hentSvar return the reply as it
 * came; post and hent run it through sjekket, which turns a status outside 200–299 into an
 * exception.
 */
#include "net/LeverandorTjeneste.h"
#include "grunn/JsonLesing.h"

namespace brakvo::net {

namespace {

// An empty value counts as not set, so a blank environment variable falls through to the stored
// setting.
std::optional<std::string> satt(const std::optional<std::string>& v) { return v && !v->empty() ? v : std::nullopt; }

// Strips repeated slashes too ("host//" becomes "host"), since the paths appended later bring
// their own leading slash.
std::string uten(std::string s, char slutt) {
    while (!s.empty() && s.back() == slutt) s.pop_back();
    return s;
}

}  // namespace

// Address and token are resolved separately, so one may come from the environment and the other
// from the store.
std::optional<LeverandorKonfig> leverandorKonfig(const Tjenesteadresser& adresser, const Innstilling& innstilling) {
    auto url = satt(adresser.leverandorUrl);
    if (!url) url = innstilling(kLeverandorUrlNokkel);
    auto token = satt(adresser.leverandorToken);
    if (!token) token = innstilling(kLeverandorTokenNokkel);
    if (!url || url->empty() || !token || token->empty()) return std::nullopt;
    return LeverandorKonfig{*url, *token};
}

std::string leverandorFeiltekst(const HttpSvar& svar) {
    const auto j = grunn::lesJson(svar.kropp).value_or(nullptr);
    if (j.is_object()) {
        for (const char* felt : {"feil", "melding"}) {
            auto it = j.find(felt);
            if (it != j.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
        }
    }
    return "HTTP " + std::to_string(svar.status);
}

LeverandorTjeneste::LeverandorTjeneste(LeverandorKonfig konfig, HttpGrenser grenser)
    : konfig_{uten(std::move(konfig.baseUrl), '/'), std::move(konfig.token)}, grenser_(grenser) {
    // Checks the trimmed member, not the parameter, whose strings have already been moved out.
    if (!tillattAdresse(konfig_.baseUrl))
        throw grunn::BrakvoFeil("Adressen til leverandørtjenesten må være en HTTPS-adresse.", "ugyldig_konfigurasjon");
}

LeverandorTjeneste LeverandorTjeneste::fraInnstillinger(const Tjenesteadresser& adresser,
                                                        const Innstilling& innstilling) {
    auto konfig = leverandorKonfig(adresser, innstilling);
    if (!konfig)
        throw grunn::BrakvoFeil("Leverandørtjenesten er ikke satt opp: adresse og tilgangsnøkkel mangler.",
                                "ikke_konfigurert");
    return LeverandorTjeneste(std::move(*konfig));
}

HttpSvar LeverandorTjeneste::sjekket(HttpSvar svar) const {
    if (svar.status < 200 || svar.status >= 300) throw grunn::BrakvoFeil(leverandorFeiltekst(svar), "leverandor");
    return svar;
}

HttpSvar LeverandorTjeneste::postSvar(std::string_view sti, nlohmann::json kropp) const {
    // kropp must be an object or null; indexing another JSON type by key throws. A "token" the
    // caller put there is overwritten.
    kropp["token"] = konfig_.token;
    return utforHttp({"POST", konfig_.baseUrl + std::string(sti), {{"Content-Type", "application/json"}}, kropp.dump()},
                     grenser_);
}

HttpSvar LeverandorTjeneste::hentSvar(std::string_view sti) const {
    std::string url = konfig_.baseUrl + std::string(sti);
    // A path that already has a query gets "&", otherwise "?". The token is encoded because a
    // character such as "&" would otherwise end it early.
    url += (url.find('?') == std::string::npos ? "?" : "&") + std::string("token=") + urlKodet(konfig_.token);
    return utforHttp({"GET", url, {}, {}}, grenser_);
}

nlohmann::json LeverandorTjeneste::post(std::string_view sti, nlohmann::json kropp) const {
    HttpSvar svar = sjekket(postSvar(sti, std::move(kropp)));
    // Tested before parsing, since an empty text is not valid JSON and would be reported as a bad
    // reply.
    if (svar.kropp.empty()) return nullptr;
    auto j = grunn::lesJson(svar.kropp);
    if (!j) throw grunn::BrakvoFeil("Ugyldig svar fra leverandørtjenesten.", "leverandor");
    return std::move(*j);
}

std::string LeverandorTjeneste::hent(std::string_view sti) const { return sjekket(hentSvar(sti)).kropp; }

}  // namespace brakvo::net
