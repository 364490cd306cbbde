#include "grunn/Datamappetilgang.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "grunn/BrakvoFeil.h"

namespace brakvo::grunn {

void gjorPrivat(const std::filesystem::path& mappe) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(mappe, ec);
    if (ec || !fs::is_directory(mappe, ec))
        throw BrakvoFeil("Kunne ikke opprette datamappa " + mappe.string() + ": " + ec.message(), "skrivefeil");
    ::chmod(mappe.c_str(), S_IRWXU);
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec)) {
        struct stat st {};
        // lstat: a link in the folder is left as it is, and so is what it points at.
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) && (st.st_mode & 0077)) ::chmod(it->path().c_str(), st.st_mode & 0700);
        if (S_ISDIR(st.st_mode) && (st.st_mode & 0077)) ::chmod(it->path().c_str(), S_IRWXU);
    }
}

Enelaas::Enelaas(const std::filesystem::path& mappe) {
    fd_ = ::open((mappe / "brakvo.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    // Only another holder refuses the start; a folder where no lock can be made is not held by one.
    tatt_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

Enelaas::~Enelaas() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace brakvo::grunn
