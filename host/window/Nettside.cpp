#include "window/Nettside.h"

namespace brakvo::host {

Nettside::Nettside(QWebEngineProfile* profil, QUrl opprinnelse, Dialoger& dialoger, Aapner& aapner, QObject* forelder)
    : QWebEnginePage(profil, forelder), opprinnelse_(std::move(opprinnelse)), dialoger_(dialoger), aapner_(aapner) {
    // The engine commits some navigations without asking (about:blank among them); a page that
    // ends up outside the origin anyway is taken straight back to the app.
    connect(
        this, &QWebEnginePage::urlChanged, this,
        [this](const QUrl& url) {
            if (!url.isEmpty() && !egenOpprinnelse(url)) setUrl(opprinnelse_);
        },
        Qt::QueuedConnection);
}

bool Nettside::kanAapnesUtenfor(const QUrl& url) {
    const QString s = url.scheme();
    return url.isValid() && (s == "http" || s == "https" || s == "mailto" || s == "tel");
}

bool Nettside::egenOpprinnelse(const QUrl& url) const {
    return url.scheme() == opprinnelse_.scheme() && url.host() == opprinnelse_.host() &&
           url.port() == opprinnelse_.port();
}

bool Nettside::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
    if (egenOpprinnelse(url)) return true;
    // A dropped file, a form or a script never takes the window elsewhere; a clicked link to the
    // web, mail or phone opens outside.
    if (type == NavigationTypeLinkClicked && kanAapnesUtenfor(url))
        aapner_.aapneUrl(url.toString(QUrl::FullyEncoded).toStdString());
    return false;
}

QWebEnginePage* Nettside::createWindow(WebWindowType) { return new Utgangsside(profile(), aapner_, this); }

void Nettside::javaScriptAlert(const QUrl&, const QString& melding) {
    dialoger_.melding("", melding.toStdString(), "info");
}

bool Nettside::javaScriptConfirm(const QUrl&, const QString& melding) {
    return dialoger_.bekreft("", melding.toStdString());
}

Utgangsside::Utgangsside(QWebEngineProfile* profil, Aapner& aapner, QObject* forelder)
    : QWebEnginePage(profil, forelder), aapner_(aapner) {
    // about:blank is committed without a navigation request, so nothing above would ever end a
    // page opened on it: it goes as soon as it has loaded.
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool) {
        if (url().isEmpty() || url().scheme() == "about") deleteLater();
    });
}

bool Utgangsside::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (Nettside::kanAapnesUtenfor(url)) aapner_.aapneUrl(url.toString(QUrl::FullyEncoded).toStdString());
    deleteLater();
    return false;
}

}  // namespace brakvo::host
