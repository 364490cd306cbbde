#pragma once
// Attachments of a voucher as the screens handle them: added under a safe name with a checked
// type, shown only when the bytes are PDF, PNG or JPEG, and copied to a temporary file for the
// system's viewer (which also takes HEIC, HEIF and WebP).
#include <cstdint>
#include <filesystem>
#include <string>

#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::bilag {

// Stores the file on the voucher (read back and verified by the attachment store). The name
// becomes a safe base name; the type is the reported one when it is a receipt type, else the
// extension's. Refuses empty files and vouchers that do not exist or lie in the trash.
std::int64_t leggTilVedlegg(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t bilagId,
                            const std::string& filnavn, const db::Blob& data, const std::string& mimeType,
                            const std::string& notat);

struct Vedleggsvisning {
    std::string filnavn;
    std::string mimeType;  // the type of the bytes themselves
    db::Blob data;
};

// The verified bytes of an attachment that may be shown in the window (PDF, PNG, JPEG).
Vedleggsvisning visVedlegg(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t id);

// Writes the verified bytes to a new file "brakvo_<id>_<safe name>" in `mappe`, the run's private
// temporary folder (the extension made to match the bytes), and returns the path, for the
// system's default viewer.
std::filesystem::path skrivVedleggTilTemp(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t id,
                                          const std::filesystem::path& mappe);

}  // namespace brakvo::bilag
