#include "formats/xlsx/Arbeidsbok.h"

#include <zip.h>

#include <cctype>

#include "formats/xlsx/Arkxml.h"
#include "formats/xlsx/Deflatelager.h"
#include "formats/xlsx/Pakkedeler.h"
#include "grunn/Tekst.h"

namespace brakvo::xlsx {

namespace {

constexpr std::size_t kMaksArknavn = 31;
// The XML a sheet gathers before it is handed on as a piece to deflate: large enough that a
// piece deflates nearly as well as the whole, small enough for many sheets at once.
constexpr std::size_t kStykke = 128 * 1024;

// Sheet names are told apart without regard to case, as the spreadsheet does.
std::string smaa(std::string_view s) {
    std::string ut(s);
    for (char& c : ut) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ut;
}

}  // namespace

struct Arbeidsbok::Ark {
    std::string navn;
    std::size_t oppforing;
    Arkxml xml;
};

std::string arknavn(std::string_view navn) {
    std::string renset;
    for (char c : navn)
        if (std::string_view("\\/?*[]:").find(c) == std::string_view::npos) renset += c;
    std::string ut = grunn::forsteTegn(renset, kMaksArknavn);
    while (!ut.empty() && ut.back() == '\'') ut.pop_back();
    while (!ut.empty() && ut.front() == '\'') ut.erase(0, 1);
    return ut;
}

Arbeidsbok::Arbeidsbok(const std::filesystem::path& fil) : lager_(std::make_unique<Deflatelager>()) {
    int feil = 0;
    arkiv_ = zip_open(fil.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &feil);
    if (!arkiv_) {
        zip_error_t z;
        zip_error_init_with_code(&z, feil);
        const std::string tekst = zip_error_strerror(&z);
        zip_error_fini(&z);
        throw XlsxFeil(tekst);
    }
}

Arbeidsbok::~Arbeidsbok() {
    // A workbook given up half-way writes nothing.
    if (arkiv_) zip_discard(arkiv_);
}

std::size_t Arbeidsbok::nyttArk(std::string_view navn, const std::vector<double>& bredder) {
    std::string gyldig = arknavn(navn);
    if (gyldig.empty()) throw XlsxFeil("et ark må ha et navn");
    for (const auto& a : arkene_)
        if (smaa(a->navn) == smaa(gyldig)) throw XlsxFeil("arknavnet «" + gyldig + "» er brukt fra før");
    arkene_.push_back(std::make_unique<Ark>(Ark{std::move(gyldig), lager_->nyOppforing(), Arkxml(bredder)}));
    ark_ = arkene_.back().get();
    return arkene_.size() - 1;
}

void Arbeidsbok::velgArk(std::size_t nummer) { ark_ = arkene_.at(nummer).get(); }

void Arbeidsbok::sendHvisStor() {
    if (ark_->xml.ventende() >= kStykke) lager_->legg(ark_->oppforing, ark_->xml.ta());
}

void Arbeidsbok::tekst(std::uint32_t rad, std::uint16_t kolonne, std::string_view tekst) {
    if (tekst.empty()) return;  // an empty text cell is a blank cell
    ark_->xml.tekst(rad, kolonne, tekst);
    sendHvisStor();
}

void Arbeidsbok::tall(std::uint32_t rad, std::uint16_t kolonne, double verdi, int stil) {
    ark_->xml.tall(rad, kolonne, verdi, stil);
    sendHvisStor();
}

void Arbeidsbok::heltall(std::uint32_t rad, std::uint16_t kolonne, std::int64_t verdi) {
    tall(rad, kolonne, static_cast<double>(verdi), 0);
}

void Arbeidsbok::beloep(std::uint32_t rad, std::uint16_t kolonne, const grunn::Desimal& verdi) {
    // Rounded as a decimal first; the double is only the nearest one to the rounded figure.
    tall(rad, kolonne, verdi.avrund(2).tilDouble(), kBeloepsstil);
}

void Arbeidsbok::beloepIOre(std::uint32_t rad, std::uint16_t kolonne, std::int64_t ore) {
    // Below 2^53 the øre are exact as a double, and one division gives the double nearest to the
    // amount, as reading its decimal would.
    constexpr std::int64_t kEksakt = std::int64_t{1} << 53;
    if (ore > -kEksakt && ore < kEksakt) return tall(rad, kolonne, static_cast<double>(ore) / 100.0, kBeloepsstil);
    beloep(rad, kolonne, grunn::Desimal(ore) / 100);
}

void Arbeidsbok::lukk() {
    // Phase 1 — the sheets ended and every piece of them deflated and set down.
    std::vector<std::string> navn;
    for (auto& a : arkene_) {
        a->xml.avslutt();
        lager_->legg(a->oppforing, a->xml.ta());
        navn.push_back(a->navn);
    }
    lager_->fullfor();

    // Phase 2 — the container: the fixed parts, then the sheets as they were deflated.
    const auto legg = [&](const std::string& del, zip_source_t* kilde) {
        if (!kilde) throw XlsxFeil(zip_strerror(arkiv_));
        if (zip_file_add(arkiv_, del.c_str(), kilde, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(kilde);
            throw XlsxFeil(zip_strerror(arkiv_));
        }
    };
    const std::vector<Pakkedel> deler = pakkedeler(navn);  // libzip reads their bytes at the close
    for (const Pakkedel& d : deler) legg(d.navn, zip_source_buffer(arkiv_, d.xml.data(), d.xml.size(), 0));
    for (std::size_t i = 0; i < arkene_.size(); ++i) legg(arkdelnavn(i), lager_->kilde(arkiv_, arkene_[i]->oppforing));

    // Phase 3 — written beside the target and renamed by libzip.
    if (zip_close(arkiv_) < 0) throw XlsxFeil(zip_strerror(arkiv_));
    arkiv_ = nullptr;
}

}  // namespace brakvo::xlsx
