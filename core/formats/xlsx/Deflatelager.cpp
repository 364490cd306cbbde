/*
 * Compresses the pieces of several ZIP entries on background threads and hands each entry to
 * libzip as ready-made deflate data. `legg` queues a piece and reserves its place in the entry's
 * list; a worker in `arbeid` deflates it and takes its CRC, and `settNed` writes it to the spill
 * file and fills in the place. `fullfor` has to come after the last `legg` and before `kilde`,
 * which reads the lists without the lock. One mutex and one condition variable guard the queue,
 * the lists and the first failure, which both `legg` and `fullfor` rethrow.
 */
#include "formats/xlsx/Deflatelager.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "formats/xlsx/Arbeidsbok.h"
#include "grunn/Tempfil.h"

namespace brakvo::xlsx {

namespace {

// zlib's fastest level: on a year of sheets the file comes out about a sixth larger than at the
// default level, for far less work, which counts most on a busy machine.
constexpr int kNivaa = 1;
// Pieces waiting per worker: enough to keep them busy, few enough to keep memory flat.
constexpr std::size_t kVentendePerArbeider = 2;
// A final block with no data (fixed codes, only the end code): closes a stream of flushed pieces.
constexpr unsigned char kSluttblokk[] = {0x03, 0x00};

unsigned antallArbeidere() {
    // One core is left to the writer of the rows, and a few are plenty for a year of sheets.
    const unsigned kjerner = std::thread::hardware_concurrency();
    // 16 cores give 3 and 2 cores give 1; so does 0, which hardware_concurrency returns when it
    // cannot tell.
    return std::clamp(kjerner > 1 ? kjerner - 1 : 1u, 1u, 3u);
}

std::string systemfeil(const char* hva) { return std::string(hva) + ": " + std::strerror(errno); }

// One zlib state, reset for each piece instead of being set up again. It has no lock of its own:
// each worker makes and keeps its own.
class Deflater {
public:
    Deflater() {
        // The negative window size asks for raw deflate data without zlib's header and checksum,
        // which is the form a ZIP entry holds.
        if (deflateInit2(&z_, kNivaa, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw XlsxFeil("kunne ikke starte komprimeringen");
    }
    ~Deflater() { deflateEnd(&z_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The bytes as non-final deflate blocks ending on a byte boundary.
    std::string pakk(const std::string& bytes) {
        // avail_in is a uInt, so a larger size would be cut off in the cast below.
        if (bytes.size() > std::numeric_limits<uInt>::max()) throw XlsxFeil("en bit er for stor å komprimere");
        if (deflateReset(&z_) != Z_OK) throw XlsxFeil("kunne ikke starte komprimeringen");
        // The bound does not count on a flush, so the extra 64 bytes leave room for its marker; in
        // the usual case one round is enough.
        std::string ut(deflateBound(&z_, bytes.size()) + 64, '\0');
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z_.avail_in = static_cast<uInt>(bytes.size());
        do {
            // zlib wants more than six bytes free when it flushes, or it may write the marker
            // again in the next round. Growing can move the string, so next_out is worked out
            // afresh from total_out each time.
            if (ut.size() - z_.total_out < 64) ut.resize(ut.size() * 2);
            z_.next_out = reinterpret_cast<Bytef*>(ut.data() + z_.total_out);
            z_.avail_out = static_cast<uInt>(ut.size() - z_.total_out);
            const int r = deflate(&z_, Z_SYNC_FLUSH);
            // Z_BUF_ERROR only says that there was nothing more to do: it comes when the round
            // before filled the output exactly.
            if (r != Z_OK && r != Z_BUF_ERROR) throw XlsxFeil("komprimeringen feilet");
        } while (z_.avail_out == 0);
        ut.resize(z_.total_out);
        return ut;
    }

private:
    z_stream z_{};
};

// One entry's body read back for libzip: its pieces from the spill file, then the final block.
struct Leser {
    int fil = -1;
    std::vector<Deflatelager::Bit> biter;
    // Starts at the size of the final block, which `les` adds after the pieces, so the stated size
    // matches the bytes delivered.
    std::uint64_t ukomprimert = 0, pakket = sizeof kSluttblokk;
    std::uint32_t crc = 0;
    std::size_t bit = 0;
    std::uint64_t inni = 0;  // read of the piece `bit`, or of the final block once past the pieces
    zip_error_t feil{};

    Leser() { zip_error_init(&feil); }
    ~Leser() { zip_error_fini(&feil); }
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;

    // One call may span several pieces: `bit` and `inni` keep the position between calls, and a
    // return of 0 tells libzip that the entry is at its end.
    zip_int64_t les(char* ut, zip_uint64_t lengde) {
        zip_uint64_t lest = 0;
        while (lest < lengde && bit < biter.size()) {
            const Deflatelager::Bit& b = biter[bit];
            const auto n = static_cast<std::size_t>(std::min<zip_uint64_t>(lengde - lest, b.pakket - inni));
            const ssize_t r = ::pread(fil, ut + lest, n, static_cast<off_t>(b.plass + inni));
            if (r < 0 && errno == EINTR) continue;
            // A return of 0 means that the file ends inside a piece; errno is not set then, so EIO
            // stands in for it.
            if (r <= 0) {
                zip_error_set(&feil, ZIP_ER_READ, r < 0 ? errno : EIO);
                return -1;
            }
            lest += static_cast<zip_uint64_t>(r);
            inni += static_cast<std::uint64_t>(r);
            if (inni == b.pakket) ++bit, inni = 0;
        }
        while (lest < lengde && bit == biter.size() && inni < sizeof kSluttblokk)
            ut[lest++] = static_cast<char>(kSluttblokk[inni++]);
        return static_cast<zip_int64_t>(lest);
    }
};

zip_int64_t kildekall(void* bruker, void* data, zip_uint64_t lengde, zip_source_cmd_t kommando) {
    auto* l = static_cast<Leser*>(bruker);
    switch (kommando) {
        // Back to the start, so that a source opened again delivers the whole body.
        case ZIP_SOURCE_OPEN:
            l->bit = 0;
            l->inni = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return l->les(static_cast<char*>(data), lengde);
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            if (lengde < sizeof(zip_stat_t)) break;
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid =
                ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
            st->size = l->ukomprimert;
            st->comp_size = l->pakket;
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = l->crc;
            st->encryption_method = ZIP_EM_NONE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&l->feil, data, lengde);
        case ZIP_SOURCE_FREE:
            // Matches the release in `kilde`: once the source exists, this is the only place that
            // frees the reader.
            delete l;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            break;
    }
    zip_error_set(&l->feil, ZIP_ER_OPNOTSUPP, 0);
    return -1;
}

}  // namespace

Deflatelager::Deflatelager() {
    std::string mal = (grunn::tempfil::privatMappe() / "arbeidsbok-XXXXXX").string();
    // mkstemp writes the chosen name into `mal`, which is why the string must be modifiable and
    // why unlink uses it afterwards.
    fil_ = ::mkstemp(mal.data());
    if (fil_ < 0) throw XlsxFeil(systemfeil("kunne ikke opprette en midlertidig fil"));
    ::unlink(mal.c_str());
    const unsigned n = antallArbeidere();
    for (unsigned i = 0; i < n; ++i) arbeidere_.emplace_back([this] { arbeid(); });
}

Deflatelager::~Deflatelager() {
    {
        // Pieces still in the queue are dropped, since a worker looks at `stopp_` before it takes
        // the next one; a piece already begun is finished before join returns.
        std::lock_guard lk(laas_);
        stopp_ = true;
    }
    endret_.notify_all();
    for (auto& t : arbeidere_) t.join();
    ::close(fil_);
}

std::size_t Deflatelager::nyOppforing() {
    std::lock_guard lk(laas_);
    oppforinger_.emplace_back();
    return oppforinger_.size() - 1;
}

void Deflatelager::legg(std::size_t oppforing, std::string bytes) {
    if (bytes.empty()) return;
    {
        std::unique_lock lk(laas_);
        // With 3 workers the caller waits once 6 pieces are queued. A failure ends the wait too.
        endret_.wait(lk, [&] { return koe_.size() < kVentendePerArbeider * arbeidere_.size() || feil_; });
        if (feil_) std::rethrow_exception(feil_);
        auto& biter = oppforinger_.at(oppforing);
        // The piece gets its number here, in the order of the calls, and an empty Bit holds its
        // place. Workers may then finish in any order without disturbing the order within the
        // entry.
        koe_.push_back({oppforing, biter.size(), std::move(bytes)});
        biter.emplace_back();
        ++underveis_;
    }
    // Workers and callers wait on the same condition variable, so waking just one thread could
    // wake one that has nothing to do.
    endret_.notify_all();
}

void Deflatelager::fullfor() {
    std::unique_lock lk(laas_);
    // Failed pieces are counted down as well, so the wait ends even when something went wrong.
    endret_.wait(lk, [&] { return underveis_ == 0; });
    if (feil_) std::rethrow_exception(feil_);
}

void Deflatelager::arbeid() {
    std::unique_ptr<Deflater> deflater;
    for (;;) {
        Jobb jobb;
        {
            std::unique_lock lk(laas_);
            endret_.wait(lk, [&] { return !koe_.empty() || stopp_; });
            if (stopp_) return;
            jobb = std::move(koe_.front());
            koe_.pop_front();
        }
        endret_.notify_all();
        try {
            // Made inside the try block, so a failure to start zlib is kept in `feil_` like any
            // other; an exception leaving the thread function would end the program.
            if (!deflater) deflater = std::make_unique<Deflater>();
            const std::string pakket = deflater->pakk(jobb.bytes);
            const auto crc = static_cast<std::uint32_t>(
                crc32_z(0, reinterpret_cast<const Bytef*>(jobb.bytes.data()), jobb.bytes.size()));
            settNed(jobb, pakket, crc);
        } catch (...) {
            std::lock_guard lk(laas_);
            if (!feil_) feil_ = std::current_exception();
            // `settNed` counts down as its last step, so a piece that threw has not been counted
            // yet.
            --underveis_;
        }
        endret_.notify_all();
    }
}

// Reserves a range under the lock and writes it outside, so workers can write at the same time. If
// pieces of 100 and 40 bytes come first, they get places 0 and 100.
void Deflatelager::settNed(const Jobb& jobb, const std::string& pakket, std::uint32_t crc) {
    std::uint64_t plass = 0;
    {
        std::lock_guard lk(laas_);
        plass = filslutt_;
        filslutt_ += pakket.size();
    }
    for (std::size_t skrevet = 0; skrevet < pakket.size();) {
        const ssize_t r =
            ::pwrite(fil_, pakket.data() + skrevet, pakket.size() - skrevet, static_cast<off_t>(plass + skrevet));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) throw XlsxFeil(systemfeil("kunne ikke skrive den midlertidige filen"));
        skrevet += static_cast<std::size_t>(r);
    }
    std::lock_guard lk(laas_);
    // Looked up by number under the lock, since `nyOppforing` and `legg` may have moved the lists
    // in memory in the meantime.
    oppforinger_[jobb.oppforing][jobb.bit] = {plass, pakket.size(), jobb.bytes.size(), crc};
    --underveis_;
}

zip_source* Deflatelager::kilde(zip* arkiv, std::size_t oppforing) const {
    auto leser = std::make_unique<Leser>();
    leser->fil = fil_;
    leser->biter = oppforinger_.at(oppforing);
    leser->crc = static_cast<std::uint32_t>(crc32_z(0, nullptr, 0));
    for (const Bit& b : leser->biter) {
        // Combining needs the unpacked length of the piece being appended. Pieces of 1000 and 500
        // bytes packed to 300 and 200 give sizes 1500 and 502, the final block included.
        leser->crc = static_cast<std::uint32_t>(crc32_combine(leser->crc, b.crc, static_cast<z_off_t>(b.ukomprimert)));
        leser->ukomprimert += b.ukomprimert;
        leser->pakket += b.pakket;
    }
    zip_source_t* kilde = zip_source_function(arkiv, kildekall, leser.get());
    if (!kilde) throw XlsxFeil(zip_strerror(arkiv));
    static_cast<void>(leser.release());  // the source frees it from here on
    return kilde;
}

}  // namespace brakvo::xlsx
