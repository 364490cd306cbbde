/*
 * Writes the subject and body of the reminder as readable text first and encodes them only when
 * the link is put together, so the two text functions can also be used on their own.
 */
#include "domain/dashboard/Paaminnelse.h"

#include "grunn/Tekstformat.h"
#include "net/HttpKlient.h"

namespace brakvo::dashboard {

std::string paaminnelsesEmne(std::int64_t fakturanummer) {
    return "Påminnelse: faktura " + std::to_string(fakturanummer);
}

std::string paaminnelsesTekst(std::int64_t fakturanummer, const grunn::Desimal& total,
                              const std::string& forfallsdato) {
    const std::string nr = std::to_string(fakturanummer);
    return "Hei,\r\n\r\nVi vil minne om at faktura " + nr + " på " + grunn::kroner(total) + " med forfall " +
           grunn::datoKort(forfallsdato) +
           " ennå ikke er betalt.\r\n\r\nVennligst overfør beløpet snarest, eller ta kontakt om noe er uklart.\r\n\r\n"
           "Mvh";
}

std::string paaminnelseslenke(const std::string& epost, std::int64_t fakturanummer, const grunn::Desimal& total,
                              const std::string& forfallsdato) {
    // The address keeps its one "@" readable; everything around it is encoded.
    const auto at = epost.rfind('@');
    const std::string adresse = at == std::string::npos
                                    ? net::urlKodet(epost)
                                    : net::urlKodet(epost.substr(0, at)) + "@" + net::urlKodet(epost.substr(at + 1));
    // The "?", "&" and "=" written here are the link's own separators, so they must stay outside
    // the encoded values.
    return "mailto:" + adresse + "?subject=" + net::urlKodet(paaminnelsesEmne(fakturanummer)) +
           "&body=" + net::urlKodet(paaminnelsesTekst(fakturanummer, total, forfallsdato));
}

}  // namespace brakvo::dashboard
