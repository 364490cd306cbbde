/*
 * Turns an SQLite failure while opening the books into an error the owner can act on, chosen by
 * the primary result code. Each error carries the file's path in its fields, and only a damaged
 * file makes nyesteKopier read the backup folder for copies to offer. A code outside the four
 * groups gives an empty result, which the caller must handle itself.
 */
#include "app/Aapningsfeil.h"

#include <sqlite3.h>

#include "app/DatabaseKopier.h"

namespace brakvo::app {

namespace {

nlohmann::json nyesteKopier(Kontekst& k) {
    nlohmann::json ut = nlohmann::json::array();
    try {
        for (const auto& kopi : listDatabaseKopier(k)) {
            // The list comes newest first with undated copies last, so stopping at five keeps the
            // five newest.
            if (ut.size() == kKopierVedSkade) break;
            if (!kopi.tidspunkt) continue;  // a copy without a time cannot be told apart from the others
            ut.push_back({{"sti", kopi.sti.string()}, {"navn", kopi.navn}, {"tidspunkt", *kopi.tidspunkt}});
        }
    } catch (const std::exception&) {
        // No readable backup folder: the message stands without copies.
    }
    return ut;
}

}  // namespace

std::optional<grunn::BrakvoFeil> aapningsfeil(Kontekst& k, const std::filesystem::path& fil, const db::SqlFeil& feil) {
    const nlohmann::json sted{{"fil", fil.string()}};
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF is 5, SQLITE_BUSY.
    switch (feil.kode() & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return grunn::BrakvoFeil(
                "Regnskapet er låst av et annet program. Lukk programmet som har regnskapsfilen åpen (for eksempel "
                "et databaseverktøy eller en annen Brakvo), og prøv igjen.",
                "regnskap_laast", sted);
        case SQLITE_FULL:
            return grunn::BrakvoFeil(
                "Disken er full, så regnskapet kan ikke åpnes. Frigjør plass på disken der "
                "regnskapet ligger (" +
                    fil.parent_path().string() + "), og prøv igjen.",
                "disk_full", sted);
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: {
            nlohmann::json felt = sted;
            felt["kopier"] = nyesteKopier(k);
            return grunn::BrakvoFeil(
                "Regnskapsfilen er skadet og kan ikke åpnes. Gjenopprett regnskapet fra en av de siste kopiene.",
                "regnskap_skadet", felt);
        }
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            return grunn::BrakvoFeil("Brakvo får ikke åpne regnskapsfilen " + fil.string() +
                                         ". Sjekk at du eier filen og mappen den ligger i, og prøv igjen.",
                                     "regnskap_utilgjengelig", sted);
        default:
            return std::nullopt;
    }
}

}  // namespace brakvo::app
