#pragma once
// Runs a function on the GUI thread and waits for it: dialogs and the system opener belong there,
// while bridge requests arrive on the server's threads.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace brakvo::host {

template <class F>
void paaHovedtraad(F f) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        f();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), f, Qt::BlockingQueuedConnection);
}

}  // namespace brakvo::host
