#include "window/NorskSide.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brakvo::host {

void brukNorskLokale() { QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)); }

QString norskeSpraak() { return QStringLiteral("nb-NO,nb;q=0.9,no;q=0.8,nn;q=0.7"); }

namespace {

bool installer(const QString& fil, const QString& mappe = {}) {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(fil, mappe)) return QCoreApplication::installTranslator(t);
    delete t;
    return false;
}

}  // namespace

void lastQtsNorskeTekster() {
    // The system's Norwegian catalogue goes in first: the last one installed is asked first, so our
    // Bokmål answers for every text the window shows and the system's only for the rest.
    const QString mappe = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* spraak : {"qtbase_nb", "qtbase_no", "qtbase_nn"})
        if (installer(QString::fromLatin1(spraak), mappe)) break;
    installer(QStringLiteral(":/oversettelser/qt_nb.qm"));
}

}  // namespace brakvo::host
