/*
 * Ends Qt's event loop through a queued call, so a request from another thread runs on the
 * application's own.
 */
#include "Prosessloekke.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace brakvo::host {

void QtProsess::avslutt(int kode) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [kode] { QCoreApplication::exit(kode); }, Qt::QueuedConnection);
}

void QtProsess::startPaaNytt() {
    // Set before the exit is queued, so it is visible once the loop ends.
    nyStart_ = true;
    avslutt(0);
}

}  // namespace brakvo::host
