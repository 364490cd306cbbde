#pragma once
// The chart as an import sees it: accounts by number, the ones the file adds, and the accounts the
// imported vouchers post to, which are made active afterwards (an account with postings that
// stays hidden from the lists is one the owner cannot find).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/KontoDb.h"
#include "db/Db.h"
#include "grunn/Desimal.h"

namespace brakvo::imports {

class Importkontoer {
public:
    explicit Importkontoer(db::Tilkobling& db);

    std::optional<std::int64_t> id(std::int64_t nummer) const;
    bool finnes(std::int64_t nummer) const { return kontoer_.contains(nummer); }
    // Creates the account (VAT code 0, active) and returns its id.
    std::int64_t opprett(std::int64_t nummer, const std::string& navn, const grunn::Desimal& inngaaendeSaldo = {});
    void postertTil(std::int64_t kontoId) { posterte_.insert(kontoId); }
    // The inactive accounts posted to become active.
    void aktiverPosterte();

private:
    struct Konto {
        std::int64_t id = 0;
        bool aktiv = true;
    };
    data::KontoDb kontoDb_;
    std::map<std::int64_t, Konto> kontoer_;  // by number
    std::set<std::int64_t> posterte_;        // ids
};

}  // namespace brakvo::imports
