#include "domain/faktura/FakturaUtsending.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "data/poster/Bytekonvertering.h"
#include "data/FakturaDb.h"
#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/KundeDb.h"
#include "data/UskadetFaktura.h"
#include "domain/faktura/FakturaEpost.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "grunn/Tekstformat.h"
#include "grunn/Tempfil.h"
#include "regler/Fakturalinje.h"
#include "regler/Kontaktfelter.h"

namespace brakvo::faktura {

using grunn::BrakvoFeil;
using grunn::Klokke;

namespace {

std::string kundenavn(const Fakturagrunnlag& inn) { return inn.kunde ? inn.kunde->navn : std::string(); }

// CR and LF end a header line of a mail: in a subject, a name or an address they would let the
// text add headers of its own (a hidden Bcc), so they are taken out.
std::string enLinje(std::string s) {
    std::erase(s, '\r');
    std::erase(s, '\n');
    return s;
}

// The address goes to the relay and, as the one argument without an option before it, to the
// mail program: a leading hyphen would make it an option there, a blank split it.
std::string mottaker(const EpostMelding& m) {
    std::string til = grunn::trimmet(enLinje(m.til));
    if (til.empty()) throw BrakvoFeil("Mottaker-e-post mangler.", "mottaker_mangler");
    if (!regler::erEpostadresse(til)) throw BrakvoFeil("Ugyldig e-postadresse.", "ugyldig_epost");
    return til;
}

// The colour goes into the relay's HTML: a stored value other than #rrggbb (written by an older
// version or another program) is refused before anything is sent; no settings row sends none.
std::string fakturafarge(const Fakturagrunnlag& inn) {
    if (!inn.konfig) return std::string();
    if (auto feil = regler::fargeFeil("Primærfarge", inn.konfig->primaerfargeHex))
        throw BrakvoFeil(*feil + " Rett den under Innstillinger.", "ugyldig_farge");
    return inn.konfig->primaerfargeHex;
}

}  // namespace

Fakturagrunnlag dokumentgrunnlag(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId) {
    data::FakturaDb fakturaer(db, klokke);
    auto faktura = fakturaer.finn(fakturaId);
    if (!faktura) throw BrakvoFeil("Fant ikke fakturaen.", "ikke_funnet");
    auto firma = data::FirmaDb(db).hent();
    if (!firma) throw BrakvoFeil("Firmainfo mangler.", "firma_mangler");
    Fakturagrunnlag inn{*faktura, data::uskadedeLinjer(fakturaer, *faktura, "Kan ikke lage fakturaen"), *firma,
                        std::nullopt, data::KonfigurasjonDb(db, klokke).hent()};
    if (faktura->kundeId) inn.kunde = data::KundeDb(db, klokke).finn(*faktura->kundeId);
    return inn;
}

FakturaDokument fakturaDokument(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId) {
    auto inn = dokumentgrunnlag(db, klokke, fakturaId);
    return {pdfFilnavn(inn.faktura.nummer, kundenavn(inn)), pdf::genererFakturaPDF(pdfInndata(inn))};
}

std::string dokumentFilnavn(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId) {
    const auto inn = dokumentgrunnlag(db, klokke, fakturaId);
    return pdfFilnavn(inn.faktura.nummer, kundenavn(inn));
}

void lagrePdf(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId, const std::filesystem::path& sti) {
    grunn::skrivFilAtomisk(sti, fakturaDokument(db, klokke, fakturaId).pdf);
}

EpostUtkast epostUtkast(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId) {
    auto inn = dokumentgrunnlag(db, klokke, fakturaId);
    if (!inn.kunde) throw BrakvoFeil("Kunde mangler på fakturaen.", "kunde_mangler");
    EpostFelter f{inn.kunde->navn, inn.faktura.nummer, grunn::kroner(regler::fakturaSummer(inn.linjer).totalsum),
                  grunn::datoKort(inn.faktura.forfallsdato), inn.firma.navn};
    return {inn.kunde->epost,
            epostEmne(f),
            epostTekst(inn.konfig ? inn.konfig->standardEpostTekst : std::string(), f),
            pdfFilnavn(inn.faktura.nummer, inn.kunde->navn),
            inn.kunde->navn,
            f.beloep};
}

std::string sendFakturaEpost(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId,
                             const EpostMelding& melding, const net::LeverandorKonfig& konfig,
                             const net::HttpGrenser& grenser) {
    std::string til = mottaker(melding);
    auto inn = dokumentgrunnlag(db, klokke, fakturaId);
    const std::string farge = fakturafarge(inn);
    std::string pdf = pdf::genererFakturaPDF(pdfInndata(inn));

    nlohmann::json kropp{
        {"token", konfig.token},
        {"til_epost", til},
        {"emne", enLinje(melding.emne)},
        {"tekst", melding.tekst},
        {"pdf_base64", data::uint8ToBase64(db::Blob(pdf.begin(), pdf.end()))},
        {"fra_navn", enLinje(inn.firma.navn)},
        {"svar_til", enLinje(inn.firma.epost)},
        {"faktura_nummer", inn.faktura.nummer},
        {"belop", grunn::kroner(regler::fakturaSummer(inn.linjer).totalsum)},
        {"forfall", grunn::datoKort(inn.faktura.forfallsdato)},
        {"farge", farge},
    };
    std::string base = konfig.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!net::tillattAdresse(base))
        throw BrakvoFeil("Adressen til leverandørtjenesten må være en HTTPS-adresse.", "ugyldig_konfigurasjon");

    net::HttpSvar svar;
    try {
        svar = net::utforHttp(
            {"POST", base + "/api/send-faktura", {{"Content-Type", "application/json"}}, kropp.dump()}, grenser);
    } catch (const net::NettverkFeil& e) {
        throw BrakvoFeil(std::string("Fikk ikke kontakt med serveren. Sjekk internett-tilkoblingen, eller bruk "
                                     "«Åpne i e-postklient». (") +
                             e.what() + ")",
                         "nettverk");
    }
    // Any success counts; the relay's reply body is not read.
    if (svar.status < 200 || svar.status >= 300) throw BrakvoFeil(net::leverandorFeiltekst(svar), "leverandor");

    std::string tidspunkt = klokke.naaIso();
    data::FakturaDb(db, klokke).settEpostSendt(fakturaId, tidspunkt);
    return tidspunkt;
}

std::vector<std::string> epostklientKommando(const EpostMelding& melding, const std::string& vedleggSti) {
    const std::string til = mottaker(melding);
    return {"xdg-email", "--subject", enLinje(melding.emne), "--body", melding.tekst, "--attach", vedleggSti, til};
}

Epostklient forberedEpostklient(db::Tilkobling& db, const Klokke& klokke, std::int64_t fakturaId,
                                const EpostMelding& melding, const std::filesystem::path& mappe) {
    auto d = fakturaDokument(db, klokke, fakturaId);
    // A long customer name makes a file name longer than the file system takes.
    const std::string navn = grunn::tempfil::kortetFilnavn(d.filnavn);
    const std::string sti = (mappe / navn).string();
    Epostklient ut{epostklientKommando(melding, sti), sti};
    grunn::tempfil::skrivNy(mappe, navn, d.pdf);
    return ut;
}

}  // namespace brakvo::faktura
