#include "app/imports/Forhaandslesing.h"

namespace brakvo::imports {

namespace {

constexpr std::size_t kBunke = 1024;  // rows a batch
constexpr std::size_t kForan = 4;     // batches read ahead at most

// Ends the read from inside the reader's callback once the import has stopped.
struct Stoppet {};

}  // namespace

Forhaandslesing::Forhaandslesing(std::string_view tekst, const Hovedbokkolonner& kolonner,
                                 const grunn::Beloepskolonne& form, grunn::Beloepskolonne* ser)
    : traad_([this, tekst, &kolonner, &form, ser] { lesAlt(tekst, kolonner, form, ser); }) {}

Forhaandslesing::~Forhaandslesing() {
    {
        const std::lock_guard laas(laas_);
        stopp_ = true;
    }
    endret_.notify_all();
    traad_.join();
}

void Forhaandslesing::lever(std::vector<Hovedbokrad>& bunke) {
    std::unique_lock laas(laas_);
    endret_.wait(laas, [&] { return stopp_ || koe_.size() < kForan; });
    if (stopp_) throw Stoppet{};
    koe_.push_back(std::move(bunke));
    bunke.clear();
    bunke.reserve(kBunke);
    laas.unlock();
    endret_.notify_all();
}

void Forhaandslesing::lesAlt(std::string_view tekst, const Hovedbokkolonner& kolonner,
                             const grunn::Beloepskolonne& form, grunn::Beloepskolonne* ser) {
    std::exception_ptr feil;
    try {
        std::vector<Hovedbokrad> bunke;
        bunke.reserve(kBunke);
        csv::lesCsv(tekst, [&](const csv::CsvRad& rad) {
            if (ser && kolonner.beloep) ser->se(csv::verdi(rad, kolonner.beloep).value_or(""));
            bunke.push_back(lesHovedbokrad(rad, kolonner, form));
            if (bunke.size() == kBunke) lever(bunke);
        });
        if (!bunke.empty()) lever(bunke);
    } catch (const Stoppet&) {
    } catch (...) {
        feil = std::current_exception();
    }
    {
        const std::lock_guard laas(laas_);
        slutt_ = true;
        feil_ = feil;
    }
    endret_.notify_all();
}

std::vector<Hovedbokrad> Forhaandslesing::neste() {
    std::unique_lock laas(laas_);
    endret_.wait(laas, [&] { return !koe_.empty() || slutt_; });
    if (koe_.empty()) {
        if (feil_) std::rethrow_exception(feil_);
        return {};
    }
    std::vector<Hovedbokrad> ut = std::move(koe_.front());
    koe_.pop_front();
    laas.unlock();
    endret_.notify_all();
    return ut;
}

}  // namespace brakvo::imports
