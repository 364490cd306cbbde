#pragma once
// PDF receipts through poppler: the text layer line by line, and pages rendered as grey
// pictures for OCR.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace poppler {
class document;
}

namespace brakvo::receipts {

struct GraaBilde {
    int bredde = 0;
    int hoyde = 0;
    std::vector<std::uint8_t> piksler;  // one byte a pixel, rows top first
};

class PdfDokument {
public:
    // Throws KvitteringFeil when the bytes are no PDF poppler can open (damaged, encrypted).
    explicit PdfDokument(const std::vector<std::uint8_t>& data);
    ~PdfDokument();
    PdfDokument(const PdfDokument&) = delete;
    PdfDokument& operator=(const PdfDokument&) = delete;

    int antallSider() const;
    // The page's text items grouped into lines by their baseline rounded to whole points, top line
    // first, the items of a line joined with one blank in the order the page gives them. A page
    // whose text cannot be read gives no lines.
    std::vector<std::string> linjer(int side) const;
    // The page at `skala` × 72 dots per inch, smaller when that would pass kMaksPiksler.
    GraaBilde gjengi(int side, double skala) const;

private:
    std::vector<std::uint8_t> data_;  // poppler reads from these bytes for the document's life
    std::unique_ptr<poppler::document> dok_;
};

inline constexpr std::int64_t kMaksPiksler = 40'000'000;

}  // namespace brakvo::receipts
