#include "window/QtDialoger.h"

#include <QFileDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "window/PaaHovedtraad.h"

namespace brakvo::host {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString tittelEller(const std::string& tittel) { return tittel.empty() ? QStringLiteral("Brakvo") : q(tittel); }

// "PDF (*.pdf *.PDF);;Bilder (*.png *.jpg)"
QString filterTekst(const std::vector<Filfilter>& filtre) {
    QStringList deler;
    for (const auto& f : filtre) {
        QStringList monstre;
        for (const auto& e : f.endelser) monstre << (e == "*" ? QStringLiteral("*") : "*." + q(e));
        deler << q(f.navn) + " (" + monstre.join(' ') + ")";
    }
    return deler.join(QStringLiteral(";;"));
}

}  // namespace

void QtDialoger::melding(const std::string& tittel, const std::string& tekst, const std::string& type) {
    paaHovedtraad([&] {
        auto ikon = type == "error"     ? QMessageBox::Critical
                    : type == "warning" ? QMessageBox::Warning
                                        : QMessageBox::Information;
        QMessageBox boks(ikon, tittelEller(tittel), q(tekst), QMessageBox::Ok, forelder_);
        boks.exec();
    });
}

bool QtDialoger::bekreft(const std::string& tittel, const std::string& tekst) {
    bool ja = false;
    paaHovedtraad([&] {
        QMessageBox boks(QMessageBox::Question, tittelEller(tittel), q(tekst), QMessageBox::NoButton, forelder_);
        auto* jaKnapp = boks.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        boks.setDefaultButton(boks.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole));
        boks.exec();
        ja = boks.clickedButton() == static_cast<QAbstractButton*>(jaKnapp);
    });
    return ja;
}

std::vector<std::string> QtDialoger::aapne(const Filvalg& valg) {
    std::vector<std::string> ut;
    paaHovedtraad([&] {
        QStringList valgte;
        if (valg.mappe) {
            QString m = QFileDialog::getExistingDirectory(forelder_, q(valg.tittel), q(valg.standardSti));
            if (!m.isEmpty()) valgte << m;
        } else if (valg.flere) {
            valgte =
                QFileDialog::getOpenFileNames(forelder_, q(valg.tittel), q(valg.standardSti), filterTekst(valg.filtre));
        } else {
            QString f =
                QFileDialog::getOpenFileName(forelder_, q(valg.tittel), q(valg.standardSti), filterTekst(valg.filtre));
            if (!f.isEmpty()) valgte << f;
        }
        for (const auto& s : valgte) ut.push_back(s.toStdString());
    });
    return ut;
}

std::optional<std::string> QtDialoger::lagre(const Filvalg& valg) {
    std::optional<std::string> ut;
    paaHovedtraad([&] {
        QString f =
            QFileDialog::getSaveFileName(forelder_, q(valg.tittel), q(valg.standardSti), filterTekst(valg.filtre));
        if (!f.isEmpty()) ut = f.toStdString();
    });
    return ut;
}

}  // namespace brakvo::host
