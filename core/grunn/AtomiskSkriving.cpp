/*
 * Replaces a file's content by filling a uniquely named sibling, syncing it and renaming it over
 * the target. One route writes bytes it is given and reports an error code, which a thin wrapper
 * turns into an exception; the other lets a callback fill the sibling. Both meet in erstatt, whose
 * rename is the step that puts the new content in place. The order create, set permissions, write,
 * sync, rename must hold, and a failure before the rename has taken effect removes the sibling.
 * The name that midlertidigNavn builds is parsed by skriverAvMidlertidig, so the two must change
 * together.
 */
#include "grunn/AtomiskSkriving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

#include "grunn/BrakvoFeil.h"

namespace brakvo::grunn {

namespace fs = std::filesystem;

namespace {

std::error_code feilnr(int nr) { return {nr, std::generic_category()}; }

constexpr std::string_view kMerke = ".brakvo-";
constexpr std::string_view kEndelse = ".tmp";

// Unique within the process and across processes; hidden, so a folder listing does not show it.
fs::path midlertidigNavn(const fs::path& sti) {
    static std::atomic<unsigned> teller{0};
    // In process 812 the first call for "/a/bok.xml" gives "/a/.bok.xml.brakvo-812-0.tmp". It
    // stays in the target's folder because a rename cannot cross file systems.
    return sti.parent_path() / ("." + sti.filename().string() + std::string(kMerke) + std::to_string(::getpid()) + "-" +
                                std::to_string(teller++) + std::string(kEndelse));
}

::mode_t opprettelsesmodus(const std::optional<fs::perms>& rettigheter) { return rettigheter ? 0600 : 0666; }

// Exactly the given permissions, whatever the umask; nothing to do without them.
std::error_code settRettigheter(int fd, const std::optional<fs::perms>& rettigheter) {
    if (rettigheter && ::fchmod(fd, static_cast<::mode_t>(*rettigheter & fs::perms::mask)) != 0) return feilnr(errno);
    return {};
}

std::error_code skrivAlt(int fd, std::string_view innhold) {
    // One write may take fewer bytes than asked, so each round goes on from skrevet. Empty content
    // makes no call and succeeds, leaving an empty file.
    for (std::size_t skrevet = 0; skrevet < innhold.size();) {
        const ssize_t n = ::write(fd, innhold.data() + skrevet, innhold.size() - skrevet);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return feilnr(errno);
        skrevet += static_cast<std::size_t>(n);
    }
    return {};
}

std::error_code synkFil(const fs::path& sti) {
    const int fd = ::open(sti.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return feilnr(errno);
    const bool ok = ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int nr = errno;
    ::close(fd);
    return ok ? std::error_code() : feilnr(nr);
}

// The rename reaches the disk with the folder's entry. A file system that cannot sync a folder
// has already made the rename as durable as it can, so that refusal is not an error.
void synkMappe(const fs::path& mappe) {
    const int dir = ::open(mappe.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

std::error_code erstatt(const fs::path& ferdig, const fs::path& sti) {
    if (::rename(ferdig.c_str(), sti.c_str()) != 0) return feilnr(errno);
    // The sync's outcome is not reported: the target is already replaced here, so an error would
    // wrongly tell the caller that it is untouched.
    synkMappe(sti.parent_path());
    return {};
}

}  // namespace

std::error_code skrivAtomisk(const fs::path& sti, std::string_view innhold,
                             std::optional<fs::perms> rettigheter) noexcept {
    // A path such as "/a/b/" has no file name and is refused too.
    if (sti.empty() || !sti.is_absolute() || !sti.has_filename()) return feilnr(EINVAL);
    fs::path tmp;
    // Building the name allocates and may throw, which would end the program if it left this
    // noexcept function.
    try {
        tmp = midlertidigNavn(sti);
    } catch (...) {
        return feilnr(ENOMEM);
    }
    // O_EXCL fails when the name exists, even as a link, so the unlink further down removes only a
    // file that this call created.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, opprettelsesmodus(rettigheter));
    if (fd < 0) return feilnr(errno);
    std::error_code ec = settRettigheter(fd, rettigheter);
    if (!ec) ec = skrivAlt(fd, innhold);
    if (!ec && ::fsync(fd) != 0) ec = feilnr(errno);
    // The descriptor is closed whatever went before, but an earlier error is kept, since it tells
    // the real cause.
    if (::close(fd) != 0 && !ec) ec = feilnr(errno);
    if (!ec) ec = erstatt(tmp, sti);
    if (ec) ::unlink(tmp.c_str());
    return ec;
}

namespace {
BrakvoFeil lagringsfeil(const fs::path& sti, const std::error_code& ec) {
    return BrakvoFeil("Kunne ikke lagre filen \"" + sti.string() + "\": " + ec.message(), "skrivefeil");
}
}  // namespace

void skrivFilAtomisk(const fs::path& sti, std::string_view innhold) {
    if (const std::error_code ec = skrivAtomisk(sti, innhold)) throw lagringsfeil(sti, ec);
}

void skrivFilAtomiskVia(const fs::path& sti, const std::function<void(const fs::path&)>& skriv,
                        std::optional<fs::perms> rettigheter) {
    if (sti.empty() || !sti.is_absolute() || !sti.has_filename()) throw lagringsfeil(sti, feilnr(EINVAL));
    const fs::path tmp = midlertidigNavn(sti);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, opprettelsesmodus(rettigheter));
    if (fd < 0) throw lagringsfeil(sti, feilnr(errno));
    const std::error_code modus = settRettigheter(fd, rettigheter);
    ::close(fd);
    if (modus) {
        ::unlink(tmp.c_str());
        throw lagringsfeil(sti, modus);
    }
    try {
        skriv(tmp);
        // The file is synced by reopening its path, not through the descriptor closed above, so
        // this also covers a writer that put its own file in place under that name.
        if (const std::error_code ec = erstattAtomisk(tmp, sti)) throw lagringsfeil(sti, ec);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
}

std::error_code erstattAtomisk(const fs::path& ferdig, const fs::path& sti) noexcept {
    if (std::error_code ec = synkFil(ferdig)) return ec;
    return erstatt(ferdig, sti);
}

std::optional<long> skriverAvMidlertidig(std::string_view navn) noexcept {
    if (navn.empty() || navn.front() != '.') return std::nullopt;
    // Searched from the end, because the target's own name may hold the mark. A mark at position 0
    // means there is no target name before it, so the name is not one made here.
    const auto merke = navn.rfind(kMerke);
    if (merke == std::string_view::npos || merke == 0) return std::nullopt;
    const char* slutt = navn.data() + navn.size();
    long pid = 0;
    const auto [etterPid, ec] = std::from_chars(navn.data() + merke + kMerke.size(), slutt, pid);
    if (ec != std::errc() || etterPid == slutt || *etterPid != '-') return std::nullopt;
    unsigned long nr = 0;
    const auto [etterNr, ecNr] = std::from_chars(etterPid + 1, slutt, nr);
    // Only the start of what follows the number is compared, so ".bok.db.brakvo-812-3.tmp-journal"
    // still gives 812, while ".bok.db.brakvo-812-3.bak" gives nothing.
    if (ecNr != std::errc() ||
        !std::string_view(etterNr, static_cast<std::size_t>(slutt - etterNr)).starts_with(kEndelse))
        return std::nullopt;
    return pid;
}

}  // namespace brakvo::grunn
