/*
 * Turns names and metadata into the texts the archive carries: entry names, quoted SQL
 * identifiers, the metadata JSON and the README. The building and the restore both name attachment
 * entries through trygtFilnavn, so a change in its output breaks the match between a row and its
 * entry in archives already made. tilJson reads the metadata as it stands, so it must run after
 * the attachments and the dump, whose writing fills the lists of damaged attachments and invalid
 * texts.
 */
#include "app/backup/BackupArkiv.h"

#include <algorithm>

#include "grunn/Tekst.h"
#include "grunn/Utf8.h"

// The archive's names and texts, shared by the writing and the reading.
namespace brakvo::backup {

namespace {

std::string aarsliste(const std::vector<std::int64_t>& aar) {
    std::vector<std::string> tekst;
    tekst.reserve(aar.size());
    for (auto a : aar) tekst.push_back(std::to_string(a));
    return tekst.empty() ? "ingen" : grunn::sammenfoyd(tekst);
}

bool erBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c < 0x20;
}

}  // namespace

// The name a"b becomes "a""b", so a quote inside it cannot end the identifier early. Table and
// column names need this because SQL cannot bind them as parameters.
std::string sitertNavn(std::string_view navn) {
    std::string ut = "\"";
    for (char c : navn) ut += c == '"' ? std::string("\"\"") : std::string(1, c);
    return ut + "\"";
}

std::string backupFilnavn(const grunn::Klokke& klokke) {
    return "brakvo-backup-" + klokke.naaIso().substr(0, 10) + ".zip";
}

std::string trygtFilnavn(std::string_view navn) {
    std::string ut;
    bool blank = false;
    for (std::size_t i = 0; i < navn.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(navn[i]);
        // U+00A0, the no-break space, is white space too.
        const bool nbsp = c == 0xC2 && i + 1 < navn.size() && static_cast<unsigned char>(navn[i + 1]) == 0xA0;
        if (erBlank(c) || nbsp) {
            // A blank is only remembered here and written when a later character follows, which
            // both joins runs and trims the ends: "  a \t b " gives "a b".
            blank = true;
            // Skips the second byte, 0xA0, which on its own would be taken for a stray byte and
            // become U+FFFD.
            if (nbsp) ++i;
            continue;
        }
        if (blank && !ut.empty()) ut += ' ';
        blank = false;
        if (c >= 0x80) {
            // A name is UTF-8 in the archive: a byte that begins no character of it becomes U+FFFD.
            const auto tegn = grunn::utf8TegnVed(navn, i);
            // Only this one byte is replaced, so reading resumes at the very next byte and a valid
            // character after it is kept.
            if (tegn.lengde == 0) {
                ut += "\xEF\xBF\xBD";
            } else {
                ut.append(navn.substr(i, tegn.lengde));
                // The loop's own ++i takes the last step: a three-byte character moves 2 here and
                // 1 there.
                i += tegn.lengde - 1;
            }
            continue;
        }
        ut += (c == '/' || c == '\\') ? '-' : static_cast<char>(c);
    }
    return ut.empty() ? "uten-navn" : ut;
}

// The pointer leads into `tabeller` and holds only while that vector is unchanged; null means the
// archive has no such table.
const Dumptabell* LestBackup::tabell(std::string_view navn) const {
    for (const auto& t : tabeller)
        if (t.navn == navn) return &t;
    return nullptr;
}

OJson tilJson(const BackupMetadata& m) {
    OJson j{{"generertDato", m.generertDato},
            {"appVersjon", m.appVersjon},
            {"antallBilag", m.antallBilag},
            {"antallFakturaer", m.antallFakturaer},
            {"antallVedlegg", m.antallVedlegg},
            {"regnskapsaar", m.regnskapsaar},
            {"tabeller", m.tabeller}};
    // Without a known level the key is left out, not written as null.
    if (m.migrasjonsnivaa) j["migrasjonsnivaa"] = *m.migrasjonsnivaa;
    // Started as an array so that an empty list is written as []; a default OJson would give null.
    OJson skadet = OJson::array();
    for (const auto& v : m.korrupteVedlegg)
        skadet.push_back(
            {{"id", v.id}, {"bilagsnummer", v.bilagsnummer}, {"filnavn", v.filnavn}, {"aarsak", v.aarsak}});
    j["korrupteVedlegg"] = std::move(skadet);
    OJson ugyldige = OJson::array();
    for (const auto& t : m.ugyldigeTekster)
        ugyldige.push_back({{"tabell", t.tabell}, {"kolonne", t.kolonne}, {"rad", t.rad}});
    j["ugyldigeTekster"] = std::move(ugyldige);
    j["utelatt"] = m.utelatt;
    return j;
}

std::string lagBackupReadme(const BackupMetadata& m) {
    const std::string tabeller = grunn::sammenfoyd(m.tabeller);
    const std::vector<std::string> linjer = {
        "# Backup fra Brakvo",
        "",
        "Generert: " + m.generertDato,
        "App-versjon: " + m.appVersjon,
        "",
        "Denne pakken inneholder en komplett kopi av regnskapsdataene dine. Du eier",
        "disse dataene og kan oppbevare dem hvor du vil (bokføringsloven krever at de",
        "tas vare på i minst 5 år).",
        "",
        "## Innhold",
        "",
        "- **saf-t/** — SAF-T-filer (én per regnskapsår: " + aarsliste(m.regnskapsaar) + ").",
        "  Dette er Skatteetatens standardformat for regnskapsdata, og kan leses inn i",
        "  de fleste norske regnskapssystemer (og i Brakvo via «Importer arkiv»).",
        "- **fakturaer/** — Alle fakturaene dine som PDF (" + std::to_string(m.antallFakturaer) + " stk).",
        "- **kvitteringer/** — Alle vedlegg/kvitteringer du har lastet opp (" + std::to_string(m.antallVedlegg) +
            " stk).",
        "- **database.json** — Full rådump av alle tabeller (" + std::to_string(m.tabeller.size()) + " tabeller:",
        "  " + tabeller + "). Teknisk format — for full gjenoppretting.",
        "- **backup-info.json** — Metadata om denne backupen.",
        "",
        "## Gjenoppretting",
        "",
        "SAF-T-filene under **saf-t/** kan importeres tilbake i Brakvo eller et",
        "annet system. **database.json** er en eksakt rådump for teknisk gjenoppretting.",
        "",
        "Antall bilag i backupen: " + std::to_string(m.antallBilag) + ".",
    };
    std::string ut;
    for (const auto& l : linjer) ut += l + "\n";
    return ut;
}

}  // namespace brakvo::backup
