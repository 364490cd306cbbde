/*
 * Carries browser saves and picks through private folders on disk. lagre reserves a path and
 * remembers its name in nedlastinger_; once the file has been written there, taNedlasting claims
 * the entry, reads the bytes and deletes the folder. mottaValgtFil writes its bytes at once and
 * leaves no entry in the map. The mutex guards the counter and the map, not the file work.
 */
#include "platform/NettleserDialog.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "domain/bilag/Filnavn.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tempfil.h"

namespace brakvo::host {

namespace fs = std::filesystem;

namespace {

void logg(const char* type, const nlohmann::json& felt) {
    // dump() without an indent escapes line breaks inside texts, so each dialog stays one line in
    // the log.
    nlohmann::json linje = felt;
    linje["dialog"] = type;
    std::cerr << "dialog: " << linje.dump() << std::endl;
}

}  // namespace

void NettleserDialog::melding(const std::string& tittel, const std::string& tekst, const std::string& type) {
    logg("melding", {{"tittel", tittel}, {"tekst", tekst}, {"type", type}});
}

bool NettleserDialog::bekreft(const std::string& tittel, const std::string& tekst) {
    logg("bekreft", {{"tittel", tittel}, {"tekst", tekst}});
    return false;
}

std::vector<std::string> NettleserDialog::aapne(const Filvalg& valg) {
    if (valg.mappe)
        throw grunn::BrakvoFeil("Nettleseren kan ikke velge en mappe. Bruk Brakvo-vinduet for dette.",
                                "mappe_i_nettleseren");
    throw grunn::BrakvoFeil("Velg filen i nettleseren.", "velg_i_nettleseren");
}

// Each file gets a folder of its own (mode 0700) in the run's private folder, so two saves or
// picks of the same name never meet and the name the owner sees stays the file's own.
fs::path NettleserDialog::nyMappe() {
    unsigned nr;
    {
        std::lock_guard l(laas_);
        nr = ++teller_;
    }
    const fs::path mappe = grunn::tempfil::privatMappe() / ("nettleser-" + std::to_string(nr));
    // mkdir fails on a name that already exists, so a folder left there earlier is never reused.
    if (::mkdir(mappe.c_str(), S_IRWXU) != 0)
        throw grunn::BrakvoFeil("Kunne ikke lage en privat midlertidig mappe.", "skrivefeil");
    return mappe;
}

std::optional<std::string> NettleserDialog::lagre(const Filvalg& valg) {
    // Only the last part of the suggested path counts: "/a/b/faktura.pdf" offers "faktura.pdf".
    const std::string navn = bilag::trygtFilnavn(fs::path(valg.standardSti).filename().string());
    const std::string sti = (nyMappe() / navn).string();
    // Locked only after nyMappe() has returned: it takes the same non-recursive mutex, and holding
    // it across that call would deadlock.
    std::lock_guard l(laas_);
    nedlastinger_[sti] = navn;
    return sti;
}

std::optional<std::string> NettleserDialog::mottaValgtFil(const std::string& navn, const db::Blob& data) {
    const std::string_view innhold(reinterpret_cast<const char*>(data.data()), data.size());
    return grunn::tempfil::skrivNy(nyMappe(), bilag::trygtFilnavn(navn), innhold).string();
}

std::optional<Nedlasting> NettleserDialog::taNedlasting(const std::string& sti) {
    std::string navn;
    {
        std::lock_guard l(laas_);
        auto it = nedlastinger_.find(sti);
        if (it == nedlastinger_.end()) return std::nullopt;
        navn = it->second;
        // Erased before the file is read, so of two simultaneous calls one gets it; a read that
        // fails also uses up the entry.
        nedlastinger_.erase(it);
    }
    std::ifstream inn(sti, std::ios::binary);
    if (!inn) throw grunn::BrakvoFeil("Filen som skulle lastes ned, ble ikke skrevet.", "fil");
    Nedlasting n{navn, bilag::mimeTypeForFilnavn(navn),
                 db::Blob(std::istreambuf_iterator<char>(inn), std::istreambuf_iterator<char>())};
    inn.close();
    std::error_code feil;
    // The folder was made for this one file, so it can go whole. The error code overload keeps a
    // failed cleanup from losing the bytes already read.
    fs::remove_all(fs::path(sti).parent_path(), feil);
    return n;
}

}  // namespace brakvo::host
