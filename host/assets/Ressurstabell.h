#pragma once
// The user interface's build output, compiled into the executable Brotli-compressed, and answered
// from memory: nothing is read from disk at run time. The stored bytes go out as they are to a
// client that takes Brotli; the plain bytes are decompressed once per entry and kept.
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::host {

struct Ressurs {
    const char* sti;          // "/index.html", "/assets/index-<hash>.js"
    std::size_t start;        // offset of the compressed bytes in the data block
    std::size_t lengde;       // compressed length
    std::size_t ukomprimert;  // length once decompressed
    const char* sha256;       // "'sha256-<base64>'" for scripts, "" otherwise
};

struct Ressurssvar {
    std::string sti;              // the key that answered
    std::string_view innhold;     // plain bytes, valid as long as the table
    std::string_view komprimert;  // the stored Brotli bytes
    std::string innholdstype;
};

class Ressurstabell {
public:
    // ressurser sorted by sti.
    Ressurstabell(const unsigned char* data, std::span<const Ressurs> ressurser);

    // The table generated from the build output (see assets/generer.cpp).
    static const Ressurstabell& innebygd();

    // The path, else path + ".html", path + "/index.html", and last "/index.html", so that any
    // path inside the app's origin yields the entry page. nullopt only when even that is absent.
    std::optional<Ressurssvar> hent(std::string_view sti) const;

    // One "'sha256-…'" source per script entry, the form a content security policy lists.
    std::vector<std::string> skriptHasher() const;
    std::size_t antall() const { return ressurser_.size(); }

private:
    const Ressurs* finn(std::string_view sti) const;
    std::string_view ukomprimert(const Ressurs& r) const;

    const unsigned char* data_;
    std::span<const Ressurs> ressurser_;
    // One slot per entry, filled on first use.
    std::unique_ptr<std::once_flag[]> pakketUt_;
    std::unique_ptr<std::string[]> klartekst_;
};

// By extension; for kinds without a fixed type, by the content's leading bytes.
std::string innholdstype(std::string_view sti, std::string_view innhold);

}  // namespace brakvo::host
