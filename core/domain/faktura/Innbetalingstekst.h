#pragma once
// The text of an invoice's payment voucher, "Innbetaling faktura <nummer> — <kunde>": the
// program writes it as it books the payment, and the compliance check knows its own payment
// vouchers by it, so the two read the one rule.
#include <cstdint>
#include <string>
#include <string_view>

namespace brakvo::faktura {

std::string innbetalingstekst(std::int64_t fakturanummer, const std::string& kunde);

// An SQL expression over the text column `kolonne`: the invoice number as the payment text holds
// it (a text), NULL when the column is no payment text.
std::string innbetalingsnummerSql(std::string_view kolonne);

}  // namespace brakvo::faktura
