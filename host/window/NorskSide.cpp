#include "window/NorskSide.h"

#include <QLocale>

namespace brakvo::host {

void brukNorskLokale() { QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)); }

QString norskeSpraak() { return QStringLiteral("nb-NO,nb;q=0.9,no;q=0.8,nn;q=0.7"); }

}  // namespace brakvo::host
