#pragma once
// The postings of an invoice's life: booking (which marks it sent), its full payment, an edit of
// a booked invoice by reversal and rebooking, and the credit note with its mirror voucher. Each
// runs in one write transaction together with the status it sets, so a failure leaves neither a
// voucher nor a changed invoice, and a repeated call finds the work done and refuses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/FakturaDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "regler/Kontonumre.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::faktura {

// kode: ikke_funnet, ingen_linjer, allerede_bokfort (the invoice's state forbids the action),
// mangler_konto; for a payment also ugyldig_bankkonto and ugyldig_dato (before the invoice date).
class FakturaBokforingFeil : public grunn::BrakvoFeil {
public:
    FakturaBokforingFeil(const std::string& melding, const std::string& kode,
                         nlohmann::json felt = nlohmann::json::object())
        : grunn::BrakvoFeil(melding, kode, std::move(felt)) {}
};

class FakturaBokforing {
public:
    FakturaBokforing(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // → the voucher number of the booking.
    std::string bokforFaktura(std::int64_t fakturaId);
    // → the voucher number of the payment: always the full amount, into a bank account 1900–1999,
    // on the day the money came in (today when none is given), never before the invoice date, so
    // a payment received 30 December and marked in January stays in the old year. A date outside
    // the open years is refused; one later than today only once the owner has confirmed it
    // (`senereDatoBekreftet`), since a typo there moves the payment into another period.
    std::string registrerInnbetaling(std::int64_t fakturaId, std::int64_t bankkonto = regler::STANDARD_BANKKONTO,
                                     const std::optional<std::string>& dato = std::nullopt,
                                     bool senereDatoBekreftet = false);
    // The note gains "Redigert <date>"; a booked invoice is reversed and booked again.
    void redigerFaktura(std::int64_t fakturaId, data::FakturaEndring ny);
    // → the id of the new credit note.
    std::int64_t krediterFaktura(std::int64_t fakturaId);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::faktura
