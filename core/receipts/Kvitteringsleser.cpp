/*
 * Turns a receipt file into text. lesKvitteringTekst checks the size, then sends PDFs to
 * lesPdfTekst, which prefers the text layer and falls back to OCR, and everything else straight to
 * OCR. Progress goes out through the optional melder, and Avbrudd is checked between steps so a
 * long reading can be stopped.
 */
#include "receipts/Kvitteringsleser.h"

#include <algorithm>

#include "grunn/Tekst.h"
#include "receipts/Ocr.h"
#include "receipts/PdfTekst.h"
#include "receipts/Tegn.h"

namespace brakvo::receipts {

namespace {

constexpr double kOcrSkala = 2.0;

std::string lesPdfTekst(const std::vector<std::uint8_t>& data, const Fremdriftsmelder& melder, const Avbrudd& avbrudd) {
    const PdfDokument dok(data);
    // Pages after the fifth are ignored without an error.
    const int sider = std::min(dok.antallSider(), kMaksSider);
    const auto meld = [&](const char* steg, int side, int prosent) {
        // Calling an empty std::function throws, so a missing melder must be checked for.
        if (melder) melder({steg, side, sider, prosent});
    };

    // Phase 1 — the text layer of the first pages.
    std::string tekst;
    for (int s = 0; s < sider; ++s) {
        avbrudd.sjekk();
        meld("pdf-tekst", s + 1, 0);
        for (const auto& l : dok.linjer(s)) {
            if (!tekst.empty()) tekst += '\n';
            tekst += l;
        }
    }
    tekst = grunn::trimmet(tekst);
    // Measured after trimming, so blank pages do not count. A shorter layer is dropped, not joined
    // to the OCR text.
    if (antallTegn(tekst) > kMinTekstlag) return tekst;

    // Phase 2 — a scan: each page rendered and recognised on its own, its picture freed at once.
    std::string ocr;
    for (int s = 0; s < sider; ++s) {
        avbrudd.sjekk();
        meld("ocr", s + 1, 0);
        std::string side;
        {
            const GraaBilde bilde = dok.gjengi(s, kOcrSkala);
            avbrudd.sjekk();
            side = lesBildeTekst(
                bilde, [&](int p) { meld("ocr", s + 1, p); }, avbrudd);
        }
        if (s > 0) ocr += "\n\n";
        ocr += side;
    }
    return ocr;
}

}  // namespace

void Avbrudd::sjekk() const {
    // The deadline is tested first, so it gives the message when both conditions hold.
    if (fristPassert()) throw KvitteringFeil(kForLangTid);
    if (stopp_.stop_requested()) throw KvitteringFeil("Lesingen av kvitteringen ble avbrutt.");
}

bool erPdf(std::string_view mimeType, std::string_view filnavn) {
    if (mimeType == "application/pdf") return true;
    // The length check keeps size() - 4 from wrapping around on short names.
    return filnavn.size() >= 4 && grunn::versaler(filnavn.substr(filnavn.size() - 4)) == ".PDF";
}

std::string lesKvitteringTekst(std::string_view filnavn, std::string_view mimeType,
                               const std::vector<std::uint8_t>& data, const Fremdriftsmelder& melder,
                               const Avbrudd& avbrudd) {
    if (data.empty()) throw KvitteringFeil("Kvitteringsfilen er tom.");
    // Exactly 20 MB is still accepted.
    if (data.size() > kMaksKvitteringBytes)
        throw KvitteringFeil("Kvitteringen er for stor (over 20 MB). Velg en mindre fil.");
    if (erPdf(mimeType, filnavn)) return lesPdfTekst(data, melder, avbrudd);
    if (melder) melder({"ocr", 1, 1, 0});
    return lesBildeTekst(
        data,
        [&](int p) {
            if (melder) melder({"ocr", 1, 1, p});
        },
        avbrudd);
}

}  // namespace brakvo::receipts
