#include "receipts/Ocr.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <leptonica/allheaders.h>
#include <tesseract/capi.h>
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

// The engine's C interface, loaded once. Where its thread team loads with the engine (no Qt in
// the program), the limit set before the first load holds for every reading.
struct Motorbibliotek {
    decltype(&TessBaseAPICreate) lag = nullptr;
    decltype(&TessBaseAPIDelete) slett = nullptr;
    decltype(&TessBaseAPIInit2) start = nullptr;
    decltype(&TessBaseAPISetImage2) bilde = nullptr;
    decltype(&TessBaseAPIRecognize) gjenkjenn = nullptr;
    decltype(&TessBaseAPIGetUTF8Text) tekst = nullptr;
    decltype(&TessDeleteText) slettTekst = nullptr;
    decltype(&TessBaseAPIEnd) avslutt = nullptr;
};

template <class F>
bool hent(void* bibliotek, const char* navn, F& f) {
    f = reinterpret_cast<F>(dlsym(bibliotek, navn));
    return f != nullptr;
}

const Motorbibliotek* lastMotor() {
    static const Motorbibliotek* motor = [] {
        begrensOcrTraader();
        void* b = dlopen(BRAKVO_TESSERACT_BIBLIOTEK, RTLD_NOW | RTLD_LOCAL);
        static Motorbibliotek m;
        if (!b || !hent(b, "TessBaseAPICreate", m.lag) || !hent(b, "TessBaseAPIDelete", m.slett) ||
            !hent(b, "TessBaseAPIInit2", m.start) || !hent(b, "TessBaseAPISetImage2", m.bilde) ||
            !hent(b, "TessBaseAPIRecognize", m.gjenkjenn) || !hent(b, "TessBaseAPIGetUTF8Text", m.tekst) ||
            !hent(b, "TessDeleteText", m.slettTekst) || !hent(b, "TessBaseAPIEnd", m.avslutt))
            return static_cast<const Motorbibliotek*>(nullptr);
        return static_cast<const Motorbibliotek*>(&m);
    }();
    if (!motor) throw KvitteringFeil("Tekstgjenkjenning er ikke tilgjengelig: Tesseract er ikke installert.");
    return motor;
}

// What the engine's hooks reach through the monitor's one pointer.
struct Tilsyn {
    const Ocrfremdrift& fremdrift;
    const Avbrudd& avbrudd;
};

bool meldFremdrift(tesseract::ETEXT_DESC* monitor, int, int, int, int) {
    if (auto* t = static_cast<const Tilsyn*>(monitor->cancel_this); t->fremdrift) t->fremdrift(monitor->progress);
    return true;
}

bool skalAvbryte(void* tilsyn, int) { return static_cast<const Tilsyn*>(tilsyn)->avbrudd.avbrutt(); }

std::string gjenkjenn(Pix* pix, const Ocrfremdrift& fremdrift, const Avbrudd& avbrudd) {
    avbrudd.sjekk();
    const Motorbibliotek& m = *lastMotor();
    const std::unique_ptr<TessBaseAPI, decltype(m.slett)> motor(m.lag(), m.slett);
    struct Slutt {
        const Motorbibliotek& m;
        TessBaseAPI* motor;
        ~Slutt() { m.avslutt(motor); }
    } slutt{m, motor.get()};
    if (m.start(motor.get(), nullptr, "nor+eng", tesseract::OEM_LSTM_ONLY) != 0)
        throw KvitteringFeil("Tekstgjenkjenning er ikke tilgjengelig: språkdata for norsk og engelsk mangler.");
    m.bilde(motor.get(), pix);
    tesseract::ETEXT_DESC monitor;
    Tilsyn tilsyn{fremdrift, avbrudd};
    monitor.cancel_this = &tilsyn;
    monitor.cancel = &skalAvbryte;
    monitor.progress_callback2 = &meldFremdrift;
    const bool feilet = m.gjenkjenn(motor.get(), &monitor) != 0;
    avbrudd.sjekk();
    if (feilet) throw KvitteringFeil("Tekstgjenkjenningen feilet for denne kvitteringen.");
    const std::unique_ptr<char, decltype(m.slettTekst)> tekst(m.tekst(motor.get()), m.slettTekst);
    return tekst ? grunn::trimmet(tekst.get()) : std::string();
}

// A large photo scaled down to kOcrLengsteSide, in grey: what recognition reads anyway, at a
// fraction of the memory.
PixPeker tilOcrStorrelse(PixPeker pix) {
    if (pixGetDepth(pix.get()) == 32) pix.reset(pixConvertRGBToLuminance(pix.get()));
    if (!pix) throw KvitteringFeil("Ikke nok minne til å lese bildet.");
    const int lengste = std::max(pixGetWidth(pix.get()), pixGetHeight(pix.get()));
    if (lengste > kOcrLengsteSide) {
        const float f = static_cast<float>(kOcrLengsteSide) / static_cast<float>(lengste);
        pix.reset(pixScale(pix.get(), f, f));
        if (!pix) throw KvitteringFeil("Ikke nok minne til å lese bildet.");
    }
    return pix;
}

}  // namespace

bool begrensOcrTraader() {
    if (std::getenv("OMP_THREAD_LIMIT")) return false;
    return setenv("OMP_THREAD_LIMIT", "1", 0) == 0;
}

std::string lesBildeTekst(const std::vector<std::uint8_t>& data, const Ocrfremdrift& fremdrift,
                          const Avbrudd& avbrudd) {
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
    pix = tilOcrStorrelse(std::move(pix));
    return gjenkjenn(pix.get(), fremdrift, avbrudd);
}

std::string lesBildeTekst(const GraaBilde& bilde, const Ocrfremdrift& fremdrift, const Avbrudd& avbrudd) {
    stilleLeptonica();
    if (bilde.bredde <= 0 || bilde.hoyde <= 0) return "";
    PixPeker pix(pixCreate(bilde.bredde, bilde.hoyde, 8));
    if (!pix) throw KvitteringFeil("Ikke nok minne til å lese siden.");
    for (int y = 0; y < bilde.hoyde; ++y)
        for (int x = 0; x < bilde.bredde; ++x)
            pixSetPixel(pix.get(), x, y, bilde.piksler[static_cast<std::size_t>(y) * bilde.bredde + x]);
    return gjenkjenn(pix.get(), fremdrift, avbrudd);
}

}  // namespace brakvo::receipts
