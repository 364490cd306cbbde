#include "window/Hovedvindu.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "window/Nettside.h"
#include "window/NorskSide.h"

namespace brakvo::host {

namespace {

QWebEngineScript nokkelSkript(const QUrl& opprinnelse, const QString& nokkel) {
    QWebEngineScript s;
    s.setName(QStringLiteral("brakvo-nokkel"));
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setWorldId(QWebEngineScript::MainWorld);
    s.setRunsOnSubFrames(false);
    const QString o = opprinnelse.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
    s.setSourceCode(QStringLiteral("if (location.origin === '%1') Object.defineProperty(window, "
                                   "'__BRAKVO_NOKKEL__', {value: '%2', writable: false, configurable: false});")
                        .arg(o, nokkel));
    return s;
}

// The zoom stays at 1 like the disabled zoom keys: the engine zooms on a Ctrl+wheel (and a
// touchpad pinch, which reaches the page as one) only when no page script cancelled it. It runs
// in a world of its own, so nothing the page does can take it away.
QWebEngineScript zoomvaktSkript() {
    QWebEngineScript s;
    s.setName(QStringLiteral("brakvo-zoomvakt"));
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setWorldId(QWebEngineScript::ApplicationWorld);
    s.setRunsOnSubFrames(true);
    s.setSourceCode(
        QStringLiteral("addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, "
                       "{passive: false, capture: true});"));
    return s;
}

}  // namespace

Hovedvindu::Hovedvindu(const AppKontekst& k, const QUrl& opprinnelse, const QString& nokkel, Dialoger& dialoger,
                       Aapner& aapner)
    // An off-the-record profile: the origin changes with the port each run, so nothing is kept.
    : profil_(new QWebEngineProfile(this)) {
    profil_->scripts()->insert(nokkelSkript(opprinnelse, nokkel));
    profil_->scripts()->insert(zoomvaktSkript());
    profil_->setHttpAcceptLanguage(norskeSpraak());
    auto* side = new Nettside(profil_, opprinnelse, dialoger, aapner, this);
    side->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    side->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    setPage(side);

    setWindowTitle(QString::fromStdString(k.vindu.tittel));
    resize(k.vindu.bredde, k.vindu.hoyde);
    setMinimumSize(k.vindu.minBredde, k.vindu.minHoyde);
    if (QScreen* skjerm = QGuiApplication::primaryScreen()) {
        QRect flate = skjerm->availableGeometry();
        move(flate.center() - QPoint(width() / 2, height() / 2));
    }
    QUrl inngang = opprinnelse;
    inngang.setPath("/" + QString::fromStdString(k.vindu.url));
    load(inngang);
}

// The page must go before the profile it was made with.
Hovedvindu::~Hovedvindu() { delete page(); }

}  // namespace brakvo::host
