/*
 * Turns an account class into the heading shown for it; fed from kontoklasse, sub-account 15001
 * reduces to 1500, gives class 1 and reads "Eiendeler".
 */
#include "regler/Kontoklasser.h"

namespace brakvo::regler {

std::string klasseNavn(int klasse) {
    switch (klasse) {
        case Kontoklasser::EIENDELER:
            return "Eiendeler";
        case Kontoklasser::EGENKAPITAL_GJELD:
            return "Egenkapital og gjeld";
        case Kontoklasser::SALGSINNTEKT:
            return "Salgsinntekt";
        case Kontoklasser::VAREKOSTNAD:
            return "Varekostnad";
        case Kontoklasser::LONN:
            return "Lønnskostnad";
        case Kontoklasser::ANNEN_DRIFTSKOSTNAD:
        case Kontoklasser::ANNEN_DRIFTSKOSTNAD_2:
            return "Driftskostnad";
        case Kontoklasser::FINANS:
            return "Finans";
        // Class 0, which kontoklasse gives for negative numbers and numbers below 1000, ends here
        // as well.
        default:
            return "Annet";
    }
}

}  // namespace brakvo::regler
