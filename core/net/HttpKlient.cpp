/*
 * Runs one blocking HTTP exchange per call on a libcurl handle of its own. utforHttp first has
 * tillattAdresse judge the address, which also sets libcurl up, then fills in the options and
 * performs the transfer. Meanwhile libcurl calls skriv, which gathers the body in a Mottak under
 * the size cap, and fremdriftFra if progress was asked for. Failures become NettverkFeil;
 * otherwise status, content type and body are returned.
 */
#include "net/HttpKlient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace brakvo::net {

namespace {

// Global set-up must not run twice at once from different threads. Both tillattAdresse and
// urlKodet call this, since either may be the first to use libcurl.
void initCurl() {
    static std::once_flag en;
    std::call_once(en, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Mottak {
    std::string kropp;
    std::size_t maks;
    bool forStort = false;
};

std::size_t skriv(char* data, std::size_t storrelse, std::size_t antall, void* p) {
    auto* m = static_cast<Mottak*>(p);
    std::size_t n = storrelse * antall;
    // Counts what has arrived, so the cap also holds for a reply that announces no length. It is
    // inclusive: with a cap of 10 and 8 bytes held, 2 more are taken and 3 are refused.
    if (m->kropp.size() + n > m->maks) {
        m->forStort = true;
        return 0;  // aborts the transfer
    }
    m->kropp.append(data, n);
    return n;
}

int fremdriftFra(void* p, curl_off_t totalt, curl_off_t mottatt, curl_off_t, curl_off_t) {
    const auto& f = *static_cast<const HttpForesporsel*>(p);
    // libcurl gives a total of 0 while the length is unknown, which is passed on as no value.
    f.fremdrift(static_cast<std::size_t>(mottatt),
                totalt > 0 ? std::optional(static_cast<std::size_t>(totalt)) : std::nullopt);
    return 0;
}

struct UrlDeler {
    std::string skjema;
    std::string vert;
};

bool delOpp(std::string_view url, UrlDeler& ut) {
    // The address is split by libcurl's own parser, so the check judges the same host that the
    // transfer will use.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return false;
    char* skjema = nullptr;
    char* vert = nullptr;
    bool ok = curl_url_get(u.get(), CURLUPART_SCHEME, &skjema, 0) == CURLUE_OK &&
              curl_url_get(u.get(), CURLUPART_HOST, &vert, 0) == CURLUE_OK;
    // Copies both strings before they are freed below. They start as null, which curl_free
    // accepts, so a half-failed split needs no path of its own.
    if (ok) ut = {skjema, vert};
    curl_free(skjema);
    curl_free(vert);
    return ok;
}

}  // namespace

bool tillattAdresse(std::string_view url) {
    initCurl();
    UrlDeler d;
    if (!delOpp(url, d)) return false;
    // The host must match exactly: plain http to "localhost" is refused.
    return d.skjema == "https" || (d.skjema == "http" && d.vert == "127.0.0.1");
}

std::string urlKodet(std::string_view verdi) {
    initCurl();
    char* k = curl_easy_escape(nullptr, verdi.data(), static_cast<int>(verdi.size()));
    std::string ut = k ? k : "";
    curl_free(k);
    return ut;
}

HttpSvar utforHttp(const HttpForesporsel& f, const HttpGrenser& g) {
    if (!tillattAdresse(f.url)) throw NettverkFeil("Bare HTTPS-adresser kan brukes for eksterne tjenester.");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), curl_easy_cleanup);
    if (!c) throw NettverkFeil("Kunne ikke starte en nettverksforespørsel.");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> hoder(nullptr, curl_slist_free_all);
    for (const auto& [navn, verdi] : f.hoder) {
        std::string linje = navn + ": " + verdi;
        // The list is released first because the append normally returns the same head, which
        // reset would otherwise free. libcurl copies the line, so the local string may go.
        hoder.reset(curl_slist_append(hoder.release(), linje.c_str()));
    }
    Mottak mottak{{}, g.maksSvar};

    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_URL, f.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(g.tilkobling.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(g.total.count()));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(g.maksSvar));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, skriv);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &mottak);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, hoder.get());
    // Sets only the word sent as the method; the body options below make libcurl send f.kropp with
    // it, also for PUT.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, f.metode.c_str());
    if (f.fremdrift) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, fremdriftFra);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &f);
    }
    if (f.metode != "GET" && f.metode != "HEAD") {
        // libcurl keeps the pointer without copying, so f must stay unchanged until the transfer
        // ends. The size is given apart, so a body with NUL bytes goes out whole.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, f.kropp.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(f.kropp.size()));
    }

    CURLcode rc = curl_easy_perform(h);
    // forStort is tested first: an abort from skriv reaches rc as a write error, which would
    // otherwise be reported as lost contact.
    if (mottak.forStort || rc == CURLE_FILESIZE_EXCEEDED) throw NettverkFeil("Svaret fra tjenesten var for stort.");
    if (rc == CURLE_PARTIAL_FILE) throw NettverkFeil("Svaret ble brutt av før alt var mottatt.");
    if (rc == CURLE_OPERATION_TIMEDOUT) throw NettverkFeil("Tjenesten svarte ikke i tide.");
    if (rc != CURLE_OK) throw NettverkFeil(std::string("Fikk ikke kontakt med tjenesten: ") + curl_easy_strerror(rc));

    HttpSvar svar;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &svar.status);
    if (svar.status >= 300 && svar.status < 400)
        throw NettverkFeil("Tjenesten svarte med en omdirigering, som ikke følges.");
    char* type = nullptr;
    // The string belongs to the handle and is null when the reply had no such header, so it is
    // copied while the handle lives.
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) svar.innholdstype = type;
    svar.kropp = std::move(mottak.kropp);
    return svar;
}

}  // namespace brakvo::net
