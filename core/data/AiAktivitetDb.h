#pragma once
// The AI assistant's drafts as the connector program announces them, and their outcome.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/AiAktivitet.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

// What a row announces, read from the beginning of its type: "bilag", "faktura", "kjorebok",
// "fast"; any other beginning is a generic task, which like a voucher refers to a voucher.
enum class AiArt { Bilag, Faktura, Kjorebok, FastKostnad, Annet };
AiArt aiArt(const std::string& type);
const char* artNavn(AiArt art);  // "bilag", "faktura", "kjorebok", "fast", "annet"
// The reference the row's type reads; none when the database has cleared it.
std::optional<std::int64_t> referanse(const AiAktivitet& a);

class AiAktivitetDb {
public:
    AiAktivitetDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<AiAktivitet> alle();  // newest first
    // The newest `antall` rows, newest first, read through the index on the creation time alone.
    std::vector<AiAktivitet> nyeste(std::size_t antall);
    std::vector<AiAktivitet> ventende();  // "venter_bruker", newest first
    std::optional<AiAktivitet> finn(std::int64_t id);
    // Status "venter_bruker"; an empty kilde becomes "ai".
    std::int64_t opprett(const AiAktivitet& aktivitet);
    // One of venter_bruker, fullfort, forkastet, feil; the handled time is now, or cleared when
    // the row waits again.
    void settStatus(std::int64_t id, const std::string& status);
    // Discards a waiting draft in one transaction: the announced invoice, trip or fixed cost is
    // deleted and a voucher goes to the trash, each only while it is still a draft, and the row
    // becomes "forkastet".
    void forkast(std::int64_t id);

private:
    void forkastUtkast(const AiAktivitet& a);
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
