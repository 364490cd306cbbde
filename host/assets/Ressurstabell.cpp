/*
 * Answers path lookups from a sorted list of entries that point into one block of Brotli data.
 * hent tries its candidate paths through the binary search in finn, gets the plain bytes from
 * ukomprimert, and returns views of both forms with a content type. An entry's position in the
 * list is also its index in the once-flags and the plain texts, so the three must stay parallel.
 */
#include "assets/Ressurstabell.h"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>

namespace brakvo::host {

// The data and the entries are borrowed and must outlive the table. The flags sit in a plain array
// because a once_flag can be neither copied nor moved.
Ressurstabell::Ressurstabell(const unsigned char* data, std::span<const Ressurs> ressurser)
    : data_(data),
      ressurser_(ressurser),
      pakketUt_(std::make_unique<std::once_flag[]>(ressurser.size())),
      klartekst_(std::make_unique<std::string[]>(ressurser.size())) {}

const Ressurs* Ressurstabell::finn(std::string_view sti) const {
    auto it = std::lower_bound(ressurser_.begin(), ressurser_.end(), sti,
                               [](const Ressurs& r, std::string_view s) { return std::string_view(r.sti) < s; });
    // lower_bound gives the first entry not less than sti, which may be another path or the end,
    // hence the comparison.
    return (it != ressurser_.end() && std::string_view(it->sti) == sti) ? &*it : nullptr;
}

std::string_view Ressurstabell::ukomprimert(const Ressurs& r) const {
    // r must refer to an element of ressurser_ itself; the address of a copy would give a
    // meaningless index.
    const auto i = static_cast<std::size_t>(&r - ressurser_.data());
    // A throw inside leaves the flag unset, so the next caller tries again instead of reading an
    // empty text.
    std::call_once(pakketUt_[i], [&] {
        std::string innhold(r.ukomprimert, '\0');
        // Goes in as the buffer's capacity and comes back as the number of bytes written, so a
        // result that is too short is caught too.
        std::size_t lengde = innhold.size();
        if (BrotliDecoderDecompress(r.lengde, data_ + r.start, &lengde,
                                    reinterpret_cast<std::uint8_t*>(innhold.data())) != BROTLI_DECODER_RESULT_SUCCESS ||
            lengde != r.ukomprimert)
            throw std::runtime_error(std::string("skadet ressurs: ") + r.sti);
        klartekst_[i] = std::move(innhold);
    });
    return klartekst_[i];
}

std::optional<Ressurssvar> Ressurstabell::hent(std::string_view sti) const {
    std::string s(sti.empty() || sti == "/" ? std::string_view("/index.html") : sti);
    const Ressurs* r = nullptr;
    // "/hjelp" is tried as "/hjelp", "/hjelp.html", "/hjelp/index.html" and then "/index.html";
    // the first hit wins.
    for (const std::string& kandidat : {s, s + ".html", s + "/index.html", std::string("/index.html")})
        if ((r = finn(kandidat))) break;
    if (!r) return std::nullopt;

    // Needed even when the client takes Brotli, since the content type may depend on the plain
    // bytes.
    const std::string_view innhold = ukomprimert(*r);
    const std::string_view komprimert(reinterpret_cast<const char*>(data_ + r->start), r->lengde);
    return Ressurssvar{r->sti, innhold, komprimert, innholdstype(r->sti, innhold)};
}

std::vector<std::string> Ressurstabell::skriptHasher() const {
    std::vector<std::string> ut;
    // Tests the first character, so an entry with "" is skipped; the pointer itself must not be
    // null.
    for (const auto& r : ressurser_)
        if (*r.sha256) ut.emplace_back(r.sha256);
    return ut;
}

std::string innholdstype(std::string_view sti, std::string_view innhold) {
    // The extension keeps its dot and is compared case-sensitively, so "/a.PNG" is settled by its
    // leading bytes.
    auto punkt = sti.rfind('.');
    std::string_view ext = punkt == std::string_view::npos ? std::string_view() : sti.substr(punkt);
    static constexpr std::pair<std::string_view, std::string_view> kjente[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".json", "application/json"},
        {".wasm", "application/wasm"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".txt", "text/plain; charset=utf-8"},
    };
    for (const auto& [e, type] : kjente)
        if (ext == e) return std::string(type);
    // The explicit length 4 matters: read as a C string, "\0asm" would be empty and match any
    // content.
    static constexpr std::pair<std::string_view, std::string_view> signaturer[] = {
        {"\x1f\x8b", "application/gzip"},
        {"\x89PNG\r\n\x1a\n", "image/png"},
        {"\xff\xd8\xff", "image/jpeg"},
        {"%PDF-", "application/pdf"},
        {std::string_view("\0asm", 4), "application/wasm"},
        {"PK\x03\x04", "application/zip"},
    };
    for (const auto& [sig, type] : signaturer)
        if (innhold.substr(0, sig.size()) == sig) return std::string(type);
    return "application/octet-stream";
}

}  // namespace brakvo::host
