/*
 * Saves a text by writing, syncing and closing a hidden sibling file, then renaming it onto the
 * target. The order matters: the rename comes after the sync, so the target name does not point at
 * text still on its way to disk. A failing step before or at the rename removes the sibling and
 * throws through one helper, which turns the errno value into the message.
 */
#include "grunn/SkrivAtomisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "grunn/BrakvoFeil.h"

namespace brakvo::mva {
namespace {

[[noreturn]] void feil(const std::filesystem::path& sti, int feilnr) {
    throw BrakvoFeil("Kunne ikke lagre filen \"" + sti.string() + "\": " +
                         std::generic_category().message(feilnr),
                     "skrivefeil");
}

// Same folder as the target, since rename cannot cross file systems. Process id and counter keep
// parallel saves apart: ".a.json.brakvo-4711-0.tmp", then "-1.tmp".
std::filesystem::path midlertidigNavn(const std::filesystem::path& sti) {
    static std::atomic<unsigned> teller{0};
    return sti.parent_path() / ("." + sti.filename().string() + ".brakvo-" + std::to_string(::getpid()) + "-" +
                                std::to_string(teller++) + ".tmp");
}

}  // namespace

void skrivFilAtomisk(const std::filesystem::path& sti, std::string_view innhold) {
    if (sti.empty() || !sti.is_absolute() || !sti.has_filename()) feil(sti, EINVAL);
    const std::filesystem::path tmp = midlertidigNavn(sti);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) feil(sti, errno);
    // The error number comes in by value, read before close and unlink can overwrite errno.
    auto avbryt = [&](int feilnr) {
        ::close(fd);
        ::unlink(tmp.c_str());
        feil(sti, feilnr);
    };
    for (std::size_t skrevet = 0; skrevet < innhold.size();) {
        const ssize_t n = ::write(fd, innhold.data() + skrevet, innhold.size() - skrevet);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) avbryt(errno);
        skrevet += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) avbryt(errno);
    // A descriptor must not be closed again after a failed close, so this path does not use
    // avbryt.
    if (::close(fd) != 0) {
        const int feilnr = errno;
        ::unlink(tmp.c_str());
        feil(sti, feilnr);
    }
    if (::rename(tmp.c_str(), sti.c_str()) != 0) {
        const int feilnr = errno;
        ::unlink(tmp.c_str());
        feil(sti, feilnr);
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(sti.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace brakvo::mva
