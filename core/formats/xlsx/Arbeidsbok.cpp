#include "formats/xlsx/Arbeidsbok.h"

#include <xlsxwriter.h>

#include "grunn/Tekst.h"
#include "grunn/Tempfil.h"

namespace brakvo::xlsx {

namespace {

constexpr std::size_t kMaksArknavn = 31;

void sjekk(lxw_error feil) {
    if (feil != LXW_NO_ERROR) throw XlsxFeil(lxw_strerror(feil));
}

}  // namespace

std::string arknavn(std::string_view navn) {
    std::string renset;
    for (char c : navn)
        if (std::string_view("\\/?*[]:").find(c) == std::string_view::npos) renset += c;
    std::string ut = grunn::forsteTegn(renset, kMaksArknavn);
    while (!ut.empty() && ut.back() == '\'') ut.pop_back();
    while (!ut.empty() && ut.front() == '\'') ut.erase(0, 1);
    return ut;
}

Arbeidsbok::Arbeidsbok(const std::filesystem::path& fil) {
    const std::string mappe = grunn::tempfil::privatMappe().string();
    lxw_workbook_options valg{};
    valg.constant_memory = LXW_TRUE;
    valg.tmpdir = const_cast<char*>(mappe.c_str());
    valg.use_zip64 = LXW_TRUE;
    bok_ = workbook_new_opt(fil.c_str(), &valg);
    if (!bok_) throw XlsxFeil("kunne ikke opprette arbeidsboken");
    beloepsformat_ = workbook_add_format(bok_);
    if (!beloepsformat_) throw XlsxFeil("kunne ikke lage tallformatet");
    format_set_num_format(beloepsformat_, "#,##0.00");
}

Arbeidsbok::~Arbeidsbok() {
    // A workbook given up half-way is closed to free it; the caller discards what it wrote.
    if (bok_) workbook_close(bok_);
}

std::size_t Arbeidsbok::nyttArk(std::string_view navn, const std::vector<double>& bredder) {
    const std::string gyldig = arknavn(navn);
    sjekk(workbook_validate_sheet_name(bok_, gyldig.c_str()));
    ark_ = workbook_add_worksheet(bok_, gyldig.c_str());
    if (!ark_) throw XlsxFeil("kunne ikke legge til arket «" + gyldig + "»");
    for (std::size_t i = 0; i < bredder.size(); ++i)
        sjekk(worksheet_set_column(ark_, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), bredder[i], nullptr));
    arkene_.push_back(ark_);
    return arkene_.size() - 1;
}

void Arbeidsbok::velgArk(std::size_t nummer) { ark_ = arkene_.at(nummer); }

void Arbeidsbok::tekst(std::uint32_t rad, std::uint16_t kolonne, std::string_view tekst) {
    if (tekst.empty()) return;  // an empty text cell is a blank cell
    tekst_.assign(tekst);
    sjekk(worksheet_write_string(ark_, rad, kolonne, tekst_.c_str(), nullptr));
}

void Arbeidsbok::heltall(std::uint32_t rad, std::uint16_t kolonne, std::int64_t verdi) {
    sjekk(worksheet_write_number(ark_, rad, kolonne, static_cast<double>(verdi), nullptr));
}

void Arbeidsbok::beloep(std::uint32_t rad, std::uint16_t kolonne, const grunn::Desimal& verdi) {
    // Rounded as a decimal first; the double is only the nearest one to the rounded figure.
    sjekk(worksheet_write_number(ark_, rad, kolonne, verdi.avrund(2).tilDouble(), beloepsformat_));
}

void Arbeidsbok::beloepIOre(std::uint32_t rad, std::uint16_t kolonne, std::int64_t ore) {
    // Below 2^53 the øre are exact as a double, and one division gives the double nearest to the
    // amount, as reading its decimal would.
    constexpr std::int64_t kEksakt = std::int64_t{1} << 53;
    if (ore > -kEksakt && ore < kEksakt)
        return sjekk(worksheet_write_number(ark_, rad, kolonne, static_cast<double>(ore) / 100.0, beloepsformat_));
    beloep(rad, kolonne, grunn::Desimal(ore) / 100);
}

void Arbeidsbok::lukk() {
    lxw_workbook* bok = bok_;
    bok_ = nullptr;
    sjekk(workbook_close(bok));
}

}  // namespace brakvo::xlsx
