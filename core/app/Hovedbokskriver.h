#pragma once
// The workbook's ledger lines handed from the read of the books to a thread of its own that writes
// them into their sheets: reading the year and writing its cells take about as long each, so the
// two overlap. The lines go over in batches, at most a few ahead of the writer, so memory stays
// flat however many lines the year has. A failure of the writer ends the read at its next batch;
// a read that gives up ends the writer.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::app {

struct Hovedbokslinje {
    // In øre, or the decimal of a stored text that is no plain amount.
    using Beloep = std::variant<std::int64_t, grunn::Desimal>;
    std::size_t ark = 0;  // the sheet's place among the ledger sheets
    std::string bilag, dato, beskrivelse, spesifikasjon;
    Beloep debet, kredit;
};

class Hovedbokskriver {
public:
    // `skriv` writes one line, on the writer's thread, in the order the lines were handed over.
    explicit Hovedbokskriver(std::function<void(const Hovedbokslinje&)> skriv);
    ~Hovedbokskriver();
    Hovedbokskriver(const Hovedbokskriver&) = delete;
    Hovedbokskriver& operator=(const Hovedbokskriver&) = delete;

    // Throws the writer's failure, once it has failed.
    void legg(Hovedbokslinje linje);
    // Returns once every line is written; throws the writer's failure.
    void fullfor();

private:
    void send();
    void skrivAlt();

    std::function<void(const Hovedbokslinje&)> skriv_;
    std::mutex laas_;
    std::condition_variable endret_;
    std::deque<std::vector<Hovedbokslinje>> koe_;
    std::vector<Hovedbokslinje> bunke_;  // being filled by the read
    bool slutt_ = false, stopp_ = false;
    std::exception_ptr feil_;
    std::thread traad_;
};

}  // namespace brakvo::app
