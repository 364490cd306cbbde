#pragma once
// The accounts of the standard chart the program posts to or reads by number. Messages that name
// an account ("Mangler konto 1500 …") write the number as text beside its use.
namespace brakvo::regler {

// Class 1 — assets.
inline constexpr int DRIFTSMIDLER = 1230;  // an asset's default account
inline constexpr int KUNDEFORDRINGER = 1500;
inline constexpr int FORSKUDDSBETALT_KOSTNAD = 1740;  // an accrual's default prepaid account
inline constexpr int FORSTE_BANKKONTO = 1900;         // bank and cash: 1900–1999
inline constexpr int SISTE_BANKKONTO = 1999;
inline constexpr int STANDARD_BANKKONTO = 1920;
inline constexpr int SISTE_LIKVIDE_KONTO = 1929;  // the liquidity forecast starts from 1900–1929

// Class 2 — equity and liabilities.
inline constexpr int RESULTATKONTO = 2050;  // equity that receives the year's result at year-end
inline constexpr int PRIVATUTTAK = 2060;
inline constexpr int PRIVATINNSKUDD = 2061;
inline constexpr int LEVERANDORGJELD = 2400;

// VAT: output 2700–2709, input 2710–2719; MVA_KONTO_TIL is the first account after the range.
inline constexpr int MVA_KONTO_FRA = 2700;
inline constexpr int UTGAAENDE_MVA_HOY = 2700;      // 25 %
inline constexpr int UTGAAENDE_MVA_MIDDELS = 2701;  // 15 % and any other rate
inline constexpr int UTGAAENDE_MVA_LAV = 2702;      // 12 %
inline constexpr int FORSTE_INNGAAENDE_MVA_KONTO = 2710;
inline constexpr int INNGAAENDE_MVA_HOY = 2710;
inline constexpr int INNGAAENDE_MVA_MIDDELS = 2711;
inline constexpr int INNGAAENDE_MVA_LAV = 2712;
inline constexpr int MVA_KONTO_TIL = 2720;

// Accounts from 3000 up are result accounts; below are balance-sheet accounts.
inline constexpr int FORSTE_RESULTATKONTO = 3000;

// Class 3 — revenue. Sales under VAT are 3000–3199, sales outside it 3200–3299.
inline constexpr int SALGSINNTEKT_HOY = 3000;      // 25 %
inline constexpr int SALGSINNTEKT_MIDDELS = 3100;  // 15 %
inline constexpr int SALGSINNTEKT_LAV = 3150;      // 12 %
inline constexpr int SALGSINNTEKT_UTENFOR = 3200;  // any other rate
inline constexpr int AVGIFTSPLIKTIG_OMSETNING_FRA = 3000;
inline constexpr int AVGIFTSPLIKTIG_OMSETNING_TIL = 3199;
inline constexpr int OMSETNING_UTENFOR_FRA = 3200;
inline constexpr int OMSETNING_UTENFOR_TIL = 3299;
inline constexpr int SISTE_INNTEKTSKONTO = 3999;

// Classes 4–7 — costs.
inline constexpr int FORSTE_KOSTNADSKONTO = 4000;
inline constexpr int AVSKRIVNING = 6020;  // an asset's default depreciation account
inline constexpr int REISEKOSTNAD = 7140;
inline constexpr int SISTE_KOSTNADSKONTO = 7999;

}  // namespace brakvo::regler
