/*
 * Reads a regular file into a string up to a byte cap and returns system errors as an outcome
 * instead of throwing them. The type is checked on the open descriptor, so the check and the reads
 * concern the same file even if the path is replaced meanwhile. A failure replaces the whole
 * result, so partial content is never returned.
 */
#include "grunn/BegrensetLesing.h"

#include "grunn/Tekstformat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace brakvo::grunn {

namespace {

std::string systemtekst(int nr) { return std::generic_category().message(nr); }

}  // namespace

Lesing lesBegrenset(const std::filesystem::path& sti, std::size_t maksBytes) {
    // Non-blocking, so a pipe of that name is refused below instead of waiting for a writer.
    const int fd = ::open(sti.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int nr = errno;
        if (nr == ENOENT) return {Lesing::Utfall::mangler, {}};
        return {Lesing::Utfall::feil, systemtekst(nr)};
    }
    struct stat st {};
    Lesing ut{Lesing::Utfall::lest, {}};
    if (::fstat(fd, &st) != 0) {
        ut = {Lesing::Utfall::feil, systemtekst(errno)};
    } else if (!S_ISREG(st.st_mode)) {
        ut = {Lesing::Utfall::feil, "ikke en vanlig fil"};
    } else {
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ut = {Lesing::Utfall::feil, systemtekst(errno)};
                break;
            }
            if (n == 0) break;
            // Checked before the append and against the bytes really read, so a file that grows
            // meanwhile is stopped too. Exactly maksBytes is accepted.
            if (ut.tekst.size() + static_cast<std::size_t>(n) > maksBytes) {
                ut = {Lesing::Utfall::feil, "større enn " + bytestorrelse(maksBytes)};
                break;
            }
            ut.tekst.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ut;
}

}  // namespace brakvo::grunn
