#pragma once
// Which transaction of a SAF-T file a receipt of the export folder belongs to. A receipt is named
// after its voucher's number in its year ("2024-17-faktura.pdf"). When every transaction of that
// year carries such a number of its own ("17", "2024-17", "TEMP-2024-17"), that number decides;
// otherwise receipt n is the year's n-th transaction in the file's order, the order in which the
// import numbers the vouchers, so the receipt lands on the voucher that took its number.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brakvo::imports {

class Kvitteringskobling {
public:
    // The transactions in file order: the first call is transaction 0.
    void leggTil(std::int64_t aar, const std::string& transactionId);
    // The transaction (its place in the file) that receipt `nummer` of `aar` belongs to.
    std::optional<std::size_t> transaksjon(std::int64_t aar, std::int64_t nummer) const;

private:
    struct Aar {
        std::vector<std::size_t> iFilen;
        std::map<std::int64_t, std::size_t> egne;  // own number → transaction
        bool alleHarEgne = true;
    };
    std::map<std::int64_t, Aar> perAar_;
    std::size_t antall_ = 0;
};

}  // namespace brakvo::imports
