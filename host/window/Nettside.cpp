#include "window/Nettside.h"

#include <QMimeDatabase>
#include <algorithm>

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

namespace {

// The file endings an input's accept list allows: ".pdf" as written, "application/pdf" and
// "image/*" through the system's MIME database.
std::vector<std::string> godtatteEndelser(const QStringList& godtatt) {
    std::vector<std::string> ut;
    const auto legg = [&](const QString& e) {
        const std::string s = e.toLower().toStdString();
        if (!s.empty() && std::find(ut.begin(), ut.end(), s) == ut.end()) ut.push_back(s);
    };
    const QMimeDatabase mime;
    for (const QString& t : godtatt) {
        if (t.startsWith('.')) {
            legg(t.mid(1));
        } else if (t.endsWith(QStringLiteral("/*"))) {
            for (const QMimeType& m : mime.allMimeTypes())
                if (m.name().startsWith(t.chopped(1)))
                    for (const QString& e : m.suffixes()) legg(e);
        } else {
            for (const QString& e : mime.mimeTypeForName(t).suffixes()) legg(e);
        }
    }
    return ut;
}

}  // namespace

// The page's file fields open the window's own dialog, in Norwegian like every other.
QStringList Nettside::chooseFiles(FileSelectionMode modus, const QStringList& tidligere, const QStringList& godtatt) {
    if (modus != FileSelectOpen && modus != FileSelectOpenMultiple)
        return QWebEnginePage::chooseFiles(modus, tidligere, godtatt);
    Filvalg valg;
    valg.flere = modus == FileSelectOpenMultiple;
    if (auto endelser = godtatteEndelser(godtatt); !endelser.empty())
        valg.filtre.push_back({"Godtatte filtyper", std::move(endelser)});
    QStringList valgte;
    for (const auto& sti : dialoger_.aapne(valg)) valgte << QString::fromStdString(sti);
    return valgte;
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
