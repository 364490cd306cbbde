/*
 * Finds a Debian package's version by opening two nested archives in memory with libarchive. The
 * outer ar archive yields the control tarball, that tarball yields the control file, and its lines
 * are searched for the version. An archive that cannot be opened, a missing member, a read error
 * or a member over its cap all end in an empty result, not an exception.
 */
#include "formats/deb/DebPakke.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

#include "grunn/Tekst.h"

namespace brakvo::formats::deb {

namespace {

// Both caps count unpacked bytes, so a small compressed member cannot grow past them.
constexpr std::size_t kMaksKontrollarkiv = 1024 * 1024;
constexpr std::size_t kMaksKontrollfil = 64 * 1024;

using Arkiv = std::unique_ptr<archive, decltype(&archive_read_free)>;

// The tar reader accepts every compression filter, as the control tarball may be compressed.
// libarchive reads the buffer in place, so data must outlive the returned handle.
Arkiv aapne(std::string_view data, bool ar) {
    Arkiv a(archive_read_new(), &archive_read_free);
    if (!a) return a;
    if (ar) {
        archive_read_support_format_ar(a.get());
    } else {
        archive_read_support_format_tar(a.get());
        archive_read_support_filter_all(a.get());
    }
    if (archive_read_open_memory(a.get(), data.data(), data.size()) != ARCHIVE_OK) a.reset();
    return a;
}

// The first member whose name `velg` takes, read up to `maks` bytes; nothing past the cap.
template <class F>
std::optional<std::string> medlem(std::string_view data, bool ar, std::size_t maks, F velg) {
    Arkiv a = aapne(data, ar);
    if (!a) return std::nullopt;
    archive_entry* e = nullptr;
    while (archive_read_next_header(a.get(), &e) == ARCHIVE_OK) {
        const char* navn = archive_entry_pathname(e);
        // The next header call skips the contents of a member passed over here.
        if (!navn || !velg(std::string_view(navn))) continue;
        std::string ut;
        char buf[8192];
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), buf, sizeof buf);
            if (n < 0) return std::nullopt;
            if (n == 0) return ut;
            // Checked before appending, so ut never grows beyond maks; an oversized member is
            // given up, not cut short.
            if (ut.size() + static_cast<std::size_t>(n) > maks) return std::nullopt;
            ut.append(buf, static_cast<std::size_t>(n));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> debVersjon(std::string_view pakke) {
    const auto kontrollarkiv =
        medlem(pakke, true, kMaksKontrollarkiv, [](std::string_view n) { return n.starts_with("control.tar"); });
    if (!kontrollarkiv) return std::nullopt;
    // Tar members may be stored with or without the leading "./".
    const auto kontroll = medlem(*kontrollarkiv, false, kMaksKontrollfil,
                                 [](std::string_view n) { return n == "./control" || n == "control"; });
    if (!kontroll) return std::nullopt;
    std::string_view t = *kontroll;
    for (std::size_t start = 0; start < t.size();) {
        // The last line may lack a line feed; find then gives npos, and min turns that into the
        // end of the text.
        const auto slutt = std::min(t.find('\n', start), t.size());
        const std::string_view linje = t.substr(start, slutt - start);
        if (linje.starts_with("Version:")) {
            // Skips the 8 characters of "Version:", so "Version: 1.2" gives "1.2". The first such
            // line decides, and an empty value there gives nothing.
            std::string v = grunn::trimmet(linje.substr(8));
            return v.empty() ? std::nullopt : std::optional(std::move(v));
        }
        start = slutt + 1;
    }
    return std::nullopt;
}

}  // namespace brakvo::formats::deb
