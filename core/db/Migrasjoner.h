#pragma once
// The numbered schema migrations, built into the program, and the names their history uses.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/Db.h"

namespace brakvo::db {

struct Migrasjon {
    std::int64_t versjon;
    std::string beskrivelse;
    std::string sql;  // the exact bytes of the file, CR LF and comments included
};

// All of them, in version order.
const std::vector<Migrasjon>& migrasjoner();
// Throws std::out_of_range for a version that is not in the list.
const Migrasjon& migrasjon(std::int64_t versjon);

// The descriptions recorded in the history, by version; the texts are host/migrations/NNN_*.sql.
//
// A new migration is one file and one line: host/migrations/ gets the next number's file (the build
// embeds its bytes), and its description goes last below; a gap, a doubled number or a missing
// description stops the program before any book is opened.
// The schema level follows from the list: the backup records it, and the restore and the copy check
// compare a file with what these migrations make. A file that has been released is never edited:
// every book's history holds its checksum, and a changed byte stops the start-up.
// A book from a newer program (its history holds a version this list lacks) is refused as it is,
// untouched ("migration N was previously applied but is missing in the resolved migrations"), and
// so is a backup or copy of a higher level: an older program never writes into a newer schema.
inline constexpr std::array kBeskrivelser = {
    "create base schema",
    "soft-delete papirkurv for bilag",
    "kjorebok-tabell",
    "faste-kostnader-tabell",
    "standard-kvittering for faste kostnader",
    "eiendeler og avskrivninger",
    "periodisering forskuddsbetalt",
    "synlige seksjoner og onboarding-status",
    "reservert versjon uten skjemaendring",
    "demo_data_markering",
    "gjentakende_faktura",
    "vedlegg_sha256",
    "prosjekter",
    "timeregistrering",
    "tilbud",
    "reverse_charge",
    "bransje",
    "fiks fk prosjekter+tilbud (kunder -> kunde)",
    "faktura epost_sendt_tidspunkt",
    "inngaaende saldo per aar",
    "kjorebok google maps (api-noekkel + adresse/rute-cache)",
    "ai_aktivitet (rod trad for AI-styring)",
    "ai_aktivitet ref_kjoring_id (kjorebok-utkast)",
    "ai_aktivitet ref_fast_kostnad_id (fast-kostnad-utkast)",
    "kontosummer per aar og kilde for inngaaende saldo",
    "timeregistrering fakturert folger fakturalinjen",
};

// The history table: one row per applied migration. The backup leaves it out of its table dump
// and reads its highest version as the schema level.
inline constexpr const char* kMigrasjonsTabell = "_brakvo_migrasjoner";
inline constexpr std::int64_t kSisteMigrasjon = static_cast<std::int64_t>(kBeskrivelser.size());

// SHA-384 (48 bytes) of the exact text: a changed byte or line end gives another checksum.
Blob migrasjonsChecksum(std::string_view sql);

}  // namespace brakvo::db
