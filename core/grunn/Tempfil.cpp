#include "grunn/Tempfil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "grunn/BrakvoFeil.h"
#include "grunn/Prosess.h"

namespace brakvo::grunn::tempfil {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void skrivefeil(const fs::path& sti) {
    throw grunn::BrakvoFeil("Kunne ikke skrive midlertidig fil " + sti.string() + ".", "skrivefeil");
}

int opprettEksklusivt(const fs::path& sti) {
    return ::open(sti.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

}  // namespace

std::string kortetFilnavn(std::string_view navn) {
    if (navn.size() <= kMaksFilnavnBytes) return std::string(navn);
    // The extension stays (the viewer and the mail program go by it) when it is a short one.
    const auto punktum = navn.rfind('.');
    const std::string_view endelse =
        punktum != std::string_view::npos && punktum > 0 && navn.size() - punktum <= 16 ? navn.substr(punktum) : "";
    std::string_view stamme = navn.substr(0, navn.size() - endelse.size());
    std::size_t lengde = kMaksFilnavnBytes - endelse.size();
    // Back to the first byte of a character, so no UTF-8 sequence is cut in two.
    while (lengde > 0 && (static_cast<unsigned char>(stamme[lengde]) & 0xC0) == 0x80) --lengde;
    return std::string(stamme.substr(0, lengde)) + std::string(endelse);
}

namespace {

constexpr const char* kEier = "eier.pid";

// This run's folder, made on first use; kept until the exit removes it.
std::mutex mappeLaas;
std::optional<fs::path> mappe;

}  // namespace

fs::path privatMappe() {
    std::lock_guard l(mappeLaas);
    if (!mappe) {
        std::string mal = (fs::temp_directory_path() / "brakvo-XXXXXX").string();
        if (!::mkdtemp(mal.data()))
            throw grunn::BrakvoFeil("Kunne ikke lage en privat midlertidig mappe.", "skrivefeil");
        mappe = fs::path(mal);
        // The owner's process id, so a later run can tell a folder left behind from one in use.
        skrivNy(*mappe, kEier, std::to_string(::getpid()));
    }
    return *mappe;
}

std::optional<fs::path> laget() {
    std::lock_guard l(mappeLaas);
    return mappe;
}

void fjernPrivatMappe() {
    std::lock_guard l(mappeLaas);
    if (!mappe) return;
    std::error_code ec;
    fs::remove_all(*mappe, ec);
    mappe.reset();
}

void ryddForeldede() {
    std::error_code ec;
    const fs::path rot = fs::temp_directory_path(ec);
    if (ec) return;
    for (fs::directory_iterator it(rot, ec), slutt; !ec && it != slutt; it.increment(ec)) {
        const std::string navn = it->path().filename().string();
        if (navn.size() != 13 || !navn.starts_with("brakvo-")) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        std::ifstream eier(it->path() / kEier);
        long pid = 0;
        if (!(eier >> pid) || grunn::prosessLever(pid)) continue;
        std::error_code fjern;
        fs::remove_all(it->path(), fjern);
    }
}

fs::path skrivNy(const fs::path& mappe, const std::string& navn, std::string_view data) {
    fs::path sti = mappe / kortetFilnavn(navn);
    int fd = opprettEksklusivt(sti);
    // Only this run writes in its private folder: a file left from an earlier write of the same
    // name goes, and the new one is again created exclusively.
    if (fd < 0 && errno == EEXIST && ::unlink(sti.c_str()) == 0) fd = opprettEksklusivt(sti);
    if (fd < 0) skrivefeil(sti);
    for (std::size_t skrevet = 0; skrevet < data.size();) {
        const ssize_t n = ::write(fd, data.data() + skrevet, data.size() - skrevet);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(sti.c_str());
            skrivefeil(sti);
        }
        skrevet += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) skrivefeil(sti);
    return sti;
}

}  // namespace brakvo::grunn::tempfil
