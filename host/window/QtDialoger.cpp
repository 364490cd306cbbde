/*
 * Shows message, confirm, open and save dialogs and hands the answer back to the caller. Each
 * public call runs its dialog through paaHovedtraad, which returns only when the dialog has
 * closed, so the lambdas can write into the caller's locals by reference. Opening and saving share
 * velg, which asks startSti where to begin and lets husk store the folder for next time;
 * sisteMappe_ is therefore used on the GUI thread alone. Each dialog is handed to loggNaarVist
 * before exec, since exec does not return while the dialog is up.
 */
#include "window/QtDialoger.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "window/NorskFilvisning.h"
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
        // A lone "*" is kept as it is, because "*.*" would ask for a dot in the name and hide
        // files without an ending.
        for (const auto& e : f.endelser) monstre << (e == "*" ? QStringLiteral("*") : "*." + q(e));
        deler << q(f.navn) + " (" + monstre.join(' ') + ")";
    }
    return deler.join(QStringLiteral(";;"));
}

void loggFilliste(QFileDialog& d);

// With BRAKVO_DIALOGLOGG set, each dialog writes its title, buttons and labels to standard error
// once shown, as "qt-dialog: {…}": how the window's tests see what the owner would read.
void loggNaarVist(QDialog& d) {
    // Read once, at the first dialog; changing the variable later has no effect, and an empty
    // value counts as unset.
    static const bool logg = [] {
        const char* v = std::getenv("BRAKVO_DIALOGLOGG");
        return v && *v;
    }();
    if (!logg) return;
    // The timer fires inside the event loop that exec starts, when the widgets are visible; run
    // directly, the isVisible tests would drop every button and label. Having the dialog as
    // context cancels the call if the dialog is gone first, so the captured reference stays valid.
    QTimer::singleShot(0, &d, [&d] {
        nlohmann::json knapper = nlohmann::json::array(), etiketter = nlohmann::json::array();
        for (auto* k : d.findChildren<QAbstractButton*>())
            if (k->isVisible() && !k->text().isEmpty()) knapper.push_back(k->text().toStdString());
        for (auto* l : d.findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) etiketter.push_back(l->text().toStdString());
        nlohmann::json linje{{"tittel", d.windowTitle().toStdString()}, {"knapper", knapper}, {"etiketter", etiketter}};
        if (auto* boks = qobject_cast<QMessageBox*>(&d); boks && boks->defaultButton())
            linje["standard"] = boks->defaultButton()->text().toStdString();
        if (auto* fil = qobject_cast<QFileDialog*>(&d)) {
            linje["mappe"] = fil->directory().absolutePath().toStdString();
            nlohmann::json filtre = nlohmann::json::array();
            for (const auto& f : fil->nameFilters()) filtre.push_back(f.toStdString());
            linje["filtre"] = filtre;
        }
        std::cerr << "qt-dialog: " << linje.dump() << std::endl;
    });
    // Connected before exec, so that the first folder's loaded signal is not missed.
    if (auto* fil = qobject_cast<QFileDialog*>(&d)) loggFilliste(*fil);
}

// The list's column heads and rows as the owner reads them, once the folder has been read.
void loggFilliste(QFileDialog& d) {
    auto* filer = d.findChild<QFileSystemModel*>();
    if (!filer) return;
    // The signal comes for each folder the model finishes reading, so moving to another folder can
    // write a further line.
    QObject::connect(filer, &QFileSystemModel::directoryLoaded, &d, [&d, filer](const QString& mappe) {
        // Rows are read through the proxy when there is one, which gives the Norwegian dates and
        // sizes and not the file model's own text.
        const QAbstractItemModel* vist = d.proxyModel() ? static_cast<QAbstractItemModel*>(d.proxyModel()) : filer;
        const auto tilVist = [&](const QModelIndex& i) {
            return d.proxyModel() ? d.proxyModel()->mapFromSource(i) : i;
        };
        nlohmann::json kolonner = nlohmann::json::array(), rader = nlohmann::json::array();
        for (int k = 0; k < vist->columnCount(); ++k)
            kolonner.push_back(vist->headerData(k, Qt::Horizontal).toString().toStdString());
        // The folder's index comes from the file model and must be mapped before it can serve as a
        // parent in the proxy.
        const QModelIndex forelder = tilVist(filer->index(mappe));
        for (int r = 0; r < vist->rowCount(forelder); ++r) {
            nlohmann::json rad = nlohmann::json::array();
            for (int k = 0; k < vist->columnCount(forelder); ++k)
                rad.push_back(vist->index(r, k, forelder).data().toString().toStdString());
            rader.push_back(rad);
        }
        nlohmann::json linje{{"mappe", mappe.toStdString()}, {"kolonner", kolonner}, {"rader", rader}};
        std::cerr << "qt-dialog-filer: " << linje.dump() << std::endl;
    });
}

}  // namespace

// With "/a/b" as the last folder, "x.pdf" gives "/a/b/x.pdf", an empty path gives "/a/b", and an
// absolute path is returned unchanged.
QString QtDialoger::startSti(const std::string& standardSti) const {
    const QString sti = q(standardSti);
    if (QFileInfo(sti).isAbsolute()) return sti;
    const QString mappe = sisteMappe_.isEmpty() ? QDir::homePath() : sisteMappe_;
    return sti.isEmpty() ? mappe : QDir(mappe).filePath(sti);
}

// A chosen folder is remembered itself, a chosen file by the folder it lies in: "/a/b/x.pdf"
// leaves "/a/b". An empty choice keeps the old value.
void QtDialoger::husk(const QString& valgt, bool erMappe) {
    if (!valgt.isEmpty()) sisteMappe_ = erMappe ? valgt : QFileInfo(valgt).absolutePath();
}

void QtDialoger::melding(const std::string& tittel, const std::string& tekst, const std::string& type) {
    paaHovedtraad([&] {
        // Any type other than "error" and "warning" is shown as information.
        auto ikon = type == "error"     ? QMessageBox::Critical
                    : type == "warning" ? QMessageBox::Warning
                                        : QMessageBox::Information;
        QMessageBox boks(ikon, tittelEller(tittel), q(tekst), QMessageBox::Ok, forelder_);
        loggNaarVist(boks);
        boks.exec();
    });
}

bool QtDialoger::bekreft(const std::string& tittel, const std::string& tekst) {
    bool ja = false;
    paaHovedtraad([&] {
        QMessageBox boks(QMessageBox::Question, tittelEller(tittel), q(tekst), QMessageBox::NoButton, forelder_);
        // The safe choice has the focus, so Enter cancels; the key that confirms is on its button.
        auto* jaKnapp = boks.addButton(QStringLiteral("&OK (Alt+O)"), QMessageBox::AcceptRole);
        // The reject role also makes this the button that Esc presses, as it is the only one with
        // that role.
        boks.setDefaultButton(boks.addButton(QStringLiteral("Avbryt (Esc)"), QMessageBox::RejectRole));
        loggNaarVist(boks);
        boks.exec();
        // Only the OK button counts as yes; Esc or closing the window leaves the answer false.
        ja = boks.clickedButton() == static_cast<QAbstractButton*>(jaKnapp);
    });
    return ja;
}

QStringList QtDialoger::velg(const Filvalg& valg, bool lagre) {
    QFileDialog d(forelder_, q(valg.tittel), startSti(valg.standardSti), filterTekst(valg.filtre));
    d.setAcceptMode(lagre ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The order decides when several flags are set: a folder choice wins over saving, and saving
    // over multiple files.
    d.setFileMode(valg.mappe   ? QFileDialog::Directory
                  : lagre      ? QFileDialog::AnyFile
                  : valg.flere ? QFileDialog::ExistingFiles
                               : QFileDialog::ExistingFile);
    if (valg.mappe) d.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog, never the desktop's: that one would speak the system's language.
    d.setOption(QFileDialog::DontUseNativeDialog);
    // Set after the native dialog is turned off, since a proxy model only works in Qt's own
    // dialog. The dialog is its parent and deletes it.
    d.setProxyModel(new NorskFilvisning(&d));
    loggNaarVist(d);
    // Cancelling gives an empty list and leaves the remembered folder alone.
    if (d.exec() != QDialog::Accepted) return {};
    QStringList valgte = d.selectedFiles();
    if (!valgte.isEmpty()) husk(valgte.front(), valg.mappe);
    return valgte;
}

std::vector<std::string> QtDialoger::aapne(const Filvalg& valg) {
    std::vector<std::string> ut;
    paaHovedtraad([&] {
        QStringList valgte = velg(valg, false);
        // A caller that did not ask for several files gets at most one path.
        if (!valg.flere && valgte.size() > 1) valgte = valgte.mid(0, 1);
        for (const auto& s : valgte) ut.push_back(s.toStdString());
    });
    return ut;
}

std::optional<std::string> QtDialoger::lagre(const Filvalg& valg) {
    // Stays without a value when the owner cancels, so callers can tell that from a chosen path.
    std::optional<std::string> ut;
    paaHovedtraad([&] {
        const QStringList valgt = velg(valg, true);
        if (!valgt.isEmpty()) ut = valgt.front().toStdString();
    });
    return ut;
}

}  // namespace brakvo::host
