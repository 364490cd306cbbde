/*
 * Turns a request into a reply through checks in a fixed order: Host, Origin, then either the
 * command path or an asset. ipc checks the key, size and nesting before it parses the body and
 * hands the command to utforer_; ressurs answers from the table and asks for no key. behandle is
 * the one public way in and adds the same protective headers to what either returns, refusals
 * included.
 */
#include "bridge/Bro.h"

#include "bridge/InvokeNokkel.h"
#include "grunn/JsonLesing.h"

namespace brakvo::host {

// dump throws on text that is not valid UTF-8, so melding must be.
BroSvar avvist(int status, const std::string& melding, const char* kode) {
    nlohmann::json f = {{"feil", melding}, {"kode", kode}};
    return {status, "application/json", f.dump(), {}};
}

Bro::Bro(int port, std::string nokkel, const Ressurstabell& ressurser, Utforer utforer)
    : vert_("127.0.0.1:" + std::to_string(port)),
      opprinnelse_("http://" + vert_),
      nokkel_(std::move(nokkel)),
      ressurser_(ressurser),
      utforer_(std::move(utforer)) {}

BroSvar Bro::behandle(const Foresporsel& f) const {
    // Called on the spot, so that each early return still passes the header lines below.
    BroSvar svar = [&] {
        // A page of another site that resolves its own name to 127.0.0.1 sends its own Host.
        if (f.host != vert_) return avvist(403, "Ugyldig Host-hode.", "ugyldig_vert");
        // A missing Origin passes, as browsers leave it out of ordinary page loads; a missing Host
        // was refused above, since an empty optional differs from any text.
        if (f.origin && *f.origin != opprinnelse_) return avvist(403, "Ukjent opprinnelse.", "ugyldig_opprinnelse");
        if (f.sti == "/ipc") return ipc(f);
        if (f.metode != "GET" && f.metode != "HEAD") return avvist(405, "Metoden er ikke tillatt.", "ugyldig_metode");
        return ressurs(f);
    }();
    svar.hoder.emplace_back("Content-Security-Policy", kInnholdspolicy);
    svar.hoder.emplace_back("X-Content-Type-Options", "nosniff");
    svar.hoder.emplace_back("Referrer-Policy", "no-referrer");
    svar.hoder.emplace_back("Cache-Control", "no-store");
    return svar;
}

BroSvar Bro::ipc(const Foresporsel& f) const {
    if (f.metode != "POST") return avvist(405, "Metoden er ikke tillatt.", "ugyldig_metode");
    // Comes before the body is looked at, so a caller without the key cannot make the program
    // parse anything.
    if (!f.nokkel || !nokkelStemmer(nokkel_, *f.nokkel))
        return avvist(401, "Mangler eller feil nøkkel.", "ugyldig_nokkel");
    if (f.kropp.size() > kMaksForesporsel) return avvist(413, "Forespørselen er for stor.", "for_stor");
    // Refused before the parser builds (and the dispatch copies) a value that deep.
    if (grunn::jsonForDyp(f.kropp, kMaksNesting))
        return avvist(400, "Forespørselen er nestet for dypt (mer enn " + std::to_string(kMaksNesting) + " nivåer).",
                      "for_dyp");

    auto lest = grunn::lesJson(f.kropp, kMaksNesting);
    if (!lest)
        return avvist(400, "Ugyldig forespørsel: ventet {\"cmd\": tekst, \"args\": objekt}.", "ugyldig_foresporsel");
    auto& melding = *lest;
    if (!melding.is_object() || !melding.contains("cmd") || !melding["cmd"].is_string())
        return avvist(400, "Ugyldig forespørsel: ventet {\"cmd\": tekst, \"args\": objekt}.", "ugyldig_foresporsel");
    // Covers a missing "args", and the next line an explicit null; other types, such as a list,
    // reach utforer_ unchanged.
    nlohmann::json args = melding.value("args", nlohmann::json::object());
    if (args.is_null()) args = nlohmann::json::object();

    Utfall u = utforer_(melding["cmd"].get<std::string>(), args);
    // A command that fails gives 400 just as a malformed request does, so the body must tell them
    // apart.
    return {u.ok ? 200 : 400, "application/json", std::move(u.json), {}};
}

BroSvar Bro::ressurs(const Foresporsel& f) const {
    auto r = ressurser_.hent(f.sti);
    if (!r) return {404, "text/plain; charset=utf-8", "asset not found: " + f.sti, {}};
    // The stored Brotli bytes go out as they are; nothing is compressed per request.
    BroSvar svar{200, std::move(r->innholdstype), std::string(f.godtarBrotli ? r->komprimert : r->innhold), {}};
    if (f.godtarBrotli) svar.hoder.emplace_back("Content-Encoding", "br");
    // Sent with both forms, so that a cache does not give Brotli bytes to a client that cannot
    // read them.
    svar.hoder.emplace_back("Vary", "Accept-Encoding");
    // Cleared last, so a HEAD reply keeps the status, type and headers set for GET.
    if (f.metode == "HEAD") svar.kropp.clear();
    return svar;
}

}  // namespace brakvo::host
