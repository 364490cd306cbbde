#pragma once
// The one window "main": the embedded user interface from the bridge's origin, with the invoke
// key placed in the page by an injected script (never in the address).
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "bridge/AppKontekst.h"
#include "platform/Dialoger.h"
#include "platform/Systemtilgang.h"

namespace brakvo::host {

class Hovedvindu : public QWebEngineView {
    Q_OBJECT
public:
    Hovedvindu(const AppKontekst& kontekst, const QUrl& opprinnelse, const QString& nokkel, Dialoger& dialoger,
               Aapner& aapner);
    ~Hovedvindu() override;

private:
    QWebEngineProfile* profil_;
};

}  // namespace brakvo::host
