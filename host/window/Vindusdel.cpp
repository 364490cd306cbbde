#include "window/Vindusdel.h"

#include <QApplication>
#include <QUrl>

#include <memory>
#include <vector>

#include "window/Hovedvindu.h"
#include "window/NorskSide.h"
#include "window/Programikon.h"
#include "window/QtDialoger.h"
#include "window/QtSystemtilgang.h"

namespace brakvo::host {

namespace {

// The web engine takes Chromium switches from the program's arguments: a touch-screen pinch would
// otherwise magnify the page, which the window does not allow.
std::vector<char*> motorArgumenter(int argc, char** argv) {
    static char ingenKnipezoom[] = "--disable-pinch";
    std::vector<char*> args(argv, argv + argc);
    args.push_back(ingenKnipezoom);
    args.push_back(nullptr);
    return args;
}

class QtVindusdel : public Vindusdel {
public:
    QtVindusdel(int argc, char** argv, const AppKontekst& kontekst)
        : kontekst_(kontekst), argv_(motorArgumenter(argc, argv)), argc_(static_cast<int>(argv_.size()) - 1) {
        brukNorskLokale();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app_ = std::make_unique<QApplication>(argc_, argv_.data());
        lastQtsNorskeTekster();
        QGuiApplication::setWindowIcon(programikon());
        QGuiApplication::setDesktopFileName(QString::fromStdString(kontekst_.identifikator));
    }
    Dialoger& dialoger() override { return dialoger_; }
    Aapner& aapner() override { return aapner_; }

    void vis(const std::string& opprinnelse, const std::string& nokkel, Dialoger& dialoger, Aapner& aapner) override {
        vindu_ = std::make_unique<Hovedvindu>(kontekst_, QUrl(QString::fromStdString(opprinnelse)),
                                              QString::fromStdString(nokkel), dialoger, aapner);
        dialoger_.settForelder(vindu_.get());
        vindu_->show();
    }
    void lukk() override { vindu_.reset(); }

private:
    const AppKontekst& kontekst_;
    std::vector<char*> argv_;
    int argc_;  // QApplication keeps a reference to it
    std::unique_ptr<QApplication> app_;
    QtDialoger dialoger_;
    QtAapner aapner_;
    std::unique_ptr<Hovedvindu> vindu_;  // declared last: it goes before the dialogs and the application
};

}  // namespace

}  // namespace brakvo::host

extern "C" __attribute__((visibility("default"))) brakvo::host::Vindusdel* brakvo_lag_vindusdel(
    int argc, char** argv, const brakvo::host::AppKontekst& kontekst) {
    return new brakvo::host::QtVindusdel(argc, argv, kontekst);
}
