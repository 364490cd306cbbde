#pragma once
// The window's page: stays on the app's own origin, hands web, mail and phone links to the system
// opener, and turns the page's alert and confirm into native dialogs.
#include <QUrl>
#include <QWebEnginePage>

#include "platform/Dialoger.h"
#include "platform/Systemtilgang.h"

namespace brakvo::host {

class Nettside : public QWebEnginePage {
    Q_OBJECT
public:
    Nettside(QWebEngineProfile* profil, QUrl opprinnelse, Dialoger& dialoger, Aapner& aapner, QObject* forelder);

    // http, https, mailto and tel go to the system opener; nothing else leaves the window.
    static bool kanAapnesUtenfor(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool hovedramme) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& side, const QString& melding) override;
    bool javaScriptConfirm(const QUrl& side, const QString& melding) override;
    QStringList chooseFiles(FileSelectionMode modus, const QStringList& tidligere, const QStringList& godtatt) override;

private:
    bool egenOpprinnelse(const QUrl& url) const;

    QUrl opprinnelse_;
    Dialoger& dialoger_;
    Aapner& aapner_;
};

// The page a "_blank" link or Ctrl/Shift-click would open: it takes the first address, gives it to
// the system opener when allowed, and goes away without ever showing.
class Utgangsside : public QWebEnginePage {
    Q_OBJECT
public:
    Utgangsside(QWebEngineProfile* profil, Aapner& aapner, QObject* forelder);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool hovedramme) override;

private:
    Aapner& aapner_;
};

}  // namespace brakvo::host
