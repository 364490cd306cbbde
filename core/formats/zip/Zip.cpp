#include "formats/zip/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace brakvo::zip {

namespace {

constexpr int kNivaa = 6;

std::string feiltekst(zip_error_t* e) { return zip_error_strerror(e); }

struct Lukker {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Arkiv = std::unique_ptr<zip_t, Lukker>;

struct FilLukker {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

[[noreturn]] void ugyldig(const std::string& detalj) { throw ZipFeil(ZipFeil::Art::ugyldig, "", detalj); }

}  // namespace

bool erTryggtOppforingsnavn(std::string_view navn) {
    if (navn.empty() || navn.find('\0') != std::string_view::npos) return false;
    if (navn.front() == '/' || navn.front() == '\\') return false;
    if (navn.size() >= 2 && navn[1] == ':') return false;  // C:…, as a Windows unpacker reads it
    // Both separators count: an unpacker on Windows splits on either.
    std::size_t start = 0;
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

// One entry's bytes, made when libzip first reads it and let go when it is done with them.
struct Kilde {
    Kilde(const std::function<std::string()>* l, std::exception_ptr* f) : lag(l), feil(f) { zip_error_init(&zfeil); }
    ~Kilde() { zip_error_fini(&zfeil); }
    Kilde(const Kilde&) = delete;
    Kilde& operator=(const Kilde&) = delete;
    const std::function<std::string()>* lag;
    std::exception_ptr* feil;
    zip_error_t zfeil;
    std::string data;
    std::size_t lest = 0;
};

zip_int64_t lesKilde(void* bruker, void* buf, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* k = static_cast<Kilde*>(bruker);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            try {
                k->data = (*k->lag)();
            } catch (...) {
                if (!*k->feil) *k->feil = std::current_exception();
                zip_error_set(&k->zfeil, ZIP_ER_INTERNAL, 0);
                return -1;
            }
            k->lest = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const std::size_t n = std::min<std::size_t>(len, k->data.size() - k->lest);
            std::memcpy(buf, k->data.data() + k->lest, n);
            k->lest += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            std::string().swap(k->data);
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(buf);
            zip_stat_init(st);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&k->zfeil, buf, len);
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
        std::string t = feiltekst(&e);
        zip_error_fini(&e);
        ugyldig(t);
    }
    return z;
}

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
    z.release();
}

void skrivZip(const std::filesystem::path& sti, const std::vector<StrommetOppforing>& oppforinger) {
    // Declared before the archive, so they outlive it: libzip calls them until it is discarded.
    std::exception_ptr feil;
    std::vector<std::unique_ptr<Kilde>> kilder;
    Arkiv z = nyttArkiv(sti);
    for (const auto& o : oppforinger) {
        kilder.push_back(std::make_unique<Kilde>(&o.data, &feil));
        leggTil(z.get(), o.navn, zip_source_function(z.get(), lesKilde, kilder.back().get()));
    }
    if (zip_close(z.get()) < 0) {
        if (feil) std::rethrow_exception(feil);
        ugyldig(zip_strerror(z.get()));
    }
    z.release();
}

namespace {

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

// Exactly `storrelse` bytes, as the header declared: an entry that runs longer is refused as too
// large, one that ends sooner or fails its CRC as damaged.
std::string lesOppforing(zip_t* z, zip_uint64_t indeks, const std::string& navn, std::uint64_t storrelse) {
    std::unique_ptr<zip_file_t, FilLukker> f(zip_fopen_index(z, indeks, 0));
    if (!f) ugyldig(zip_strerror(z));
    std::string data(storrelse, '\0');
    std::uint64_t lest = 0;
    while (lest < storrelse) {
        const zip_int64_t n = zip_fread(f.get(), data.data() + lest, storrelse - lest);
        if (n < 0) ugyldig(zip_file_strerror(f.get()));
        if (n == 0) ugyldig("oppføringen er kortere enn oppgitt");
        lest += static_cast<std::uint64_t>(n);
    }
    char ekstra;
    const zip_int64_t mer = zip_fread(f.get(), &ekstra, 1);
    if (mer < 0) ugyldig(zip_file_strerror(f.get()));
    if (mer > 0) throw ZipFeil(ZipFeil::Art::forStorFil, navn, "oppføringen er lengre enn oppgitt");
    return data;
}

}  // namespace

void lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& g,
            const std::function<bool(const std::string&)>& vil,
            const std::function<void(std::string, std::string)>& hver) {
    Arkiv z = aapneForLesing(sti);
    const zip_int64_t antall = zip_get_num_entries(z.get(), 0);
    if (antall < 0) ugyldig(zip_strerror(z.get()));

    // Phase 1 — the headers: names and declared sizes, before a byte is unpacked.
    struct Plan {
        zip_uint64_t indeks;
        std::string navn;
        std::uint64_t storrelse;
    };
    std::vector<Plan> plan;
    std::uint64_t totalt = 0, pakket = 0;
    for (zip_int64_t i = 0; i < antall; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) < 0)
            ugyldig(zip_strerror(z.get()));
        if (!(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            ugyldig("oppføring uten navn eller størrelse");
        std::string navn = st.name;
        if (!erTryggtOppforingsnavn(navn)) throw ZipFeil(ZipFeil::Art::farligNavn, navn, "farlig filnavn");
        if (navn.back() == '/' || navn.back() == '\\') continue;  // a folder entry
        if (st.size > g.maksPerFil) throw ZipFeil(ZipFeil::Art::forStorFil, navn, "for stor fil");
        totalt += st.size;
        pakket += st.comp_size;
        if (totalt > g.maksTotalt) throw ZipFeil(ZipFeil::Art::forStorTotalt, navn, "for stort arkiv");
        if (st.size > g.forholdFraBytes && st.size / std::max<std::uint64_t>(st.comp_size, 1) > g.maksForhold)
            throw ZipFeil(ZipFeil::Art::forHoytForhold, navn, "for høyt forhold");
        plan.push_back({static_cast<zip_uint64_t>(i), std::move(navn), st.size});
    }
    if (totalt > g.forholdFraBytes && totalt / std::max<std::uint64_t>(pakket, 1) > g.maksForhold)
        throw ZipFeil(ZipFeil::Art::forHoytForhold, "", "for høyt forhold");

    // Phase 2 — the data, never more than each header declared; libzip checks the CRC at the end.
    for (auto& p : plan) {
        if (!vil(p.navn)) continue;
        std::string data = lesOppforing(z.get(), p.indeks, p.navn, p.storrelse);
        hver(std::move(p.navn), std::move(data));
    }
}

ZipLeser::ZipLeser(const std::filesystem::path& sti) : z_(aapneForLesing(sti).release()) {}

ZipLeser::~ZipLeser() { zip_discard(static_cast<zip_t*>(z_)); }

std::string ZipLeser::les(const std::string& navn, std::uint64_t maksPerFil) const {
    auto* z = static_cast<zip_t*>(z_);
    const zip_int64_t i = zip_name_locate(z, navn.c_str(), ZIP_FL_ENC_GUESS);
    if (i < 0) ugyldig("mangler " + navn);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        ugyldig(zip_strerror(z));
    if (st.size > maksPerFil) throw ZipFeil(ZipFeil::Art::forStorFil, navn, "for stor fil");
    return lesOppforing(z, static_cast<zip_uint64_t>(i), navn, st.size);
}

std::vector<ZipOppforing> lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& g) {
    std::vector<ZipOppforing> ut;
    lesZip(
        sti, g, [](const std::string&) { return true; },
        [&](std::string navn, std::string data) {
            ut.push_back({std::move(navn), std::move(data)});
        });
    return ut;
}

}  // namespace brakvo::zip
