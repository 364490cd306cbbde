#pragma once
// One term's VAT return: the VAT per code recomputed from the bases of the coded voucher lines,
// and the message object that the VAT-return XML is written from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Bilag.h"
#include "formats/mva/MvaMeldingXml.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"
#include "regler/mva/MvaKoder.h"

namespace brakvo::mva {

// One code's exact totals for the term; input VAT is negative (a deduction).
struct BeregnetMvaLinje {
    std::string safTMvaKode;
    std::string beskrivelse;
    grunn::Desimal grunnlag;
    grunn::Desimal merverdiavgift;
    Retning retning = Retning::Utgaaende;
    grunn::Desimal sats;  // a fraction: 0.25 for 25 %
};

struct MvaPerKode {
    std::vector<BeregnetMvaLinje> linjer;       // ordered by standard code as text
    std::vector<std::int64_t> ukjenteMvaKoder;  // ascending, each once
};

MvaPerKode mvaPerKode(int aar, int termin, const std::vector<data::Bilag>& bilag,
                      const std::vector<data::Bilagslinje>& linjer);

// The line remark for an amount with the opposite of the code's usual sign, which the rules
// demand (R020 for output VAT, R021 for deductions).
inline constexpr const char* kMerknadMotsattFortegn =
    "Kreditnotaer og korreksjoner i terminen er større enn de ordinære beløpene på denne koden.";

struct MeldingValg {
    std::optional<std::string> meldingskategori;  // "alminnelig" when none
    std::optional<std::string> merknad;
    std::optional<std::string> kid;
};

// Whole kroner as the return carries them: the nearest krone, a half towards +∞.
grunn::Desimal heleKroner(const grunn::Desimal& beloep);

// The return's lines in whole kroner and the VAT it settles: the sum of the rounded lines, so the
// file always adds up. What the screen shows and the file files are these same figures.
struct Meldingslinjer {
    std::vector<MvaSpesifikasjonslinje> linjer;
    grunn::Desimal fastsattMerverdiavgift;
};
Meldingslinjer meldingslinjer(const std::vector<BeregnetMvaLinje>& linjer);

// Refuses an organisation number that is not exactly nine digits, a category the return's
// format does not know and a line its rules do not allow; texts are cut to what the format allows.
MvaMelding lagMvaMelding(const std::string& organisasjonsnummer, int aar, int termin,
                         const std::vector<BeregnetMvaLinje>& linjer, const std::string& appVersjon,
                         grunn::klokke::Tidspunkt laget, const MeldingValg& valg = {});

struct MvaMeldingBygg {
    MvaMelding melding;
    int antallBilag = 0;
    int antallLinjer = 0;  // coded lines of the term's vouchers, unknown codes and zero bases included
    std::vector<std::int64_t> ukjenteMvaKoder;
};

MvaMeldingBygg byggMvaMelding(const std::string& organisasjonsnummer, int aar, int termin,
                              const std::vector<data::Bilag>& bilag, const std::vector<data::Bilagslinje>& bilagslinjer,
                              const std::string& appVersjon, grunn::klokke::Tidspunkt laget,
                              const MeldingValg& valg = {});

}  // namespace brakvo::mva
