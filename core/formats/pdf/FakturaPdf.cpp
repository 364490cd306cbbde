/*
 * Lays out an invoice or credit note on A4 pages and returns the PDF as bytes. genererFakturaPDF
 * first works out colours, totals and labels into an Innhold; Oppsett then draws the blocks from
 * top to bottom through PdfSkriver. The body blocks share the cursor y_, in points from the top of
 * the page, and each leaves it below what it drew. The footer's height is fixed in the
 * constructor, before the first page, because each page break compares y_ with bunnGrense_.
 */
#include "formats/pdf/FakturaPdf.h"

#include <algorithm>
#include <cstdio>

#include "formats/pdf/PdfSkriver.h"
#include "grunn/Tekstformat.h"
#include "regler/Fakturalinje.h"

namespace brakvo::pdf {

namespace {

constexpr double kMarg = 40;
constexpr double kInnholdBredde = kA4Bredde - 2 * kMarg;
constexpr double kHoyreKant = kA4Bredde - kMarg;

const Farge kTekst = Farge::fraHex("#1a1f36");
const Farge kGraa444 = Farge::fraHex("#444");
const Farge kGraa666 = Farge::fraHex("#666");
const Farge kGraa999 = Farge::fraHex("#999");
const Farge kGraa333 = Farge::fraHex("#333");
const Farge kRegel = Farge::fraHex("#eee");
const Farge kKreditRod = Farge::fraHex("#cc0000");

// The same box height that PdfSkriver::tekst centres its text in, so lines stacked by this step
// neither overlap nor drift apart.
double linjehoyde(const Stil& s) { return s.storrelse * kLinjeavstand; }

// What the document shows, worked out once before it is laid out.
struct Innhold {
    bool kreditnota = false;
    std::optional<std::int64_t> kreditertNummer;
    Farge aksent, tittelFarge;
    // Seven characters long, so that tabellhode can append two alpha digits. If the result is no
    // readable colour, the fill falls back to aksent.
    std::string aksentHex;
    regler::FakturaSummer summer;
    std::vector<regler::Satsgruppe> satsgrupper;
    std::string totalEtikett, bunnEtikett;
    bool medRabatt = false;  // a discount column only when some line has a discount
};

// Meant for a single call of lag(): the cursor and pdf_ carry the state of one document, and a
// second call would draw into the same one.
class Oppsett {
public:
    Oppsett(const FakturaPdfInndata& inn, const Innhold& innhold) : inn_(inn), i_(innhold) {
        // A credit note asks for no payment: no payment block, due date or payment terms.
        if (!i_.kreditnota) {
            bunnLinjer_.push_back("BETALINGSINFORMASJON");
            if (!inn.firma.bankkonto.empty()) bunnLinjer_.push_back("Bankkonto: " + inn.firma.bankkonto);
            if (!inn.faktura.kid.empty()) bunnLinjer_.push_back("KID: " + inn.faktura.kid);
            bunnLinjer_.push_back("Forfallsdato: " + grunn::datoKort(inn.faktura.forfallsdato));
        }
        // linjetabell builds its cells in this same order and under the same medRabatt test; a
        // column added here needs its cell there.
        kolonner_ = {{"Beskrivelse", 0}, {"Antall", 50}, {"À pris", 70}};
        if (i_.medRabatt) kolonner_.push_back({"Rabatt", 45});
        kolonner_.insert(kolonner_.end(), {{"MVA", 50}, {"Beløp", 80}});
        // The heights follow what bunntekst draws: one heading, then the text lines. With both
        // bank account and KID there are four lines, so one heading and three text lines. The
        // empty test comes first because size() - 1 is unsigned and would wrap around to a huge
        // number.
        double venstre =
            bunnLinjer_.empty() ? 0 : linjehoyde(kBunnEtikett) + (bunnLinjer_.size() - 1) * linjehoyde(kBunnTekst);
        double hoyre = linjehoyde(kBunnEtikett) + linjehoyde(bunnBelopStil());
        // The taller side decides where the footer starts. On a credit note the left side is 0 and
        // the amount alone sets the height.
        bunnTopp_ = kA4Hoyde - kMarg - std::max(venstre, hoyre);
        // The body stops above the footer's rule with a gap of its own.
        bunnGrense_ = bunnTopp_ - 8 - 12;
    }

    // Draws in reading order. nySide() has to come first, since the drawing calls need a current
    // page.
    std::string lag() {
        nySide();
        hode();
        if (inn_.konfig && !inn_.konfig->fakturaHeaderTekst.empty())
            avsnitt(inn_.konfig->fakturaHeaderTekst, {12, true, i_.aksent}, 0, 16);
        mottaker();
        linjetabell();
        totaler();
        if (inn_.faktura.reverseCharge) omvendtAvgiftsplikt();
        if (!inn_.faktura.notat.empty()) avsnitt(inn_.faktura.notat, {11, false, kTekst}, 16, 0);
        if (!i_.kreditnota && inn_.konfig && !inn_.konfig->betalingsbetingelser.empty())
            avsnitt(inn_.konfig->betalingsbetingelser, {9, false, kGraa666}, 12, 0);
        if (inn_.konfig && !inn_.konfig->fakturaFooterTekst.empty())
            avsnitt(inn_.konfig->fakturaFooterTekst, {9, false, kGraa666}, 8, 0);
        return pdf_.ferdig();
    }

private:
    // These two are used for their sizes when the footer is measured; 9 and 10 must match the
    // styles bunntekst draws with, or the reserved height is wrong.
    static constexpr Stil kBunnEtikett{9, true, {}};
    static constexpr Stil kBunnTekst{10, false, {}};
    Stil bunnBelopStil() const { return {14, true, i_.tittelFarge}; }

    // The footer is drawn as soon as the page exists, from values settled before layout, so a page
    // cannot be left without one. bunntekst keeps its own y and leaves the body's cursor at the
    // top margin.
    void nySide() {
        pdf_.nySide();
        y_ = kMarg;
        bunntekst();
    }

    // Starts a new page unless `hoyde` more points fit above the footer.
    void plass(double hoyde) {
        // On a page whose body is still empty a break would win no room, so the second test keeps
        // a blank page from being produced.
        if (y_ + hoyde > bunnGrense_ && y_ > kMarg) nySide();
    }

    void bunntekst() {
        // The 8 points are the same as those taken off in bunnGrense_; the body's own gap of 12
        // starts above this rule.
        pdf_.strek(kMarg, kHoyreKant, bunnTopp_ - 8, 0.5, kGraa999);
        double y = bunnTopp_;
        for (std::size_t n = 0; n < bunnLinjer_.size(); ++n) {
            Stil s = n == 0 ? Stil{9, true, kGraa666} : Stil{10, false, kTekst};
            pdf_.tekst(kMarg, y, bunnLinjer_[n], s);
            y += linjehoyde(s);
        }
        Stil etikett{9, true, kGraa666};
        pdf_.tekstHoyre(kHoyreKant, bunnTopp_, i_.bunnEtikett, etikett);
        pdf_.tekstHoyre(kHoyreKant, bunnTopp_ + linjehoyde(etikett), grunn::kroner(i_.summer.totalsum),
                        bunnBelopStil());
    }

    // Wrapped lines of one text, each line moved to a new page when it no longer fits.
    double linjer(double x, double bredde, std::string_view tekst, const Stil& s, bool hoyre = false) {
        double start = y_;
        for (const auto& l : pdf_.bryt(tekst, bredde, s)) {
            plass(linjehoyde(s));
            if (hoyre)
                pdf_.tekstHoyre(x + bredde, y_, l, s);
            else
                pdf_.tekst(x, y_, l, s);
            y_ += linjehoyde(s);
        }
        return y_ - start;
    }

    // The gap above is not carried over a page break: if the first line does not fit, plass puts
    // the cursor back at the top margin. The gap below is added without a test, and the next
    // block's own plass call deals with a cursor that has come too low.
    void avsnitt(const std::string& tekst, const Stil& s, double over, double under) {
        y_ += over;
        linjer(kMarg, kInnholdBredde, tekst, s);
        y_ += under;
    }

    // A block of rows beside another: each side is drawn from the same top, the row ends below
    // the taller one.
    struct Rad {
        std::string tekst;
        Stil stil;
        double over = 0;
    };
    // Works on a local y and leaves y_ alone, so two calls can start from the same top. Returns
    // the height used, with wrapped lines and the gaps above rows counted in; the caller moves y_
    // by the larger result. It never breaks the page, so it suits blocks near the top of the first
    // page.
    double blokk(double x, double bredde, double topp, const std::vector<Rad>& rader, bool hoyre) {
        double y = topp;
        for (const auto& r : rader) {
            y += r.over;
            for (const auto& l : pdf_.bryt(r.tekst, bredde, r.stil)) {
                if (hoyre)
                    pdf_.tekstHoyre(x + bredde, y, l, r.stil);
                else
                    pdf_.tekst(x, y, l, r.stil);
                y += linjehoyde(r.stil);
            }
        }
        return y - topp;
    }

    void hode() {
        const auto& f = inn_.firma;
        std::vector<Rad> hoyre{{i_.kreditnota ? "KREDITNOTA" : "FAKTURA", {28, true, i_.tittelFarge}},
                               {"Nr. " + std::to_string(inn_.faktura.nummer), {14, true, kTekst}, 4}};
        if (i_.kreditnota && i_.kreditertNummer)
            hoyre.push_back(
                {"Krediterer faktura nr. " + std::to_string(*i_.kreditertNummer), {10, false, kKreditRod}, 2});
        // The title side gets exactly the width of its widest row, which bryt accepts without
        // wrapping. The seller's details get what is left, less a gap of 16, and wrap there.
        double hoyreBredde = 0;
        for (const auto& r : hoyre) hoyreBredde = std::max(hoyreBredde, pdf_.bredde(r.tekst, r.stil));

        Stil info{10, false, kGraa444};
        std::vector<Rad> venstre{{f.navn.empty() ? "(Firmanavn mangler)" : f.navn, {22, true, kTekst}}};
        // Empty fields are skipped here, so a missing address or e-mail leaves no blank row.
        auto leggTil = [&](const std::string& t) {
            if (!t.empty()) venstre.push_back({t, info, 2});
        };
        leggTil(f.adresse);
        if (!f.postnummer.empty() || !f.poststed.empty())
            leggTil(f.postnummer + (f.postnummer.empty() || f.poststed.empty() ? "" : " ") + f.poststed);
        if (!f.organisasjonsnummer.empty())
            leggTil("Org.nr: " + f.organisasjonsnummer + (f.mvaRegistrert ? " MVA" : ""));
        leggTil(f.epost);
        if (!f.telefon.empty()) leggTil("Tlf: " + f.telefon);

        double venstreBredde = kInnholdBredde - hoyreBredde - 16;
        double logoHoyde = 0;
        // bilde answers 0 when nothing was drawn, and then no room is kept. For a drawn logo the
        // full box height of 48 plus a gap of 8 is kept, even when a wide picture is scaled to
        // less than 48.
        if (inn_.konfig && inn_.konfig->logoData && pdf_.bilde(*inn_.konfig->logoData, kMarg, y_, 160, 48) > 0)
            logoHoyde = 48 + 8;
        double hv = logoHoyde + blokk(kMarg, venstreBredde, y_ + logoHoyde, venstre, false);
        double hh = blokk(kHoyreKant - hoyreBredde, hoyreBredde, y_, hoyre, true);
        y_ += std::max(hv, hh) + 24;
    }

    // Recipient on the left, dates and references on the right. The right side is measured first,
    // because its width decides how much the left side may use.
    void mottaker() {
        const auto& f = inn_.faktura;
        Stil etikett{10, false, kGraa666};
        Stil verdi{11, true, kTekst};
        std::vector<std::pair<std::string, std::string>> detaljer{{"Fakturadato", grunn::datoKort(f.fakturadato)}};
        if (!i_.kreditnota) detaljer.emplace_back("Forfallsdato", grunn::datoKort(f.forfallsdato));
        if (!f.vaarReferanse.empty()) detaljer.emplace_back("Vår ref.", f.vaarReferanse);
        if (!f.deresReferanse.empty()) detaljer.emplace_back("Deres ref.", f.deresReferanse);
        double eb = 0, vb = 0;
        for (const auto& [e, v] : detaljer) {
            eb = std::max(eb, pdf_.bredde(e, etikett));
            vb = std::max(vb, pdf_.bredde(v, verdi));
        }
        // Long references wrap rather than push the block over the page.
        vb = std::min(vb, kInnholdBredde / 2 - eb - 12);
        // The cap on vb keeps this sum to at most half the content width: eb + 12 + (half - eb -
        // 12) = half. The recipient therefore has at least the other half, less the gap of 16.
        double detaljBredde = eb + 12 + vb;

        std::vector<Rad> venstre;
        Stil info{10, false, kGraa444};
        if (inn_.kunde) {
            const auto& k = *inn_.kunde;
            venstre.push_back({"FAKTURERES TIL", {9, true, kGraa666}});
            venstre.push_back({k.navn, {12, true, kTekst}, 2});
            auto leggTil = [&](const std::string& t) {
                if (!t.empty()) venstre.push_back({t, info});
            };
            if (!k.kontaktperson.empty()) leggTil("Att: " + k.kontaktperson);
            leggTil(k.adresse);
            // When both parts are empty the joined text is empty too, and leggTil drops it.
            leggTil(k.postnummer + (k.postnummer.empty() || k.poststed.empty() ? "" : " ") + k.poststed);
            leggTil(k.land);
            if (!k.organisasjonsnummer.empty()) leggTil("Org.nr: " + k.organisasjonsnummer);
        } else {
            venstre.push_back({"FAKTURERES TIL", {9, true, kGraa666}});
            venstre.push_back({"(Ingen kunde valgt)", {12, false, kGraa999}, 2});
        }
        double hv = blokk(kMarg, kInnholdBredde - detaljBredde - 16, y_, venstre, false);

        double y = y_;
        double x = kHoyreKant - detaljBredde;
        for (const auto& [e, v] : detaljer) {
            y += 1;
            // Half the difference in line height moves the smaller label down, so it is centred on
            // the first line of its value.
            pdf_.tekst(x, y + (linjehoyde(verdi) - linjehoyde(etikett)) / 2, e, etikett);
            double topp = y;
            for (const auto& l : pdf_.bryt(v, vb, verdi)) {
                pdf_.tekstHoyre(kHoyreKant, y, l, verdi);
                y += linjehoyde(verdi);
            }
            if (y == topp) y += linjehoyde(verdi);
            y += 1;
        }
        // The local y began at y_, so y - y_ is the height of the details; the next block starts
        // 24 points below the taller side.
        y_ += std::max(hv, y - y_) + 24;
    }

    struct Kolonne {
        const char* tittel;
        double bredde;  // 0: the rest
    };
    static constexpr double kPadding = 6;

    // The left edges and widths of the columns inside the row's padding.
    std::vector<std::pair<double, double>> kolonner() const {
        double fast = 0;
        for (const auto& k : kolonner_) fast += k.bredde;
        double x = kMarg + kPadding;
        std::vector<std::pair<double, double>> ut;
        for (const auto& k : kolonner_) {
            // The fixed columns take 50 + 70 + 50 + 80 = 250 points, or 295 with the discount
            // column, and the description gets the remainder. Only one column may have width 0,
            // since each such column would be given the whole remainder.
            double b = k.bredde > 0 ? k.bredde : kInnholdBredde - 2 * kPadding - fast;
            ut.emplace_back(x, b);
            x += b;
        }
        return ut;
    }

    static Stil tabellhodeStil() { return {10, true, kTekst}; }
    // Used both for drawing the head and in sideplassForRader, so the estimate for a fresh page
    // agrees with what is drawn there.
    static double tabellhodeHoyde() { return linjehoyde(tabellhodeStil()) + 2 * kPadding; }

    void tabellhode() {
        const Stil s = tabellhodeStil();
        double h = tabellhodeHoyde();
        plass(h);
        // The digits "26" are an alpha of 38/255, about 0.15, which fraHex mixes with white.
        // "#0066CC" becomes roughly (0.85, 0.91, 0.97), pale enough for dark text on top.
        pdf_.fyll(kMarg, y_, kInnholdBredde, h, Farge::fraHex(i_.aksentHex + "26", i_.aksent));
        auto kol = kolonner();
        for (std::size_t c = 0; c < kol.size(); ++c) {
            if (c == 0)
                pdf_.tekst(kol[c].first, y_ + kPadding, kolonner_[c].tittel, s);
            else
                pdf_.tekstHoyre(kol[c].first + kol[c].second, y_ + kPadding, kolonner_[c].tittel, s);
        }
        y_ += h;
    }

    void linjetabell() {
        tabellhode();
        Stil s{11, false, kTekst};
        // The column edges do not depend on the page, so one calculation serves all rows and
        // repeated heads.
        auto kol = kolonner();
        for (const auto& l : inn_.linjer) {
            // Every line with the sign it carries, so the printed lines add up to the totals: on
            // a credit note the quantities are negative and a discount line comes out positive.
            std::string mva = l.mvaSats.erNull() ? "—" : l.mvaSats.avrund(0).tekst() + "%";
            std::vector<std::string> celler{l.beskrivelse, grunn::antallPaaDokument(l.antall) + " " + l.enhet,
                                            grunn::tall(l.prisPerEnhet)};
            // A line without a discount still gets an empty cell; leaving it out would shift VAT
            // and amount one column to the left.
            if (i_.medRabatt)
                celler.push_back(l.rabattProsent.erNull() ? "" : grunn::antallPaaDokument(l.rabattProsent) + "%");
            celler.push_back(mva);
            celler.push_back(grunn::tall(regler::beloepEksMva(regler::grunnlagAv(l))));
            std::vector<std::vector<std::string>> brutt;
            std::size_t rader = 1;
            for (std::size_t c = 0; c < celler.size(); ++c) {
                // Right-aligned cells keep a small gap to the column on their left.
                brutt.push_back(pdf_.bryt(celler[c], kol[c].second - (c == 0 ? 6 : 2), s));
                // The cell with the most wrapped lines sets the height of the row.
                rader = std::max(rader, brutt.back().size());
            }
            // A row that fits on a page is moved whole to the next one; a taller row is split
            // between its lines and continues under the repeated table head.
            const double lh = linjehoyde(s);
            const auto linjerSomFaar = [&] {
                // Counts the whole lines that fit between the cursor and the footer: with 100
                // points left and lines of 15, (100 - 12) / 15 gives 5. It reads y_ at each call,
                // so it stays right after a page change. The floor of 0.0 is needed because
                // casting a negative double to size_t is undefined.
                return static_cast<std::size_t>(std::max(0.0, (bunnGrense_ - y_ - 2 * kPadding) / lh));
            };
            // A row that does not fit moves on if a fresh page can hold it whole, or if not even
            // one line fits here. Say 5 lines fit here and 40 on a fresh page: a row of 10 moves,
            // while a row of 60 starts here and is split 5, 40 and 15.
            if (y_ + rader * lh + 2 * kPadding > bunnGrense_ &&
                (rader <= sideplassForRader(lh) || linjerSomFaar() == 0)) {
                nySide();
                tabellhode();
            }
            // Each round draws the lines from fra up to til on one page; later rounds begin with a
            // new page and head.
            for (std::size_t fra = 0; fra < rader;) {
                if (fra > 0) {
                    nySide();
                    tabellhode();
                }
                // At least one line is taken per round, so fra always advances and the loop ends
                // even if no line is reckoned to fit.
                const std::size_t til = std::min(rader, fra + std::max<std::size_t>(1, linjerSomFaar()));
                for (std::size_t c = 0; c < brutt.size(); ++c) {
                    double y = y_ + kPadding;
                    // Each cell ends at its own last line. A one-line price beside a long
                    // description is printed in the first part and left blank in the
                    // continuations.
                    for (std::size_t r = fra; r < std::min(til, brutt[c].size()); ++r) {
                        if (c == 0)
                            pdf_.tekst(kol[c].first, y, brutt[c][r], s);
                        else
                            pdf_.tekstHoyre(kol[c].first + kol[c].second, y, brutt[c][r], s);
                        y += lh;
                    }
                }
                y_ += (til - fra) * lh + 2 * kPadding;
                // The stroke is centred on its y, so a line of 0.5 at y_ - 0.25 lies just inside
                // the row's lower edge.
                pdf_.strek(kMarg, kHoyreKant, y_ - 0.25, 0.5, kRegel);
                fra = til;
            }
        }
    }

    // How many lines of a row fit on a fresh page under the table head.
    std::size_t sideplassForRader(double lh) const {
        // The same sum as linjerSomFaar, with the cursor where tabellhode leaves it on a new page:
        // kMarg + tabellhodeHoyde().
        return static_cast<std::size_t>((bunnGrense_ - kMarg - tabellhodeHoyde() - 2 * kPadding) / lh);
    }

    void totaler() {
        constexpr double kBredde = 220;
        Stil s{11, false, kTekst};
        Stil etikett{13, true, i_.tittelFarge};
        Stil sum{14, true, i_.tittelFarge};
        bool medMva = !i_.summer.sumMva.erNull();
        // Lines at more than one rate: base and VAT of each rate, so a buyer can deduct per rate.
        const std::size_t perSats = medMva && i_.satsgrupper.size() > 1 ? i_.satsgrupper.size() : 0;
        // The height of the whole block, reserved at once so that the totals are not split over
        // two pages. Small rows number 1 without VAT, 2 with one rate and 4 with two rates, each
        // with 4 points of padding; 8.5 is the rule with its gaps. A change to the drawing below
        // must be made here too.
        double h = 16 + (linjehoyde(s) + 4) * ((medMva ? 2 : 1) + perSats) + 8.5 + linjehoyde(sum) + 4;
        plass(h);
        y_ += 16;
        double x = kHoyreKant - kBredde;
        // Label and amount can differ in size, so each is centred in the height of the taller one.
        auto rad = [&](const std::string& e, const std::string& v, const Stil& se, const Stil& sv) {
            double rh = std::max(linjehoyde(se), linjehoyde(sv));
            y_ += 2;
            pdf_.tekst(x, y_ + (rh - linjehoyde(se)) / 2, e, se);
            pdf_.tekstHoyre(kHoyreKant, y_ + (rh - linjehoyde(sv)) / 2, v, sv);
            y_ += rh + 2;
        };
        rad("Sum eks. MVA", grunn::kroner(i_.summer.sumEksMva), s, s);
        for (std::size_t g = 0; g < perSats; ++g) {
            const regler::Satsgruppe& sg = i_.satsgrupper[g];
            rad("MVA " + grunn::tall(sg.sats, 0) + " % av " + grunn::kroner(sg.netto), grunn::kroner(sg.mva), s, s);
        }
        if (medMva) rad("MVA", grunn::kroner(i_.summer.sumMva), s, s);
        // 4 above the rule, then 0.5 for the rule and 4 below it: the 8.5 counted in h.
        y_ += 4;
        pdf_.fyll(x, y_, kBredde, 0.5, kGraa999);
        y_ += 4.5;
        rad(i_.totalEtikett, grunn::kroner(i_.summer.totalsum), etikett, sum);
    }

    // Both texts are wrapped before anything is drawn, because the frame needs the finished height
    // and the box has to stay on one page.
    void omvendtAvgiftsplikt() {
        constexpr double kPad = 8;
        Stil fet{10, true, kTekst};
        Stil liten{9, false, kGraa333};
        // Takes off the padding and one point of frame on either side.
        double bredde = kInnholdBredde - 2 * kPad - 2;
        auto a = pdf_.bryt("Omvendt avgiftsplikt — kjøper skal beregne merverdiavgift (mval § 11-1).", bredde, fet);
        auto b = pdf_.bryt(
            "Selger har ikke beregnet mva på fakturaen. Som kjøper plikter du å beregne og innberette mva selv i "
            "din mva-melding.",
            bredde, liten);
        double h = 2 * kPad + a.size() * linjehoyde(fet) + 2 + b.size() * linjehoyde(liten);
        y_ += 12;
        plass(h);
        // A stroke lies half on each side of its path, so moving the path in by 0.5 keeps the
        // one-point frame inside the reserved box.
        pdf_.ramme(kMarg + 0.5, y_ + 0.5, kInnholdBredde - 1, h - 1, 1, {0, 0, 0});
        double y = y_ + kPad;
        for (const auto& l : a) {
            pdf_.tekst(kMarg + kPad + 1, y, l, fet);
            y += linjehoyde(fet);
        }
        y += 2;
        for (const auto& l : b) {
            pdf_.tekst(kMarg + kPad + 1, y, l, liten);
            y += linjehoyde(liten);
        }
        y_ += h;
    }

    // Both are references: the input and the Innhold must outlive this object, as they do in
    // genererFakturaPDF.
    const FakturaPdfInndata& inn_;
    const Innhold& i_;
    PdfSkriver pdf_;
    double y_ = kMarg;
    // bunnTopp_ is where the footer's text starts; bunnGrense_, 20 points higher, is the lowest
    // point the body may reach.
    double bunnTopp_ = 0, bunnGrense_ = 0;
    std::vector<std::string> bunnLinjer_;
    std::vector<Kolonne> kolonner_;
};

}  // namespace

std::string genererFakturaPDF(const FakturaPdfInndata& inn) {
    Innhold i;
    i.kreditertNummer = inn.faktura.kreditertNummer;
    // The presence of a credited invoice number alone makes the document a credit note; the signs
    // of the amounts play no part.
    i.kreditnota = i.kreditertNummer.has_value();
    i.aksentHex = inn.konfig ? inn.konfig->primaerfargeHex : "#0066CC";
    // An empty or unreadable setting gives the standard blue.
    i.aksent = Farge::fraHex(i.aksentHex, Farge::fraHex("#0066CC"));
    // The tint appends an alpha to a six-digit colour; any other form is first written out.
    if (i.aksentHex.size() != 7) {
        char buf[8];
        // Adding 0.5 rounds, since the cast cuts decimals off. "#06c" comes out as "#0066CC", and
        // an eight-digit colour is written as its mix with white. The buffer holds those seven
        // characters and the terminating zero.
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(i.aksent.r * 255 + 0.5),
                      static_cast<int>(i.aksent.g * 255 + 0.5), static_cast<int>(i.aksent.b * 255 + 0.5));
        i.aksentHex = buf;
    }
    // On a credit note the titles and totals turn red, while the table head and header text keep
    // the accent colour.
    i.tittelFarge = i.kreditnota ? kKreditRod : i.aksent;
    i.summer = regler::fakturaSummer(inn.linjer);
    i.satsgrupper = regler::satsgrupper(inn.linjer);
    i.medRabatt =
        std::any_of(inn.linjer.begin(), inn.linjer.end(), [](const PdfLinje& l) { return !l.rabattProsent.erNull(); });
    i.totalEtikett = i.kreditnota ? "Kreditbeløp" : "Å betale";
    i.bunnEtikett = i.kreditnota ? "KREDITBELØP" : "BELØP Å BETALE";
    return Oppsett(inn, i).lag();
}

}  // namespace brakvo::pdf
