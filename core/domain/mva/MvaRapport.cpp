#include "domain/mva/MvaRapport.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

#include <vector>

#include "data/poster/Radverdier.h"

namespace brakvo::mva {
namespace {

// Every line on a VAT or turnover account in the term's posted vouchers; lines without an account
// drop out with the join. Amounts come as their stored decimal texts.
constexpr const char* kLinjerSql = R"(
SELECT k.nummer AS nummer, k.navn AS navn, l.debet AS debet, l.kredit AS kredit, l.id AS id
FROM bilagslinje l
JOIN bilag b ON b.id = l.bilag_id
JOIN konto k ON k.id = l.konto_id
WHERE b.postert = 1 AND b.slettet_tidspunkt IS NULL
  AND b.dato >= $1 AND b.dato <= $2
  AND ((hovedkonto(k.nummer) >= $3 AND hovedkonto(k.nummer) < $4)
       OR (hovedkonto(k.nummer) >= $5 AND hovedkonto(k.nummer) <= $6))
ORDER BY k.nummer, l.id)";

}  // namespace

MvaRapport lagMvaRapport(db::Tilkobling& db, int aar, int termin) {
    MvaRapport r;
    r.termin = terminAv(aar, termin);
    const auto rader =
        db.hent(kLinjerSql,
                {r.termin.fra, r.termin.til, std::int64_t{regler::MVA_KONTO_FRA}, std::int64_t{regler::MVA_KONTO_TIL},
                 std::int64_t{regler::AVGIFTSPLIKTIG_OMSETNING_FRA}, std::int64_t{regler::OMSETNING_UTENFOR_TIL}});

    // One sum per VAT account, in account order (the rows come sorted by number).
    std::vector<regler::KontoSum> mvaKontoer;
    for (const db::Rad& rad : rader) {
        const int nr = static_cast<int>(rad.heltall("nummer"));
        const grunn::Desimal debet = data::lesDesimal(rad, "debet");
        const grunn::Desimal kredit = data::lesDesimal(rad, "kredit");
        if (regler::iKontoomraade(nr, regler::AVGIFTSPLIKTIG_OMSETNING_FRA, regler::AVGIFTSPLIKTIG_OMSETNING_TIL)) {
            r.avgiftspliktigOmsetning += kredit - debet;
        } else if (regler::iKontoomraade(nr, regler::OMSETNING_UTENFOR_FRA, regler::OMSETNING_UTENFOR_TIL)) {
            r.omsetningUtenfor += kredit - debet;
        } else {
            if (mvaKontoer.empty() || mvaKontoer.back().kontoNr != nr)
                mvaKontoer.push_back({nr, rad.tekst("navn"), 0, 0});
            mvaKontoer.back().sumDebet += debet;
            mvaKontoer.back().sumKredit += kredit;
        }
    }
    r.oppgjor = regler::beregnMvaOppgjor(mvaKontoer);
    r.totalOmsetning = r.avgiftspliktigOmsetning + r.omsetningUtenfor;
    return r;
}

}  // namespace brakvo::mva
