#pragma once
// The native dialogs of the window (Qt widgets).
#include <QWidget>
#include <QPointer>
#include <QStringList>

#include "platform/Dialoger.h"

namespace brakvo::host {

class QtDialoger : public Dialoger {
public:
    void settForelder(QWidget* forelder) { forelder_ = forelder; }

    void melding(const std::string& tittel, const std::string& tekst, const std::string& type) override;
    bool bekreft(const std::string& tittel, const std::string& tekst) override;
    std::vector<std::string> aapne(const Filvalg& valg) override;
    std::optional<std::string> lagre(const Filvalg& valg) override;

private:
    // Where a dialog opens: the folder of the offered path, else the last folder used, else home.
    QString startSti(const std::string& standardSti) const;
    void husk(const QString& valgt, bool erMappe);
    QStringList velg(const Filvalg& valg, bool lagre);

    QPointer<QWidget> forelder_;
    QString sisteMappe_;
};

}  // namespace brakvo::host
