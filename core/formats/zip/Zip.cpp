#include "formats/zip/Zip.h"

#include <zip.h>

#include <algorithm>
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

void skrivZip(const std::filesystem::path& sti, const std::vector<ZipOppforing>& oppforinger) {
    int kode = 0;
    Arkiv z(zip_open(sti.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &kode));
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kode);
        std::string t = feiltekst(&e);
        zip_error_fini(&e);
        ugyldig(t);
    }
    for (const auto& o : oppforinger) {
        // The bytes stay with the caller until the archive is closed; libzip reads them then.
        zip_source_t* kilde = zip_source_buffer(z.get(), o.data.data(), o.data.size(), 0);
        if (!kilde) ugyldig(zip_strerror(z.get()));
        const zip_int64_t indeks = zip_file_add(z.get(), o.navn.c_str(), kilde, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indeks < 0) {
            zip_source_free(kilde);
            ugyldig(zip_strerror(z.get()));
        }
        if (zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(indeks), ZIP_CM_DEFLATE, kNivaa) < 0)
            ugyldig(zip_strerror(z.get()));
    }
    if (zip_close(z.get()) < 0) ugyldig(zip_strerror(z.get()));
    z.release();
}

std::vector<ZipOppforing> lesZip(const std::filesystem::path& sti, const Utpakkingsgrenser& g) {
    int kode = 0;
    Arkiv z(zip_open(sti.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &kode));
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kode);
        std::string t = feiltekst(&e);
        zip_error_fini(&e);
        ugyldig(t);
    }
    const zip_int64_t antall = zip_get_num_entries(z.get(), 0);
    if (antall < 0) ugyldig(zip_strerror(z.get()));

    // Phase 1 — the headers: names and declared sizes, before a byte is unpacked.
    struct Plan {
        zip_uint64_t indeks;
        std::string navn;
        std::uint64_t storrelse, pakket;
    };
    std::vector<Plan> plan;
    std::uint64_t totalt = 0;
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
        if (totalt > g.maksTotalt) throw ZipFeil(ZipFeil::Art::forStorTotalt, navn, "for stort arkiv");
        if (st.size > g.forholdFraBytes && st.size / std::max<std::uint64_t>(st.comp_size, 1) > g.maksForhold)
            throw ZipFeil(ZipFeil::Art::forHoytForhold, navn, "for høyt forhold");
        plan.push_back({static_cast<zip_uint64_t>(i), std::move(navn), st.size, st.comp_size});
    }

    // Phase 2 — the data, never more than each header declared; libzip checks the CRC at the end.
    std::vector<ZipOppforing> ut;
    ut.reserve(plan.size());
    for (auto& p : plan) {
        std::unique_ptr<zip_file_t, FilLukker> f(zip_fopen_index(z.get(), p.indeks, 0));
        if (!f) ugyldig(zip_strerror(z.get()));
        std::string data(p.storrelse, '\0');
        std::uint64_t lest = 0;
        while (lest < p.storrelse) {
            const zip_int64_t n = zip_fread(f.get(), data.data() + lest, p.storrelse - lest);
            if (n < 0) ugyldig(zip_file_strerror(f.get()));
            if (n == 0) ugyldig("oppføringen er kortere enn oppgitt");
            lest += static_cast<std::uint64_t>(n);
        }
        char ekstra;
        const zip_int64_t mer = zip_fread(f.get(), &ekstra, 1);
        if (mer < 0) ugyldig(zip_file_strerror(f.get()));
        if (mer > 0) throw ZipFeil(ZipFeil::Art::forStorFil, p.navn, "oppføringen er lengre enn oppgitt");
        ut.push_back({std::move(p.navn), std::move(data)});
    }
    return ut;
}

}  // namespace brakvo::zip
