#pragma once
// The three ways an invoice leaves the program, read from the books as they are stored now: the
// PDF document, an e-mail through the vendor's mail relay, and a message prepared in the
// desktop's own mail program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/faktura/Fakturagrunnlag.h"
#include "net/LeverandorTjeneste.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::faktura {

// The invoice, its lines, the company, its customer and the settings. Refuses "Firmainfo
// mangler." without a company row.
Fakturagrunnlag dokumentgrunnlag(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId);

struct FakturaDokument {
    std::string filnavn;
    std::string pdf;  // bytes
};
FakturaDokument fakturaDokument(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId);
// The name the save dialog offers, with the same checks as the document, before it opens.
std::string dokumentFilnavn(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId);
// Writes the PDF to the path the owner picked, in one atomic replace.
void lagrePdf(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId,
              const std::filesystem::path& sti);

// What the e-mail dialog opens with. Refuses "Firmainfo mangler." and "Kunde mangler på
// fakturaen.".
struct EpostUtkast {
    std::string til, emne, tekst, filnavn, kundenavn, beloep;
};
EpostUtkast epostUtkast(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId);

struct EpostMelding {
    std::string til, emne, tekst;
};

// Sends the invoice through the relay and stores the sending time, which it returns. The
// invoice's status and books are left as they are.
std::string sendFakturaEpost(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId,
                             const EpostMelding& melding, const net::LeverandorKonfig& konfig,
                             const net::HttpGrenser& grenser = {});

// The program and arguments that open a prepared message with the PDF attached (xdg-email).
// Refuses an address that could be read as an option.
std::vector<std::string> epostklientKommando(const EpostMelding& melding, const std::string& vedleggSti);

// Writes the PDF as a new file into `mappe`, the run's private temporary folder, and returns the
// mail program's command with it attached. The address is checked first, so a refused message
// writes nothing.
struct Epostklient {
    std::vector<std::string> kommando;
    std::string vedleggSti;
};
Epostklient forberedEpostklient(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId,
                                const EpostMelding& melding, const std::filesystem::path& mappe);

}  // namespace brakvo::faktura
