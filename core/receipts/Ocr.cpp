#include "receipts/Ocr.h"

#include <memory>
#include <mutex>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include "grunn/Tekst.h"
#include "receipts/Kvitteringsleser.h"

namespace brakvo::receipts {

namespace {

struct PixFrigjorer {
    void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPeker = std::unique_ptr<Pix, PixFrigjorer>;

// Leptonica reports unreadable pictures on stderr; the owner gets our message instead.
void stilleLeptonica() {
    static std::once_flag en;
    std::call_once(en, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

bool meldFremdrift(tesseract::ETEXT_DESC* monitor, int, int, int, int) {
    if (auto* f = static_cast<const Ocrfremdrift*>(monitor->cancel_this); f && *f) (*f)(monitor->progress);
    return true;
}

std::string gjenkjenn(Pix* pix, const Ocrfremdrift& fremdrift) {
    tesseract::TessBaseAPI motor;
    if (motor.Init(nullptr, "nor+eng", tesseract::OEM_LSTM_ONLY) != 0)
        throw KvitteringFeil("Tekstgjenkjenning er ikke tilgjengelig: språkdata for norsk og engelsk mangler.");
    motor.SetImage(pix);
    tesseract::ETEXT_DESC monitor;
    // The progress function reads its target from the monitor; the cancel hook itself stays unset.
    monitor.cancel_this = const_cast<Ocrfremdrift*>(&fremdrift);
    monitor.progress_callback2 = &meldFremdrift;
    if (motor.Recognize(&monitor) != 0) {
        motor.End();
        throw KvitteringFeil("Tekstgjenkjenningen feilet for denne kvitteringen.");
    }
    std::unique_ptr<char[]> tekst(motor.GetUTF8Text());
    motor.End();
    return tekst ? grunn::trimmet(tekst.get()) : std::string();
}

}  // namespace

std::string lesBildeTekst(const std::vector<std::uint8_t>& data, const Ocrfremdrift& fremdrift) {
    stilleLeptonica();
    l_int32 format = 0, bredde = 0, hoyde = 0, bps = 0, spp = 0, kart = 0;
    if (data.empty() || pixReadHeaderMem(data.data(), data.size(), &format, &bredde, &hoyde, &bps, &spp, &kart) != 0)
        throw KvitteringFeil(
            "Kunne ikke lese bildet. Filen er skadet eller har et format som ikke kan leses (bruk PNG, JPEG eller "
            "PDF).");
    // A small file may unpack to a picture of gigabytes; receipts are far below this.
    if (static_cast<std::int64_t>(bredde) * hoyde > kMaksPiksler)
        throw KvitteringFeil(
            "Bildet er for stort til å leses (over 40 megapiksler). Ta et bilde med lavere oppløsning.");
    PixPeker pix(pixReadMem(data.data(), data.size()));
    if (!pix)
        throw KvitteringFeil(
            "Kunne ikke lese bildet. Filen er skadet eller har et format som ikke kan leses (bruk PNG, JPEG eller "
            "PDF).");
    return gjenkjenn(pix.get(), fremdrift);
}

std::string lesBildeTekst(const GraaBilde& bilde, const Ocrfremdrift& fremdrift) {
    stilleLeptonica();
    if (bilde.bredde <= 0 || bilde.hoyde <= 0) return "";
    PixPeker pix(pixCreate(bilde.bredde, bilde.hoyde, 8));
    if (!pix) throw KvitteringFeil("Ikke nok minne til å lese siden.");
    for (int y = 0; y < bilde.hoyde; ++y)
        for (int x = 0; x < bilde.bredde; ++x)
            pixSetPixel(pix.get(), x, y, bilde.piksler[static_cast<std::size_t>(y) * bilde.bredde + x]);
    return gjenkjenn(pix.get(), fremdrift);
}

}  // namespace brakvo::receipts
