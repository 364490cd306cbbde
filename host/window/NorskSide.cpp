#include "window/NorskSide.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brakvo::host {

void brukNorskLokale() { QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)); }

QString norskeSpraak() { return QStringLiteral("nb-NO,nb;q=0.9,no;q=0.8,nn;q=0.7"); }

void lastQtsNorskeTekster() {
    const QString mappe = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* qt = new QTranslator(QCoreApplication::instance());
    for (const char* spraak : {"qtbase_nb", "qtbase_no", "qtbase_nn"})
        if (qt->load(QString::fromLatin1(spraak), mappe)) {
            QCoreApplication::installTranslator(qt);
            return;
        }
    delete qt;
}

}  // namespace brakvo::host
