#include "receipts/Ocr.h"

#include <dlfcn.h>

#include <algorithm>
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

// The engine's C interface, loaded once, and its OpenMP runtime's level control.
struct Motorbibliotek {
    decltype(&TessBaseAPICreate) lag = nullptr;
    decltype(&TessBaseAPIDelete) slett = nullptr;
    decltype(&TessBaseAPIInit2) start = nullptr;
    decltype(&TessBaseAPISetImage2) bilde = nullptr;
    decltype(&TessBaseAPIRecognize) gjenkjenn = nullptr;
    decltype(&TessBaseAPIGetUTF8Text) tekst = nullptr;
    decltype(&TessDeleteText) slettTekst = nullptr;
    decltype(&TessBaseAPIEnd) avslutt = nullptr;
    void (*aktiveNivaaer)(int) = nullptr;  // omp_set_max_active_levels; none in an engine built without OpenMP
};

template <class F>
bool hent(void* bibliotek, const char* navn, F& f) {
    f = reinterpret_cast<F>(dlsym(bibliotek, navn));
    return f != nullptr;
}

const Motorbibliotek* lastMotor() {
    static const Motorbibliotek* motor = [] {
        void* b = dlopen(BRAKVO_TESSERACT_BIBLIOTEK, RTLD_NOW | RTLD_LOCAL);
        static Motorbibliotek m;
        if (!b || !hent(b, "TessBaseAPICreate", m.lag) || !hent(b, "TessBaseAPIDelete", m.slett) ||
            !hent(b, "TessBaseAPIInit2", m.start) || !hent(b, "TessBaseAPISetImage2", m.bilde) ||
            !hent(b, "TessBaseAPIRecognize", m.gjenkjenn) || !hent(b, "TessBaseAPIGetUTF8Text", m.tekst) ||
            !hent(b, "TessDeleteText", m.slettTekst) || !hent(b, "TessBaseAPIEnd", m.avslutt))
            return static_cast<const Motorbibliotek*>(nullptr);
        // Found through the engine's own dependency, whichever library loaded the runtime first.
        hent(b, "omp_set_max_active_levels", m.aktiveNivaaer);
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
    // One engine thread per reading: the engine's own team would take every core for one picture,
    // and its threads wait for each other by spinning, so with other work on the cores (or several
    // readings) one picture takes many times as long. No active parallel level on this thread makes
    // each of the engine's parallel loops a team of one. The runtime reads OMP_THREAD_LIMIT only as
    // it loads, which in the host is with Qt's core (libQt6Core → libb2 → libgomp), before the
    // program runs; this holds however it was loaded, for the thread that reads.
    if (m.aktiveNivaaer) m.aktiveNivaaer(0);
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
