/*
 * Writes ZIP archives from memory, files or callbacks, and reads them back under limits on count,
 * size and compression ratio. When writing, sources are only registered at first; libzip fetches
 * their bytes during zip_close, so what they point at must live until then. When reading, `lesZip`
 * checks all headers before it unpacks anything, and then passes each wanted entry through an
 * `Oppforingsbuffer` that holds it to its declared size. Exceptions cannot travel through libzip's
 * C code, so the writing callbacks park them and `skrivZip` throws them again.
 */
#include "formats/zip/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <fstream>

#include <unistd.h>

#include "grunn/Tempfil.h"

namespace brakvo::zip {

namespace {

constexpr int kNivaa = 6;

std::string feiltekst(zip_error_t* e) { return zip_error_strerror(e); }

// Closes without writing, so an exception on the way to zip_close drops the changes instead of
// saving half an archive.
struct Lukker {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Arkiv = std::unique_ptr<zip_t, Lukker>;

struct FilLukker {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

[[noreturn]] void ugyldig(const std::string& detalj) { throw ZipFeil(ZipFeil::Art::ugyldig, "", detalj); }

}  // namespace

// Judges the name part by part: "a/../b" and "a\\..\\b" are refused, while "a..b" passes because
// no whole part equals "..".
bool erTryggtOppforingsnavn(std::string_view navn) {
    if (navn.empty() || navn.find('\0') != std::string_view::npos) return false;
    if (navn.front() == '/' || navn.front() == '\\') return false;
    if (navn.size() >= 2 && navn[1] == ':') return false;  // C:…, as a Windows unpacker reads it
    // Both separators count: an unpacker on Windows splits on either.
    std::size_t start = 0;
    // After a trailing separator `start` equals the length; the last part is then empty and
    // passes, so folder names such as "a/" are accepted.
    while (start <= navn.size()) {
        const std::size_t slutt = navn.find_first_of("/\\", start);
        const std::string_view del = navn.substr(start, slutt == std::string_view::npos ? navn.npos : slutt - start);
        if (del == "..") return false;
        if (slutt == std::string_view::npos) break;
        start = slutt + 1;
    }
    return true;
}

namespace {

// One entry's bytes, made when libzip first reads it and let go when it is done with them: in
// memory from `lag`, or written by `skriv` to a spill file in the run's private folder.
struct Kilde {
    Kilde(const StrommetOppforing* o, std::exception_ptr* f) : oppforing(o), feil(f) { zip_error_init(&zfeil); }
    ~Kilde() {
        zip_error_fini(&zfeil);
        lukkSpill();
    }
    Kilde(const Kilde&) = delete;
    Kilde& operator=(const Kilde&) = delete;
    const StrommetOppforing* oppforing;
    // Shared by the sources of one archive, and holds the first exception only.
    std::exception_ptr* feil;
    zip_error_t zfeil;
    std::string data;
    std::size_t lest = 0;
    std::filesystem::path spill;
    std::ifstream spillInn;

    // Chooses the form of the entry: with no `skriv` the bytes are kept in `data` and `spill`
    // stays empty, which is what `les` and `lukkSpill` go by later.
    void aapne() {
        lest = 0;
        if (!oppforing->skriv) {
            data = oppforing->data();
            return;
        }
        std::string mal = (grunn::tempfil::privatMappe() / "zipoppforing-XXXXXX").string();
        const int fd = ::mkstemp(mal.data());
        if (fd < 0) throw ZipFeil(ZipFeil::Art::ugyldig, oppforing->navn, "kunne ikke lage en midlertidig fil");
        ::close(fd);
        // Set before anything is written, so the file is removed by `lukkSpill` even if `skriv`
        // throws.
        spill = mal;
        {
            std::ofstream ut(spill, std::ios::binary | std::ios::trunc);
            oppforing->skriv(ut);
            // Pushes out what is still buffered, so that a full disk shows in the check below and
            // not unnoticed when the stream closes.
            ut.flush();
            if (!ut) throw ZipFeil(ZipFeil::Art::ugyldig, oppforing->navn, "kunne ikke skrive den midlertidige filen");
        }
        spillInn.open(spill, std::ios::binary);
        if (!spillInn) throw ZipFeil(ZipFeil::Art::ugyldig, oppforing->navn, "kunne ikke lese den midlertidige filen");
    }
    zip_int64_t les(char* buf, std::size_t len) {
        if (spill.empty()) {
            // At the end of the data this becomes 0, which libzip takes as the end of the entry.
            const std::size_t n = std::min<std::size_t>(len, data.size() - lest);
            std::memcpy(buf, data.data() + lest, n);
            lest += n;
            return static_cast<zip_int64_t>(n);
        }
        spillInn.read(buf, static_cast<std::streamsize>(len));
        // Only bad() is an error. The last, short read sets the eof and fail bits as well, and
        // gcount then gives what was actually read.
        if (spillInn.bad()) {
            zip_error_set(&zfeil, ZIP_ER_READ, EIO);
            return -1;
        }
        return static_cast<zip_int64_t>(spillInn.gcount());
    }
    // Runs both when libzip closes the source and from the destructor; clearing the path makes the
    // second run harmless.
    void lukkSpill() {
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(data);
        if (spill.empty()) return;
        spillInn.close();
        std::error_code ec;
        // The form with an error code does not throw when the file cannot be removed, which
        // matters in a destructor.
        std::filesystem::remove(spill, ec);
        spill.clear();
    }
};

zip_int64_t lesKilde(void* bruker, void* buf, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* k = static_cast<Kilde*>(bruker);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            try {
                k->aapne();
            } catch (...) {
                // Keeps the original exception for `skrivZip`; libzip itself is only told that the
                // source failed.
                if (!*k->feil) *k->feil = std::current_exception();
                zip_error_set(&k->zfeil, ZIP_ER_INTERNAL, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ:
            return k->les(static_cast<char*>(buf), static_cast<std::size_t>(len));
        case ZIP_SOURCE_CLOSE:
            k->lukkSpill();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(buf);
            // No field is marked as valid: the size is not known until the entry has been
            // produced.
            zip_stat_init(st);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&k->zfeil, buf, len);
        // Nothing to free here, as the `Kilde` objects belong to the vector in `skrivZip`.
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

Arkiv nyttArkiv(const std::filesystem::path& sti) {
    int kode = 0;
    Arkiv z(zip_open(sti.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &kode));
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kode);
        // The text is copied before the error is finished, since the pointer libzip returns
        // belongs to the error.
        std::string t = feiltekst(&e);
        zip_error_fini(&e);
        ugyldig(t);
    }
    return z;
}

// Takes over `kilde`: the archive owns it once zip_file_add succeeds, and until then it has to be
// freed here. A name already in the archive is replaced by the later entry.
void leggTil(zip_t* z, const std::string& navn, zip_source_t* kilde) {
    if (!kilde) ugyldig(zip_strerror(z));
    const zip_int64_t indeks = zip_file_add(z, navn.c_str(), kilde, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (indeks < 0) {
        zip_source_free(kilde);
        ugyldig(zip_strerror(z));
    }
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(indeks), ZIP_CM_DEFLATE, kNivaa) < 0)
        ugyldig(zip_strerror(z));
}

}  // namespace

void skrivZip(const std::filesystem::path& sti, const std::vector<ZipOppforing>& oppforinger) {
    Arkiv z = nyttArkiv(sti);
    // The bytes stay with the caller until the archive is closed; libzip reads them then.
    for (const auto& o : oppforinger)
        leggTil(z.get(), o.navn, zip_source_buffer(z.get(), o.data.data(), o.data.size(), 0));
    if (zip_close(z.get()) < 0) ugyldig(zip_strerror(z.get()));
    // A successful zip_close has already freed the archive, so the pointer must be let go. After a
    // failed one the archive still exists, and `Lukker` discards it.
    z.release();
}

void skrivZip(const std::filesystem::path& sti, const std::vector<StrommetOppforing>& oppforinger) {
    // Declared before the archive, so they outlive it: libzip calls them until it is discarded.
    std::exception_ptr feil;
    std::vector<std::unique_ptr<Kilde>> kilder;
    Arkiv z = nyttArkiv(sti);
    for (const auto& o : oppforinger) {
        if (!o.fil.empty()) {
            // 0 and -1 mean from the start to the end of the file, which libzip reads on its own
            // without a `Kilde`.
            leggTil(z.get(), o.navn, zip_source_file(z.get(), o.fil.c_str(), 0, -1));
            continue;
        }
        // Each `Kilde` is allocated separately, so the pointer given to libzip stays valid when
        // the vector grows.
        kilder.push_back(std::make_unique<Kilde>(&o, &feil));
        leggTil(z.get(), o.navn, zip_source_function(z.get(), lesKilde, kilder.back().get()));
    }
    if (zip_close(z.get()) < 0) {
        // The exception from the callback says more than libzip's own text, so it goes first.
        if (feil) std::rethrow_exception(feil);
        ugyldig(zip_strerror(z.get()));
    }
    z.release();
}

namespace {

// ZIP_CHECKCONS makes libzip compare the local headers with the central directory and refuse an
// archive where they disagree.
Arkiv aapneForLesing(const std::filesystem::path& sti) {
    int kode = 0;
    Arkiv z(zip_open(sti.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &kode));
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kode);
        std::string t = feiltekst(&e);
        zip_error_fini(&e);
        ugyldig(t);
    }
    return z;
}

// An entry's bytes as a stream: exactly `storrelse`, as the header declared. An entry that runs
// longer is refused as too large, one that ends sooner or fails its CRC as damaged; the refusal is
// thrown out of the read that meets it.
class Oppforingsbuffer : public std::streambuf {
public:
    Oppforingsbuffer(zip_t* z, zip_uint64_t indeks, std::string navn, std::uint64_t storrelse)
        : f_(zip_fopen_index(z, indeks, 0)), navn_(std::move(navn)), igjen_(storrelse) {
        if (!f_) ugyldig(zip_strerror(z));
    }
    // What the reader left: read and let go, so the CRC is checked all the same.
    void lesResten() {
        while (underflow() != traits_type::eof()) setg(buf_, buf_ + sizeof buf_, buf_ + sizeof buf_);
    }

protected:
    // Never asks for more than what remains of the declared size. For 100000 bytes the reads can
    // be 65536 and 34464, followed by the one-byte probe that confirms the end.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // Once the end has been confirmed, further calls answer at once and do not touch libzip.
        if (ferdig_) return traits_type::eof();
        if (igjen_ == 0) {
            // One byte more than declared is a lie; none, the end, with the CRC checked by libzip.
            char ekstra;
            const zip_int64_t mer = zip_fread(f_.get(), &ekstra, 1);
            if (mer < 0) ugyldig(zip_file_strerror(f_.get()));
            if (mer > 0) throw ZipFeil(ZipFeil::Art::forStorFil, navn_, "oppføringen er lengre enn oppgitt");
            ferdig_ = true;
            return traits_type::eof();
        }
        const zip_int64_t n = zip_fread(f_.get(), buf_, std::min<std::uint64_t>(sizeof buf_, igjen_));
        if (n < 0) ugyldig(zip_file_strerror(f_.get()));
        if (n == 0) ugyldig("oppføringen er kortere enn oppgitt");
        igjen_ -= static_cast<std::uint64_t>(n);
        setg(buf_, buf_, buf_ + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::unique_ptr<zip_file_t, FilLukker> f_;
    std::string navn_;
    std::uint64_t igjen_;
    bool ferdig_ = false;
    char buf_[1 << 16];
};

// Hands the entry to `hver` as a stream and reads what it left.
void somStrom(zip_t* z, zip_uint64_t indeks, const std::string& navn, std::uint64_t storrelse,
              const std::function<void(std::istream&)>& hver) {
    // Placed on the heap because the object carries its 64 KiB buffer inside it.
    auto buf = std::make_unique<Oppforingsbuffer>(z, indeks, navn, storrelse);
    std::istream inn(buf.get());
    // A refusal thrown by the buffer reaches the caller as itself, not as a failed stream.
    inn.exceptions(std::ios::badbit);
    // `hver` sees the bytes before the CRC is confirmed, so its result counts only when this
    // function returns without throwing.
    hver(inn);
    buf->lesResten();
}

// ZIP stores numbers with the lowest byte first: 0x34 0x12 gives 0x1234.
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint64_t u64(const unsigned char* p) {
    std::uint64_t v = 0;
    // Starts at the last byte, the most significant one, and shifts it up as the lower ones come
    // in.
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The number of entries the end record (or its ZIP64 form) declares; nullopt when there is none
// to read, which libzip then refuses on its own.
std::optional<std::uint64_t> oppgittAntall(const std::filesystem::path& sti) {
    std::ifstream f(sti, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    const std::uint64_t storrelse = static_cast<std::uint64_t>(f.tellg());
    // The furthest back the records can begin: 22 bytes of end record, a comment of up to 65535,
    // and the 20-byte ZIP64 locator in front.
    const std::uint64_t hale = std::min<std::uint64_t>(storrelse, 22 + 0xFFFF + 20);
    std::vector<unsigned char> b(hale);
    f.seekg(static_cast<std::streamoff>(storrelse - hale));
    if (!f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(hale))) return std::nullopt;
    // Searches backwards from the last place where 22 bytes still fit. With exactly 22 bytes only
    // position 0 is tried, and with fewer none.
    for (std::size_t i = hale >= 22 ? hale - 22 + 1 : 0; i-- > 0;) {
        if (b[i] != 'P' || b[i + 1] != 'K' || b[i + 2] != 5 || b[i + 3] != 6) continue;
        const std::uint64_t antall = u16(&b[i + 10]);
        // 0xFFFF marks a count that is kept in the ZIP64 record instead.
        if (antall != 0xFFFF) return antall;
        // The ZIP64 locator sits just before, and points at the ZIP64 end record.
        if (i < 20 || b[i - 20] != 'P' || b[i - 19] != 'K' || b[i - 18] != 6 || b[i - 17] != 7) return antall;
        const std::uint64_t plass = u64(&b[i - 20 + 8]);
        unsigned char z64[40];
        f.clear();
        f.seekg(static_cast<std::streamoff>(plass));
        if (plass + sizeof z64 > storrelse || !f.read(reinterpret_cast<char*>(z64), sizeof z64)) return std::nullopt;
        return u64(&z64[32]);
    }
    return std::nullopt;
}

}  // namespace

void lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& g,
            const std::function<bool(const std::string&)>& vil, const Oppforingsleser& hver) {
    // Done before libzip opens the archive, so an excessive count is refused before the whole
    // directory is loaded. The count libzip found is checked again below, as it need not be the
    // declared one.
    if (auto n = oppgittAntall(sti); n && *n > g.maksOppforinger)
        throw ZipFeil(ZipFeil::Art::forMangeOppforinger, "", "for mange oppføringer");
    Arkiv z = aapneForLesing(sti);
    const zip_int64_t antall = zip_get_num_entries(z.get(), 0);
    if (antall < 0) ugyldig(zip_strerror(z.get()));
    if (static_cast<std::uint64_t>(antall) > g.maksOppforinger)
        throw ZipFeil(ZipFeil::Art::forMangeOppforinger, "", "for mange oppføringer");

    // Phase 1 — the headers: names and declared sizes, before a byte is unpacked.
    struct Plan {
        zip_uint64_t indeks;
        std::string navn;
        std::uint64_t storrelse;
    };
    std::vector<Plan> plan;
    std::uint64_t totalt = 0, overskudd = 0;
    for (zip_int64_t i = 0; i < antall; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) < 0)
            ugyldig(zip_strerror(z.get()));
        if (!(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            ugyldig("oppføring uten navn eller størrelse");
        std::string navn = st.name;
        if (!erTryggtOppforingsnavn(navn)) throw ZipFeil(ZipFeil::Art::farligNavn, navn, "farlig filnavn");
        // Skipped only after its name has been checked; it does not count towards the sizes.
        if (navn.back() == '/' || navn.back() == '\\') continue;  // a folder entry
        if (st.size > g.maksPerFil) throw ZipFeil(ZipFeil::Art::forStorFil, navn, "for stor fil");
        totalt += st.size;
        if (totalt > g.maksTotalt) throw ZipFeil(ZipFeil::Art::forStorTotalt, navn, "for stort arkiv");
        // A packed size of 0 counts as 1, so the allowance is never 0 for that reason alone. With
        // maksForhold 100, 10 packed bytes may become 1000.
        const std::uint64_t tillatt = std::max<std::uint64_t>(st.comp_size, 1) * g.maksForhold;
        if (st.size > g.forholdFraBytes && st.size > tillatt)
            throw ZipFeil(ZipFeil::Art::forHoytForhold, navn, "for høyt forhold");
        // Entries at or below forholdFraBytes may exceed the ratio one by one, but what they
        // exceed it by is added up: 1500 bytes where 1000 are allowed add 500. The sum is held to
        // the same threshold after the loop.
        if (st.size > tillatt) overskudd += st.size - tillatt;
        plan.push_back({static_cast<zip_uint64_t>(i), std::move(navn), st.size});
    }
    if (overskudd > g.forholdFraBytes) throw ZipFeil(ZipFeil::Art::forHoytForhold, "", "for høyt forhold");

    // Phase 2 — the data, never more than each header declared; libzip checks the CRC at the end.
    for (auto& p : plan) {
        // Asked only when every header has passed, so entries the caller does not want count
        // towards the limits too.
        if (!vil(p.navn)) continue;
        somStrom(z.get(), p.indeks, p.navn, p.storrelse, [&](std::istream& inn) { hver(p.navn, inn); });
    }
}

// Ownership moves from the smart pointer to `z_`; if opening throws, there is nothing to close.
ZipLeser::ZipLeser(const std::filesystem::path& sti) : z_(aapneForLesing(sti).release()) {}

ZipLeser::~ZipLeser() { zip_discard(static_cast<zip_t*>(z_)); }

void ZipLeser::les(const std::string& navn, std::uint64_t maksPerFil,
                   const std::function<void(std::istream&)>& hver) const {
    auto* z = static_cast<zip_t*>(z_);
    // The name must match an entry exactly as stored, and a missing one is an error rather than an
    // empty result.
    const zip_int64_t i = zip_name_locate(z, navn.c_str(), ZIP_FL_ENC_GUESS);
    if (i < 0) ugyldig("mangler " + navn);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        ugyldig(zip_strerror(z));
    // Compares the declared size, which the buffer in `somStrom` then enforces on the actual
    // bytes.
    if (st.size > maksPerFil) throw ZipFeil(ZipFeil::Art::forStorFil, navn, "for stor fil");
    somStrom(z, static_cast<zip_uint64_t>(i), navn, st.size, hver);
}

std::string ZipLeser::les(const std::string& navn, std::uint64_t maksPerFil) const {
    std::string data;
    les(navn, maksPerFil,
        [&](std::istream& inn) { data.assign(std::istreambuf_iterator<char>(inn), std::istreambuf_iterator<char>()); });
    return data;
}

// Holds every unpacked entry in memory at once, so `g.maksTotalt` is also the bound on the content
// kept here. Folder entries do not appear in the result.
std::vector<ZipOppforing> lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& g) {
    std::vector<ZipOppforing> ut;
    lesZip(
        sti, g, [](const std::string&) { return true; },
        [&](const std::string& navn, std::istream& inn) {
            ut.push_back({navn, std::string(std::istreambuf_iterator<char>(inn), std::istreambuf_iterator<char>())});
        });
    return ut;
}

}  // namespace brakvo::zip
