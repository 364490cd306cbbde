#pragma once
// The deflated bodies of ZIP entries that are written side by side (a workbook's sheets), made
// piece by piece on worker threads while the entries are still being written. Each piece is
// deflated alone and ends on a flush, so the pieces of an entry in order, followed by an empty
// final block, are one deflate stream; its CRC is the pieces' CRCs combined. The pieces are set
// down in one spill file in the run's private folder, so memory holds only those on their way,
// however long the entries grow.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct zip;
struct zip_source;

namespace brakvo::xlsx {

class Deflatelager {
public:
    Deflatelager();
    ~Deflatelager();
    Deflatelager(const Deflatelager&) = delete;
    Deflatelager& operator=(const Deflatelager&) = delete;

    // A new entry, by its number.
    std::size_t nyOppforing();
    // The entry's next bytes, deflated as one piece; waits while the workers are well behind, and
    // throws XlsxFeil once a piece has failed.
    void legg(std::size_t oppforing, std::string bytes);
    // Returns once every piece is set down; throws XlsxFeil of one that failed.
    void fullfor();
    // After fullfor: a source of the entry's deflated body that states its method, sizes and CRC,
    // so libzip writes it as it is, without deflating it again. The store must outlive it.
    zip_source* kilde(zip* arkiv, std::size_t oppforing) const;

    struct Bit {
        std::uint64_t plass = 0, pakket = 0, ukomprimert = 0;
        std::uint32_t crc = 0;
    };

private:
    struct Jobb {
        std::size_t oppforing = 0, bit = 0;
        std::string bytes;
    };
    void arbeid();
    void settNed(const Jobb& jobb, const std::string& pakket, std::uint32_t crc);

    int fil_ = -1;  // the spill file, already unlinked
    std::mutex laas_;
    std::condition_variable endret_;
    std::vector<std::vector<Bit>> oppforinger_;
    std::deque<Jobb> koe_;
    std::size_t underveis_ = 0;  // pieces handed over and not yet set down
    std::uint64_t filslutt_ = 0;
    bool stopp_ = false;
    std::exception_ptr feil_;
    std::vector<std::thread> arbeidere_;
};

}  // namespace brakvo::xlsx
