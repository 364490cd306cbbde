#pragma once
// The general-ledger rows read on a thread of their own while the import writes the vouchers of
// the rows before them: reading a row costs about a tenth of writing it, so the import's last pass
// over the file then costs no more than its writes. The rows come over in batches, at most a few
// ahead of the writer, so memory stays flat however long the file. An import that stops ends the
// read at its next batch; what the read throws reaches the import.
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "app/imports/Hovedbokrad.h"

namespace brakvo::imports {

class Forhaandslesing {
public:
    // The text and the columns must outlive the reading; both are only read. `ser`, when given,
    // sees every amount cell of the file on the way (the reading thread writes it: read it once
    // `neste` has returned no rows).
    Forhaandslesing(std::string_view tekst, const Hovedbokkolonner& kolonner, const grunn::Beloepskolonne& form,
                    grunn::Beloepskolonne* ser = nullptr);
    ~Forhaandslesing();
    Forhaandslesing(const Forhaandslesing&) = delete;
    Forhaandslesing& operator=(const Forhaandslesing&) = delete;

    // The next rows in file order; none once the file is read. Throws what the read threw.
    std::vector<Hovedbokrad> neste();

private:
    void lesAlt(std::string_view tekst, const Hovedbokkolonner& kolonner, const grunn::Beloepskolonne& form,
                grunn::Beloepskolonne* ser);
    void lever(std::vector<Hovedbokrad>& bunke);

    std::mutex laas_;
    std::condition_variable endret_;
    std::deque<std::vector<Hovedbokrad>> koe_;
    bool slutt_ = false, stopp_ = false;
    std::exception_ptr feil_;
    std::thread traad_;
};

}  // namespace brakvo::imports
