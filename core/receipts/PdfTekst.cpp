/*
 * Opens a PDF with poppler and hands out its pages either as lines from the text layer or as a
 * grey picture for OCR. The constructor opens the document over its own copy of the bytes and
 * throws if that fails; linjer and gjengi then create the page they need on each call and keep
 * nothing of it. A page poppler cannot create gives an empty result, not an exception.
 */
#include "receipts/PdfTekst.h"

#include <cmath>
#include <map>
#include <mutex>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include "receipts/Kvitteringsleser.h"

namespace brakvo::receipts {

namespace {

// Poppler writes its complaints about damaged files to stderr; the owner gets our message.
void stillePoppler() {
    static std::once_flag en;
    std::call_once(en, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

std::string utf8(const poppler::ustring& u) {
    const auto b = u.to_utf8();
    return std::string(b.begin(), b.end());
}

}  // namespace

PdfDokument::PdfDokument(const std::vector<std::uint8_t>& data) : data_(data) {
    stillePoppler();
    dok_.reset(poppler::document::load_from_raw_data(reinterpret_cast<const char*>(data_.data()),
                                                     static_cast<int>(data_.size())));
    // A PDF that needs a password still gives a document object, only a locked one, so the null
    // check alone would let it through.
    if (!dok_ || dok_->is_locked())
        throw KvitteringFeil("Kunne ikke åpne PDF-filen. Den er skadet eller passordbeskyttet.");
}

// Defined here because the header only declares poppler::document, and unique_ptr needs the
// complete type to delete it.
PdfDokument::~PdfDokument() = default;

int PdfDokument::antallSider() const { return dok_->pages(); }

std::vector<std::string> PdfDokument::linjer(int side) const {
    std::unique_ptr<poppler::page> s(dok_->create_page(side));
    if (!s) return {};
    const double hoyde = s->page_rect().height();
    // Baseline from the page's foot, as PDF coordinates count; the highest line is the top one.
    std::map<long, std::string, std::greater<>> perLinje;
    for (const auto& boks : s->text_list()) {
        const std::string tekst = utf8(boks.text());
        if (tekst.empty()) continue;
        // On a page 842 points high, boxes ending 100.3 and 100.4 from the top give 741.7 and
        // 741.6; both round to 742 and share a line.
        const long grunnlinje = static_cast<long>(std::floor(hoyde - boks.bbox().bottom() + 0.5));
        std::string& linje = perLinje[grunnlinje];
        if (!linje.empty()) linje += ' ';
        linje += tekst;
    }
    std::vector<std::string> ut;
    ut.reserve(perLinje.size());
    for (auto& [_, l] : perLinje) ut.push_back(std::move(l));
    return ut;
}

GraaBilde PdfDokument::gjengi(int side, double skala) const {
    std::unique_ptr<poppler::page> s(dok_->create_page(side));
    if (!s) return {};
    const auto r = s->page_rect();
    const double piksler = r.width() * skala * r.height() * skala;
    // The scale counts once for each side, hence the root: 160 million pixels against 40 million
    // gives 0.25, and halving the scale quarters the picture.
    if (piksler > static_cast<double>(kMaksPiksler)) skala *= std::sqrt(static_cast<double>(kMaksPiksler) / piksler);
    poppler::page_renderer gjengiver;
    gjengiver.set_render_hint(poppler::page_renderer::antialiasing, true);
    gjengiver.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    gjengiver.set_image_format(poppler::image::format_gray8);
    const poppler::image bilde = gjengiver.render_page(s.get(), 72.0 * skala, 72.0 * skala);
    if (!bilde.is_valid()) return {};
    GraaBilde ut{bilde.width(), bilde.height(), {}};
    ut.piksler.resize(static_cast<std::size_t>(ut.bredde) * static_cast<std::size_t>(ut.hoyde));
    for (int y = 0; y < ut.hoyde; ++y) {
        // Poppler may pad its rows, so each is found by bytes_per_row, while the copy is packed at
        // exactly bredde bytes a row.
        const char* rad = bilde.const_data() + static_cast<std::ptrdiff_t>(y) * bilde.bytes_per_row();
        std::copy(rad, rad + ut.bredde, ut.piksler.begin() + static_cast<std::ptrdiff_t>(y) * ut.bredde);
    }
    return ut;
}

}  // namespace brakvo::receipts
