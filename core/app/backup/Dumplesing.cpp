/*
 * Turns a stream of JSON parser events into table names and finished rows, handed to the receiver
 * as they are read. lesDump runs nlohmann's SAX parser over the input, and Dumpparser uses nivaa_
 * to know which part of the expected shape an event belongs to. A value no column can hold
 * switches on a skip mode that lasts until that value is closed, and then the dump is refused. The
 * first message left in feil ends the parse and is thrown by lesDump. Rows before the fault have
 * been delivered by then, so an exception does not mean that nothing was received.
 */
#include "app/backup/Dumplesing.h"

#include <set>

#include "grunn/JsonLesing.h"

namespace brakvo::backup {

namespace {

// More than any version of the books has; a file with more is not a dump of them.
constexpr std::size_t kMaksTabeller = 1000;
constexpr std::size_t kMaksKolonner = 1000;

// The parser's callbacks, by where in the file they come: 1 in the object of tables, 2 in a
// table's list, 3 in a row, 4 in a value's list or object, 5 in a text's list of bytes. A value no
// column holds is passed over to its end (or until it is nested past what any JSON of ours is),
// so the message names the column.
class Dumpparser {
public:
    explicit Dumpparser(const Dumpmottaker& m) : m_(m) {}

    std::string feil;

    bool null() { return verdi(OJson(nullptr)); }
    bool boolean(bool b) { return verdi(OJson(b)); }
    // The parser reports integers with a minus sign here and the others through number_unsigned. A
    // negative number in a list of bytes therefore reaches verdi, which refuses it.
    bool number_integer(OJson::number_integer_t v) { return verdi(OJson(v)); }
    bool number_unsigned(OJson::number_unsigned_t v) {
        // Plain numbers are bytes in a BLOB's list (level 4 without tekst_) and in a text's list
        // (level 5), but not directly inside a text's object.
        if ((nivaa_ == 4 && !tekst_) || nivaa_ == 5) return byte(v);
        return verdi(OJson(v));
    }
    bool number_float(OJson::number_float_t v, const OJson::string_t&) { return verdi(OJson(v)); }
    bool string(OJson::string_t& s) { return verdi(OJson(std::move(s))); }
    bool binary(OJson::binary_t&) { return ugyldigVerdi(); }

    bool start_object(std::size_t) {
        // While skipping, only the depth is counted; nivaa_ stays where the fault was found.
        if (hopp_) return dypere();
        switch (nivaa_) {
            case 0:
                nivaa_ = 1;
                return true;
            case 2:
                nivaa_ = 3;
                rad_ = OJson::object();
                return true;
            // An object in a column's place can only be a text's byte form. The flags are reset so
            // nothing from an earlier value carries over.
            case 3:
                nivaa_ = 4;
                tekst_ = true;
                bytes_.clear();
                harBytes_ = false;
                return true;
            case 1:
                return formfeil();
            default:
                // ugyldigVerdi returns true and sets the starting depth; dypere then counts the
                // bracket just opened.
                return ugyldigVerdi() && dypere();
        }
    }
    bool start_array(std::size_t) {
        if (hopp_) return dypere();
        switch (nivaa_) {
            case 1:
                nivaa_ = 2;
                return true;
            case 3:
                nivaa_ = 4;
                tekst_ = false;
                bytes_.clear();
                return true;
            case 4:
                if (tekst_ && erTekstnokkel_ && !harBytes_) {
                    nivaa_ = 5;
                    return true;
                }
                return ugyldigVerdi() && dypere();
            case 0:
            case 2:
                return formfeil();
            default:
                return ugyldigVerdi() && dypere();
        }
    }
    bool key(OJson::string_t& k) {
        // Keys inside a skipped value must not replace kolonne_, which the refusal will name.
        if (hopp_) return true;
        if (nivaa_ == 1) {
            tabell_ = k;
            if (!tabeller_.insert(tabell_).second)
                return stopp("database.json har uventet format: «" + tabell_ + "» står mer enn én gang.");
            // Tested before the callback, so the receiver is told of at most 1000 tables.
            if (tabeller_.size() > kMaksTabeller) return stopp("database.json har uventet format: for mange tabeller.");
            if (m_.tabell) m_.tabell(tabell_);
            return true;
        }
        if (nivaa_ == 3) {
            kolonne_ = k;
            return true;
        }
        // nivaa_ 4: the one key of a text's bytes.
        erTekstnokkel_ = !harBytes_ && k == kTekstbytes;
        // A wrong or second key starts the skipping: {"tekstbytes":[72],"x":1} is refused at its
        // closing brace.
        return erTekstnokkel_ || ugyldigVerdi();
    }
    bool end_object() {
        if (hopp_) return grunnere();
        if (nivaa_ == 3) {
            nivaa_ = 2;
            // The receiver may change or empty the row, as start_object sets up a new one for the
            // next.
            if (m_.rad) m_.rad(tabell_, rad_);
            return true;
        }
        if (nivaa_ == 4) {
            nivaa_ = 3;
            // Reached by an empty object. It is already closed, so the refusal comes when the next
            // nested value, or the row itself, closes.
            if (!harBytes_) return ugyldigVerdi();
            return sett(OJson{{kTekstbytes, OJson::binary(std::move(bytes_))}});
        }
        nivaa_ = 0;  // the object of tables
        return true;
    }
    bool end_array() {
        if (hopp_) return grunnere();
        if (nivaa_ == 2) {
            nivaa_ = 1;
            return true;
        }
        if (nivaa_ == 5) {
            nivaa_ = 4;
            harBytes_ = true;
            return true;
        }
        nivaa_ = 3;
        // Levels 2 and 5 have returned above, so this closes a BLOB's list; an empty list gives an
        // empty BLOB.
        return sett(OJson::binary(std::move(bytes_)));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return stopp("database.json er ødelagt (ugyldig JSON).");
    }

private:
    bool stopp(std::string melding) {
        // Returning false makes the parser stop, and the first message is kept if another follows.
        if (feil.empty()) feil = std::move(melding);
        return false;
    }
    bool formfeil() {
        if (nivaa_ == 0) return stopp("database.json har uventet format.");
        if (nivaa_ == 1) return stopp("database.json har uventet format: «" + tabell_ + "» er ikke en liste av rader.");
        return stopp("database.json har uventet format: en rad i «" + tabell_ + "» er ikke et objekt.");
    }
    // A value inside a row that no column holds: passed over, then refused by its column.
    bool ugyldigVerdi() {
        if (!hopp_) {
            hopp_ = true;
            // The brackets already open inside the row: 1 in a BLOB's list or a text's object, 2
            // in a text's list of bytes.
            hoppDybde_ = nivaa_ - 3;
        }
        return true;
    }
    bool dypere() {
        // The 3 adds the object of tables, the table's list and the row, giving the depth from the
        // top of the file.
        if (static_cast<std::size_t>(++hoppDybde_ + 3) > grunn::kMaksJsonDybde)
            return stopp("database.json er ødelagt (ugyldig JSON).");
        return true;
    }
    bool grunnere() {
        if (--hoppDybde_ > 0) return true;
        return stopp("database.json har uventet format: «" + tabell_ + "." + kolonne_ +
                     "» har en verdi som ikke kan lagres i en kolonne.");
    }
    bool byte(std::uint64_t v) {
        if (hopp_) return true;
        if (v > 255) return ugyldigVerdi();
        bytes_.push_back(static_cast<std::uint8_t>(v));
        return true;
    }
    bool verdi(OJson v) {
        if (hopp_) return true;
        if (nivaa_ == 3) return sett(std::move(v));
        if (nivaa_ == 4 || nivaa_ == 5) return ugyldigVerdi();
        return formfeil();
    }
    bool sett(OJson v) {
        // Only a new name counts towards the limit; a repeated key overwrites the earlier value.
        if (!rad_.contains(kolonne_) && rad_.size() >= kMaksKolonner)
            return stopp("database.json har uventet format: en rad i «" + tabell_ + "» har for mange kolonner.");
        rad_[kolonne_] = std::move(v);
        return true;
    }

    const Dumpmottaker& m_;
    int nivaa_ = 0;
    std::set<std::string> tabeller_;
    std::string tabell_, kolonne_;
    OJson rad_;
    std::vector<std::uint8_t> bytes_;
    // tekst_ tells a text's object from a BLOB's list at level 4, erTekstnokkel_ that the latest
    // key there was the expected one, and harBytes_ that its list has been read.
    bool tekst_ = false, erTekstnokkel_ = false, harBytes_ = false;
    bool hopp_ = false;
    int hoppDybde_ = 0;
};

}  // namespace

bool erTekstbytes(const OJson& v) {
    // The size is tested before begin(), which points at nothing in an empty object.
    return v.is_object() && v.size() == 1 && v.begin().key() == kTekstbytes && v.begin()->is_binary();
}

void lesDump(std::istream& inn, const Dumpmottaker& mottaker) {
    Dumpparser p(mottaker);
    // The last argument makes the parse strict, so anything but whitespace after the closing brace
    // is an error.
    const bool ok = OJson::sax_parse(inn, &p, nlohmann::detail::input_format_t::json, true);
    if (!ok || !p.feil.empty())
        throw BackupFormatFeil(p.feil.empty() ? std::string("database.json er ødelagt (ugyldig JSON).") : p.feil);
}

}  // namespace brakvo::backup
