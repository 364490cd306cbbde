/*
 * Collects every PNG below the compiled-in icon folder into one QIcon, which then picks a fitting
 * size.
 */
#include "window/Programikon.h"

#include <QDirIterator>

namespace brakvo::host {

QIcon programikon() {
    QIcon ikon;
    QDirIterator it(QStringLiteral(":/ikon/hicolor"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) ikon.addFile(it.next());
    return ikon;
}

}  // namespace brakvo::host
