#pragma once
// ZIP archives over plain entries: written with every entry deflated at level 6 and UTF-8 names
// (libzip sets the language-encoding flag on names outside ASCII), no folder entries; read back
// from a file that is treated as untrusted: names that climb out or are absolute, entries that
// unpack beyond the bounds or out of proportion to their packed size, and damaged data (a bad
// checksum) are refused before or while reading, never after the memory or disk is spent.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::zip {

struct ZipOppforing {
    std::string navn;
    std::string data;  // bytes
};

class ZipFeil : public std::runtime_error {
public:
    enum class Art {
        ugyldig,     // not a ZIP archive, damaged, or unreadable
        farligNavn,  // an absolute name, a ".." component, a NUL
        forStorFil,  // one entry above the bound
        forStorTotalt,
        forHoytForhold,  // unpacked far beyond its packed size
        forMangeOppforinger,
    };
    ZipFeil(Art art, std::string navn, const std::string& detalj)
        : std::runtime_error(detalj), art_(art), navn_(std::move(navn)) {}
    Art art() const { return art_; }
    const std::string& navn() const { return navn_; }  // the entry concerned; empty for the archive

private:
    Art art_;
    std::string navn_;
};

// Writes the entries, in their order, as a new archive at `sti`. libzip writes beside the target and
// renames at the end, so a failure leaves what was there. Throws ZipFeil(ugyldig) with libzip's text.
void skrivZip(const std::filesystem::path& sti, const std::vector<ZipOppforing>& oppforinger);

// An entry whose bytes are made only when the archive is written, one entry at a time, so an
// archive of many large files never holds more than one of them in memory. Either `data` makes
// the bytes, or `skriv` writes them to a stream (set down in the run's private folder while the
// entry is packed, so an entry larger than memory is never held in it), or they are the file `fil`.
struct StrommetOppforing {
    std::string navn;
    std::function<std::string()> data;
    std::function<void(std::ostream&)> skriv;
    std::filesystem::path fil;

    static StrommetOppforing medData(std::string navn, std::function<std::string()> data) {
        return {std::move(navn), std::move(data), {}, {}};
    }
    static StrommetOppforing medSkriver(std::string navn, std::function<void(std::ostream&)> skriv) {
        return {std::move(navn), {}, std::move(skriv), {}};
    }
    static StrommetOppforing medFil(std::string navn, std::filesystem::path fil) {
        return {std::move(navn), {}, {}, std::move(fil)};
    }
};

// The same, the entries produced in their order while the archive is written. What `data` or
// `skriv` throws stops the write and is thrown on, the target left as it was.
void skrivZip(const std::filesystem::path& sti, const std::vector<StrommetOppforing>& oppforinger);

struct Utpakkingsgrenser {
    std::uint64_t maksPerFil = 1ull << 30;
    std::uint64_t maksTotalt = 4ull << 30;
    // Unpacked ÷ packed of one entry above `forholdFraBytes`: deflate reaches about 1000 on runs of
    // one byte, ordinary files stay far below 100. Many small entries of blanks are as much a bomb
    // as one: what every entry unpacks beyond `maksForhold` times its packed size is added up, and
    // the archive is refused once that passes `forholdFraBytes`. An entry that does not compress
    // adds nothing, so it cannot water the sum down.
    std::uint64_t maksForhold = 200;
    std::uint64_t forholdFraBytes = 1ull << 20;
    // Counted in the archive's end record, before libzip reads a directory of that many entries.
    std::uint64_t maksOppforinger = 200'000;
};

// Every file entry of the archive in its stored order (folder entries are passed over). The sizes
// are checked against the headers first and again while unpacking, since a header can lie.
std::vector<ZipOppforing> lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& grenser = {});

// The same checks, but each entry is handed to `hver` as a stream of its bytes, never more than
// its header declared; what `hver` leaves unread is read after it, so every entry's CRC is
// checked. `vil` returns false for an entry it does not want unpacked at all (it is then only
// checked against the headers). A stream that finds damage or a lie throws ZipFeil.
using Oppforingsleser = std::function<void(const std::string& navn, std::istream& data)>;
void lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& grenser,
            const std::function<bool(const std::string& navn)>& vil, const Oppforingsleser& hver);

// One archive held open to read single entries by name, each within `maksPerFil` and checked
// against its CRC.
class ZipLeser {
public:
    explicit ZipLeser(const std::filesystem::path& sti);
    ~ZipLeser();
    ZipLeser(const ZipLeser&) = delete;
    ZipLeser& operator=(const ZipLeser&) = delete;
    // Throws ZipFeil (ugyldig) when there is no such entry or it cannot be read.
    std::string les(const std::string& navn, std::uint64_t maksPerFil) const;
    // The entry as a stream, as `lesZip` hands it over; read to its end, or its CRC is not checked.
    void les(const std::string& navn, std::uint64_t maksPerFil, const std::function<void(std::istream&)>& hver) const;

private:
    void* z_;
};

// An entry name that may be kept: relative, no "." or ".." components, no NUL, no drive letter.
bool erTryggtOppforingsnavn(std::string_view navn);

}  // namespace brakvo::zip
