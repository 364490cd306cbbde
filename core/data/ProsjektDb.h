#pragma once
// Projects, and the margin report of one project from its invoices and vouchers.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/poster/Prosjekt.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

struct ProsjektRapport {
    std::int64_t antallFakturaer = 0;
    std::int64_t antallBilag = 0;  // the posted vouchers with a cost line, those the costs come from
    bool harBilag = false;         // any voucher outside the trash carries the project
    grunn::Desimal omsetningKr;    // excluding VAT, unrounded
    grunn::Desimal kostnaderKr;
    grunn::Desimal dekningsbidragKr;
    std::optional<double> dekningsgradPst;  // only shown; none without revenue

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("antallFakturaer", "", s.antallFakturaer);
        f("antallBilag", "", s.antallBilag);
        f("omsetningKr", "", s.omsetningKr);
        f("kostnaderKr", "", s.kostnaderKr);
        f("dekningsbidragKr", "", s.dekningsbidragKr);
        f("dekningsgradPst", "", s.dekningsgradPst);
    }
};

class ProsjektDb {
public:
    ProsjektDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Prosjekter> alle();    // "aktiv" first, then newest first
    std::vector<Prosjekter> aktive();  // "aktiv" by name
    std::optional<Prosjekter> hent(std::int64_t id);
    std::int64_t opprett(const Prosjekter& prosjekt);
    void oppdater(const Prosjekter& prosjekt);  // every field but opprettet
    // Its hours go with it; vouchers, invoices and quotes lose the project link.
    void slett(std::int64_t id);
    ProsjektRapport rapport(std::int64_t id);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
