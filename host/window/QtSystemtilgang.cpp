#include "window/QtSystemtilgang.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>

namespace brakvo::host {

namespace {

void aapneSenere(QUrl url) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [url] { QDesktopServices::openUrl(url); }, Qt::QueuedConnection);
}

}  // namespace

void QtAapner::aapneUrl(const std::string& url) { aapneSenere(QUrl(QString::fromStdString(url), QUrl::StrictMode)); }

void QtAapner::aapneSti(const std::string& sti) { aapneSenere(QUrl::fromLocalFile(QString::fromStdString(sti))); }

void QtAapner::visIMappe(const std::string& sti) {
    // The desktop has no common "select this file" request; its folder is the nearest we can show.
    aapneSenere(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(sti)).absolutePath()));
}

}  // namespace brakvo::host
