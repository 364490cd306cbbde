/*
 * Suggests a cost account from a receipt's vendor name and text by walking two fixed rule tables.
 * forsteTreff is the shared search: it folds its input and stops at the first matching row, so
 * table order, not confidence, decides between rows. foreslaaKonto calls it up to three times,
 * first with the name and then with the text against the vendor rules, and last with the text
 * against the text rules, once utenGateadresser has blanked street words. Confidence only matters
 * when a name hit and a text hit compete.
 */
#include "receipts/Kontoregler.h"

#include <algorithm>

#include "receipts/Monster.h"
#include "receipts/Tegn.h"

namespace brakvo::receipts {

namespace {

// Row order matters where patterns overlap: "Sparebank 1 Forsikring" is a bank fee before it is
// insurance. The web domains are the services' own, point included; the developer services
// are the two package registries and the container platform, and the error monitor is Sentry.
const std::vector<Kontoregel> kLeverandorRegler = {
    {{"anthropic", "claude"}, 6420, "Anthropic / Claude", 98},
    {{"apple … develop…", "apple develop…"}, 6420, "Apple Developer", 98},
    {{"github"}, 6420, "GitHub", 98},
    {{"gitlab"}, 6420, "GitLab", 98},
    {{"google workspace", "g suite"}, 6420, "Google Workspace", 98},
    {{"cloudflare"}, 6420, "Cloudflare", 98},
    {{"sectigo"}, 6420, "Sectigo (sertifikat)", 95},
    {{"digicert", "globalsign", "comodo"}, 6420, "Code Signing-sertifikat", 95},
    {{"aws", "*amazon web services"}, 6420, "AWS", 95},
    {{"azure", "*microsoft azure"}, 6420, "Microsoft Azure", 95},
    {{"gcp", "*google cloud"}, 6420, "Google Cloud", 95},
    {{"digitalocean"}, 6420, "DigitalOcean", 95},
    {{"vercel", "netlify"}, 6420, "Hosting-tjeneste", 95},
    {{"notion", "airtable", "asana", "trello", "clickup", "monday.com…"}, 6420, "Produktivitets-verktøy", 90},
    {{"figma", "sketch", "canva", "adobe"}, 6420, "Design-verktøy", 90},
    {{"slack", "discord", "zoom"}, 6420, "Kommunikasjons-verktøy", 90},
    {{"dropbox", "icloud", "box.com", "onedrive"}, 6420, "Skylagring", 90},
    {{"spotify"}, 6420, "Spotify", 85},
    {{"uniweb", "domene…", "namecheap", "godaddy"}, 6420, "Domene", 95},
    {{"brreg", "*brønnøysund"}, 6420, "Brønnøysund/BRREG", 95},
    {{"openai", "chatgpt"}, 6420, "OpenAI / ChatGPT", 98},
    {{"perplexity", "midjourney", "replicate"}, 6420, "AI-tjeneste", 90},
    {{"jetbrains", "vs code"}, 6420, "Utvikler-verktøy", 95},
    {{"npm", "pypi", "docker"}, 6420, "Utvikler-tjeneste", 90},
    {{"sentry", "datadog", "new relic", "grafana"}, 6420, "Monitoring-tjeneste", 95},
    {{"mailchimp", "sendgrid", "postmark", "resend"}, 6420, "E-post-tjeneste", 95},
    {{"twilio"}, 6420, "Twilio (SMS/telefoni-API)", 95},
    {{"google ads", "google adwords"}, 7320, "Google Ads", 98},
    {{"meta platforms", "facebook ads", "instagram ads"}, 7320, "Meta/Facebook Ads", 95},
    {{"linkedin ads", "linkedin marketing"}, 7320, "LinkedIn Ads", 95},
    {{"tiktok ads", "snap ads", "pinterest ads"}, 7320, "Sosiale-medier-ads", 95},
    {{"ahrefs", "semrush", "moz"}, 7320, "SEO-verktøy", 90},
    {{"plausible", "google analytics", "mixpanel", "amplitude"}, 7320, "Analytics-tjeneste", 85},
    {{"nor-way", "*norway bussekspress"}, 7140, "NOR-WAY Buss", 98},
    {{"connect bus"}, 7140, "Connect Bus", 98},
    {{"nettbuss", "unibuss", "tide buss", "vy buss", "boreal", "torghatten"}, 7140, "Buss-operatør", 95},
    {{"flybussen", "flybuss"}, 7140, "Flybussen", 98},
    {{"vy", "nsb"}, 7140, "Vy/NSB tog", 95},
    {{"ruter"}, 7140, "Ruter (Oslo)", 98},
    {{"skyss"}, 7140, "Skyss (Bergen)", 98},
    {{"atb"}, 7140, "AtB (Trondheim)", 98},
    {{"kolumbus"}, 7140, "Kolumbus (Stavanger)", 98},
    {{"agder kollektivtrafikk", "akt"}, 7140, "AKT (Agder)", 95},
    {{"brakar"}, 7140, "Brakar (Buskerud)", 95},
    {{"innlandstrafikk"}, 7140, "Innlandstrafikk", 95},
    {{"flytoget", "airport express"}, 7140, "Flytoget", 98},
    {{"sas", "*scandinavian airlines"}, 7140, "SAS", 95},
    {{"norwegian air", "norwegian.com"}, 7140, "Norwegian", 95},
    {{"widerøe", "wideroe"}, 7140, "Widerøe", 95},
    {{"ryanair", "easyjet", "lufthansa", "klm", "british airways", "air france", "finnair", "turkish airlines"},
     7140,
     "Flyselskap",
     95},
    {{"uber"}, 7140, "Uber", 95},
    {{"bolt", "yango"}, 7140, "Taxi-app", 90},
    {{"taxi", "drosje", "*norgestaxi", "07000"}, 7140, "Taxi", 92},
    {{"scandic"}, 7140, "Scandic hotel", 95},
    {{"thon hotel", "*thon hotels"}, 7140, "Thon Hotel", 95},
    {{"radisson"}, 7140, "Radisson", 95},
    {{"clarion", "quality hotel", "comfort hotel"}, 7140, "Nordic Choice", 95},
    {{"hilton", "marriott", "hyatt", "sheraton", "ibis", "novotel"}, 7140, "Hotellkjede", 90},
    {{"airbnb", "booking.com", "hotels.com", "expedia"}, 7140, "Reise-booking", 90},
    {{"avis", "hertz", "sixt", "europcar", "budget rent"}, 7140, "Leiebil", 92},
    // Fuel is a vehicle cost whoever sells it, the same account as fuel named in the text.
    {{"circle k", "shell", "esso", "st1", "uno-x", "yx"}, 7000, "Drivstoff", 85},
    {{"easypark", "aimo", "parkering"}, 7140, "Parkering", 90},
    {{"fjord1", "norled", "autopass", "ferge", "ferje"}, 7140, "Ferje/bom", 95},
    {{"vipps bedrift", "vipps gebyr", "vipps ms"}, 7770, "Vipps-gebyr", 98},
    {{"stripe … fee", "stripe kostnad…"}, 7770, "Stripe-gebyr", 95},
    {{"payex", "nets", "klarna fee"}, 7770, "Betalingsleverandør-gebyr", 90},
    {{"dnb bank…", "nordea", "sr-bank", "sparebank"}, 7770, "Bankgebyr (sjekk om det er gebyr)", 60},
    {{"telia"}, 6900, "Telia", 95},
    {{"telenor"}, 6900, "Telenor", 95},
    {{"ice norge…", "ice.no"}, 6900, "ice (mobil)", 95},
    {{"onecall", "talkmore", "chess", "phonero"}, 6900, "Mobil-operatør", 92},
    {{"altibox", "get", "homenet", "globalconnect"}, 6900, "Internett", 92},
    {{"eple butikk", "*apple store"}, 6500, "Apple Store (utstyr)", 80},
    {{"elkjøp", "elkjop", "power", "komplett", "clas ohlson"}, 6500, "Elektronikk-butikk", 85},
    {{"jernia", "maxbo", "byggmakker", "obs bygg"}, 6500, "Byggvare", 70},
    {{"gjensidige", "if forsikring", "tryg", "sparebank 1 forsikring", "fremtind", "dnb forsikring", "codan"},
     7500,
     "Forsikring",
     92},
};

// Reached only when no vendor rule fits. Here too the first matching row wins: a text with both
// "diesel" and "buss" goes to 7000, and one with "billett" and "gebyr" to 7140. Confidence stays
// at 55 to 70, so none of these rows exceeds a vendor found in the text.
const std::vector<Kontoregel> kTekstregler = {
    {{"subscription", "abonnement", "monthly plan", "software as a service", "saas", "licens", "nyttårspris"},
     6420,
     "Programvare-abonnement (gjenkjent fra tekst)",
     60},
    {{"diesel", "bensin", "blyfri", "drivstoff", "adblue", "petrol", "gasoline", "fuel"},
     7000,
     "Drivstoff (gjenkjent fra tekst)",
     70},
    {{"billett",   "ticket",    "boarding", "gate",     "togbillett", "bussbillett",    "flybillett", "reise",
      "transport", "kollektiv", "airport",  "lufthavn", "check-in",   "departure",      "avgang",     "buss",
      "bus",       "tog",       "train",    "fly",      "flight",     "booking number", "voksen #x…"},
     7140,
     "Reisekostnad (gjenkjent fra tekst)",
     70},
    {{"advertising", "annonse", "kampanje", "ad spend", "impressions", "clicks", "cpc", "sponsored"},
     7320,
     "Markedsføring (gjenkjent fra tekst)",
     60},
    {{"processing fee", "service charge", "transaction fee", "gebyr", "commission"},
     7770,
     "Bank- og kortgebyr (gjenkjent fra tekst)",
     55},
    {{"mobil … gb", "mobil … minutter", "mobil … sms", "mobile … gb", "mobile … minutter", "mobile … sms",
      "abonnement … gb", "abonnement … minutter", "abonnement … sms", "bredbånd", "fiber"},
     6900,
     "Telefon/internett (gjenkjent fra tekst)",
     60},
};

// "7011 Trondheim": a four-digit postcode standing alone, then the town's name.
bool harPostnummer(std::string_view linje) {
    // The bound leaves room for four digits and at least one more byte, since a postcode ending
    // the line has no town after it.
    for (std::size_t i = 0; i + 4 < linje.size(); ++i) {
        // The number must not begin inside a word or a longer number; otherwise "17011 x" would be
        // accepted from its second digit.
        if (i > 0 && erBokstavEllerSiffer(tegnFor(linje, i))) continue;
        std::size_t s = i;
        while (s < linje.size() && erSiffer(linje[s])) ++s;
        // Exactly four digits: a shorter or longer run is no postcode.
        if (s - i != 4) continue;
        std::size_t etter = s;
        while (etter < linje.size() && erBlank(linje[etter])) ++etter;
        // At least one blank and then a letter must follow, so "7011 12" and "7011-a" are both
        // refused.
        if (etter > s && etter < linje.size() && erBokstavEllerSiffer(tegnVed(linje, etter)) && !erSiffer(linje[etter]))
            return true;
    }
    return false;
}

// "Kongens gate 5", "Kongens gate, 7011 Trondheim": a street word after a name, before a house
// number or on a line with a postcode, says where the shop is, not what was bought, so the text
// rules do not see it ("gate" is also a boarding gate).
std::string utenGateadresser(std::string f) {
    // Expects folded text, since these words are in lower case. The search resumes after the word
    // whether or not it was blanked, so each occurrence is judged once.
    for (std::string_view ord : {"gate", "gata", "vei", "veien", "veg", "vegen", "plass", "torg"})
        for (auto pos = finnMonster(f, ord); pos; pos = finnMonster(f, ord, *pos + ord.size())) {
            std::size_t foran = *pos, etter = *pos + ord.size();
            while (foran > 0 && erBlank(f[foran - 1])) --foran;
            while (etter < f.size() && erBlank(f[etter])) ++etter;
            // The street word must be separated by a blank from a preceding word that does not end
            // in a digit. A "gate" that opens the text has no name before it and stays for the
            // text rules.
            const bool navnForan = foran < *pos && erBokstavEllerSiffer(tegnFor(f, foran)) && !erSiffer(f[foran - 1]);
            // Needs a blank between the street word and the number, as in "kongens gate 5".
            const bool husnummer = etter > *pos + ord.size() && etter < f.size() && erSiffer(f[etter]);
            const std::size_t forrigeSkift = f.rfind('\n', *pos);
            const std::size_t linjestart = forrigeSkift == std::string::npos ? 0 : forrigeSkift + 1;
            // On the last line find gives npos, which min turns into the end of the text.
            const std::size_t linjeslutt = std::min(f.find('\n', *pos), f.size());
            const bool postnummer = harPostnummer(std::string_view(f).substr(linjestart, linjeslutt - linjestart));
            // Overwritten with as many spaces as the word has bytes, so positions stay valid while
            // the loop goes on. "kongens gate 5" loses "gate" but keeps the name and number; "gate
            // b12" without a name or postcode is left alone.
            if (navnForan && (husnummer || postnummer)) f.replace(*pos, ord.size(), ord.size(), ' ');
        }
    return f;
}

Kontoforslag forslag(const Kontoregel& r, bool leverandorRegel) {
    // Vendor rows carry a bare name, so "GitHub" becomes "Gjenkjent GitHub". Text rows already say
    // in their name that they were recognised from the text.
    return {r.kontoNummer, leverandorRegel ? "Gjenkjent " + std::string(r.navn) : std::string(r.navn), r.konfidens};
}

}  // namespace

// The spans look into tables that live as long as the program. Do not call these from another
// file's static initialiser, as the tables may not be filled yet.
std::span<const Kontoregel> LEVERANDOR_REGLER() { return kLeverandorRegler; }
std::span<const Kontoregel> TEKSTREGLER() { return kTekstregler; }

const Kontoregel* forsteTreff(std::span<const Kontoregel> regler, std::string_view tekst) {
    // Done here so callers can pass raw text. Every pattern must therefore be written as folded
    // text looks.
    const std::string f = foldet(tekst);
    for (const auto& r : regler)
        if (trefferEn(f, r.monstre)) return &r;
    return nullptr;
}

Kontoforslag foreslaaKonto(const std::optional<std::string>& leverandor, const std::optional<std::string>& tekst) {
    // A missing name counts as no hit, and the text then decides alone.
    const Kontoregel* navnetreff = leverandor ? forsteTreff(kLeverandorRegler, *leverandor) : nullptr;
    // From 90 upwards the name settles it and the text is not searched at all.
    if (navnetreff && navnetreff->konfidens >= 90) return forslag(*navnetreff, true);
    if (tekst)
        if (const Kontoregel* teksttreff = forsteTreff(kLeverandorRegler, *tekst)) {
            Kontoforslag f = forslag(*teksttreff, true);
            // A vendor named in the text may be there by chance, so it counts for less: 98 becomes
            // 83. The floor also lifts weak rows: a bank fee at 60 would be 45 but becomes 70.
            f.konfidens = std::max(70, f.konfidens - 15);
            // On equal confidence the name wins. With the name "Elkjøp" at 85, "github" in the
            // text reaches only 83 and the account stays 6500; with "Nordea" at 60, "telia" in the
            // text reaches 80 and gives 6900.
            if (!navnetreff || f.konfidens > navnetreff->konfidens) return f;
        }
    if (navnetreff) return forslag(*navnetreff, true);
    if (tekst)
        if (const Kontoregel* r = forsteTreff(kTekstregler, utenGateadresser(foldet(*tekst))))
            return forslag(*r, false);
    // Also the answer when both name and text are missing. Its confidence of 10 lies below
    // MIN_KONFIDENS_FORSLAG, which every row in the two tables exceeds.
    return {kReservekonto, "Ingen treff — velg konto manuelt", 10};
}

}  // namespace brakvo::receipts
