// The title card and the four instruction pages.
#include "Draw.h"
#include "Generators.h"
#include "Rng.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Colours as 0xRRGGBB, split into channels by setSourceHex and by the gradient stops in titleCard.
constexpr std::uint32_t BLOOD = 0xa3101a, BLOOD_DARK = 0x5a0509, INK = 0x0c0405;
constexpr std::uint32_t CREAM = 0xf2e6d0, PANEL = 0x18161c;

// A drip hanging from (x, y): a narrowing run ending in a round drop.
void dripPath(cairo_t* cr, double x, double y, double width, double length) {
    // h is half the width; the run starts 2 above y so it overlaps the shape it hangs from and
    // leaves no seam.
    const double h = width / 2;
    cairo_move_to(cr, x - h, y - 2);
    cairo_curve_to(cr, x - h, y + length * 0.4, x - h * 0.6, y + length * 0.7, x - h * 0.75, y + length);
    // With y growing downward, the negative arc from PI to 0 passes through the lowest point,
    // rounding the tip; the +0.01 keeps the radius above zero.
    cairo_arc_negative(cr, x, y + length, h * 0.75 + 0.01, PI, 0);
    cairo_curve_to(cr, x + h * 0.6, y + length * 0.7, x + h, y + length * 0.4, x + h, y - 2);
    cairo_close_path(cr);
    // A separate sub-path keeps the drop from being joined to the run by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + length + h * 0.3, h * 1.05, 0, 2 * PI);
}

// A rough brush smear across the whole card at the height where the bursts spray from.
void smearPath(cairo_t* cr, Rng& rng, double yc) {
    constexpr int N = 46;
    std::vector<double> top(N + 1), bottom(N + 1);
    for (int i = 0; i <= N; ++i) {
        const double u = double(i) / N;
        // Thickness rises from 7 at the ends to 13 at mid card, plus jitter of ±1.5; the bottom
        // edge lies at 0.8 of it below yc.
        const double thick = 7 + 6 * std::sin(PI * u) + rng.range(-1.5, 1.5);
        const double wobble = 3 * std::sin(u * 9.0);
        top[i] = yc - thick + wobble;
        bottom[i] = yc + thick * 0.8 + wobble;
    }
    cairo_move_to(cr, -4, top[0]);
    // x runs from -4 to 454, so the smear overruns both edges of the 450-wide card.
    for (int i = 1; i <= N; ++i) cairo_line_to(cr, -4 + 458.0 * i / N, top[i]);
    // Walking back along the bottom closes top and bottom into one polygon.
    for (int i = N; i >= 0; --i) cairo_line_to(cr, -4 + 458.0 * i / N, bottom[i]);
    cairo_close_path(cr);
    // Splatter where the smear leaves the card on both sides.
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 7; ++k) {
            // Seven blots within 26 px of each edge; rng is read in a fixed order, so a fixed seed
            // gives the same splatter every call.
            const double x = side == 0 ? rng.range(0, 26) : rng.range(424, 450);
            const double y = yc + rng.range(-22, 24);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, rng.range(1.8, 5.5), 0, 2 * PI);
        }
    }
}

Pixmap titleCard(const Fonts& fonts) {
    constexpr int W = 450, H = 400;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    const std::string name = "Wrenfield";
    // fitSize leaves the serif face at the fitted size on cr, so the extents below are measured at
    // that size.
    const double size = fitSize(cr, fonts.get_serif(), name, 120, 410);
    cairo_text_extents_t e;
    cairo_text_extents(cr, name.c_str(), &e);
    constexpr double STRETCH = 2.05;  // tall display lettering
    const double baseline = 262;
    cairo_save(cr);
    // Subtracting x_bearing centres the ink, not the pen origin, on the card; scaling after the
    // translate stretches the letters upward from the baseline at 262.
    cairo_translate(cr, (W - e.width) / 2 - e.x_bearing, baseline);
    cairo_scale(cr, 1, STRETCH);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, name.c_str());
    // cairo keeps the path in device space, so the restored transform leaves the stretched outline
    // in place for the copy.
    cairo_restore(cr);
    // The outline is kept so it can be filled, stroked, hit-tested and clipped to later without
    // rebuilding it.
    cairo_path_t* letters = cairo_copy_path(cr);
    cairo_new_path(cr);

    // Drips hang from the feet of the letters (points on the baseline inside the ink) and from the smear.
    std::vector<double> dripFeet;
    {
        cairo_new_path(cr);
        cairo_append_path(cr, letters);
        // left is the ink's left edge, matching the centring above.
        const double left = (W - e.width) / 2;
        for (double fx : {0.06, 0.2, 0.33, 0.46, 0.57, 0.7, 0.84, 0.95}) {
            for (int d = 0; d < 14; ++d) {
                // Probes alternate around the target, with offsets 0, +1, -1, +2, -2 up to +7; a
                // target with no hit in 14 probes gets no drip.
                const double x = left + fx * e.width + ((d % 2) ? d / 2 + 1 : -d / 2);
                // A foot needs ink at x and 2 px to each side, 4 above the baseline, so drips
                // start under solid strokes and not at thin edges.
                if (cairo_in_fill(cr, x, baseline - 4) && cairo_in_fill(cr, x + 2, baseline - 4) &&
                    cairo_in_fill(cr, x - 2, baseline - 4)) {
                    dripFeet.push_back(x);
                    break;
                }
            }
        }
        cairo_new_path(cr);
    }
    // Rebuilds the whole blood path with fixed seeds, so each call yields identical drips and
    // smear; this is what lets the stroke pass and the fill pass line up.
    auto blood = [&](bool withLetters) {
        cairo_new_path(cr);
        if (withLetters) cairo_append_path(cr, letters);
        Rng drips(0xD819);
        // Drips start 6 above the baseline, inside the letters, so no gap shows at the join.
        for (double x : dripFeet) dripPath(cr, x, baseline - 6, drips.range(7, 10), drips.range(12, 40));
        Rng smear(0x5EA8);
        // The smear sits at y = 0.79 * 400 = 316.
        smearPath(cr, smear, H * 0.79);
        for (double fx : {0.12, 0.28, 0.52, 0.64, 0.8}) {
            // These drips keep drawing from the drips generator, so their sizes depend on how many
            // letter drips came before.
            dripPath(cr, fx * W, H * 0.79 + 6, drips.range(6, 9), drips.range(14, 58));
        }
    };
    blood(true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSourceHex(cr, INK);
    cairo_set_line_width(cr, 10);
    // A 10-wide stroke gives a 5 px dark outline outside the fill; the stroke consumes the path,
    // so it is rebuilt before filling.
    cairo_stroke(cr);
    blood(true);
    // The gradient runs from the top of the stretched letters to the card's bottom; a size of 100
    // starts it at 262 - 205 = 57.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * STRETCH, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.84, 0.16, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 0.45, ((BLOOD >> 16) & 0xFF) / 255.0, ((BLOOD >> 8) & 0xFF) / 255.0,
                                     (BLOOD & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((BLOOD_DARK >> 16) & 0xFF) / 255.0, ((BLOOD_DARK >> 8) & 0xFF) / 255.0,
                                     (BLOOD_DARK & 0xFF) / 255.0);
    cairo_set_source(cr, g);
    // cr holds its own reference to the pattern, so it can be released before the fill.
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // A thin light edge along the top of the letters.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    // Clipping to the letters keeps only the half of the following stroke that lies inside them, a
    // light rim within the dark outline.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    cairo_translate(cr, 0, 3);
    cairo_set_line_width(cr, 2.5);
    setSourceHex(cr, 0xffb8b0, 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The outline is freed only after its last use for the clip and rim.
    cairo_path_destroy(letters);
    return c.toPixmap();
}

// --- instruction pages ---

class Page {
public:
    // Every instruction page is 520 × 440.
    static constexpr int W = 520, H = 440;

    // _cr is initialised from _c, which works because _c is declared before _cr. The constructor
    // draws a red border, a thin inner frame, the heading centred on baseline 70 and a 240-wide
    // bar under it.
    Page(const Fonts& fonts, const std::string& heading) : _fonts(fonts), _c(W, H), _cr(_c.cr()) {
        fillRect(_cr, 0, 0, W, H, PANEL);
        cairo_rectangle(_cr, 7, 7, W - 14, H - 14);
        setSourceHex(_cr, 0x8a1018);
        cairo_set_line_width(_cr, 5);
        cairo_stroke(_cr);
        cairo_rectangle(_cr, 15.5, 15.5, W - 31, H - 31);
        setSourceHex(_cr, 0x3a3640);
        cairo_set_line_width(_cr, 1.5);
        cairo_stroke(_cr);
        text(heading, W / 2.0, 70, 46, CREAM, true);
        fillRect(_cr, W / 2.0 - 120, 84, 240, 4, 0xb3121d);
    }

    // Draws text with its baseline at y, left-aligned at x or centred on x; returns its width.
    double text(const std::string& s, double x, double y, double size, std::uint32_t colour, bool centre = false,
                double maxWidth = 0) {
        // By default centred text may span the page less 30 a side (490), and left text runs to 36
        // from the right edge: x = 60 gives 424.
        if (maxWidth <= 0) maxWidth = centre ? W - 60 : W - 36 - x;
        // The returned size is not needed; the context keeps it, so the width measured next is at
        // the fitted size.
        fitSize(_cr, _fonts.get_sans(), s, size, maxWidth);
        const double w = textWidth(_cr, s);
        cairo_move_to(_cr, centre ? x - w / 2 : x, y);
        setSourceHex(_cr, colour);
        cairo_show_text(_cr, s.c_str());
        return w;
    }

    // A keyboard key cap centred vertically on yc; returns its width.
    double key(const std::string& label, double x, double yc, bool dark = false) {
        // Labels longer than two characters, such as SPACE, use 22 instead of 30 to fit the cap.
        Fonts::use(_cr, _fonts.get_sans(), label.size() > 2 ? 22 : 30);
        const double tw = textWidth(_cr, label);
        // At least 50 wide, so single letters make square caps; a label 80 wide gives a 104-wide
        // key.
        const double w = std::max(50.0, tw + 24), h = 50;
        roundRect(x, yc - h / 2, w, h, 8);
        setSourceHex(_cr, dark ? 0x2c2a32 : 0x8e8a82);
        cairo_fill(_cr);
        // The lighter top is 6 shorter than the darker shape under it, so a dark band shows along
        // the bottom as the key's side.
        roundRect(x, yc - h / 2, w, h - 6, 8);
        setSourceHex(_cr, dark ? 0x4a4752 : 0xece8e0);
        cairo_fill(_cr);
        // The baseline offset, 5 or 8, suits the smaller or larger label size.
        cairo_move_to(_cr, x + (w - tw) / 2, yc + (label.size() > 2 ? 5 : 8));
        setSourceHex(_cr, dark ? 0xf2f2f2 : 0x141414);
        cairo_show_text(_cr, label.c_str());
        return w;
    }

    // A round face button of a game pad.
    double padButton(const std::string& letter, std::uint32_t colour, double x, double yc) {
        cairo_new_path(_cr);  // text leaves a current point that an arc would join
        cairo_arc(_cr, x + 25, yc, 24, 0, 2 * PI);
        setSourceHex(_cr, colour);
        cairo_fill_preserve(_cr);
        setSourceHex(_cr, 0x0a0a0a);
        cairo_set_line_width(_cr, 3);
        cairo_stroke(_cr);
        Fonts::use(_cr, _fonts.get_sans(), 28);
        const double tw = textWidth(_cr, letter);
        cairo_move_to(_cr, x + 25 - tw / 2, yc + 10);
        setSourceHex(_cr, 0xffffff);
        cairo_show_text(_cr, letter.c_str());
        // The width is fixed at the circle's 48 diameter plus a 1 px margin each side.
        return 50;
    }

    double stick(double x, double yc) {
        cairo_new_path(_cr);
        cairo_arc(_cr, x + 25, yc, 24, 0, 2 * PI);
        setSourceHex(_cr, 0x2c2a32);
        cairo_fill(_cr);
        cairo_arc(_cr, x + 25, yc, 14, 0, 2 * PI);
        setSourceHex(_cr, 0x9c98a4);
        cairo_fill_preserve(_cr);
        setSourceHex(_cr, 0x0a0a0a);
        cairo_set_line_width(_cr, 2);
        cairo_stroke(_cr);
        setSourceHex(_cr, CREAM);
        // Two cream arrowheads point outward, tips 21 from the centre and bases at 15.
        for (int s : {-1, 1}) {
            cairo_move_to(_cr, x + 25 + s * 21, yc);
            cairo_line_to(_cr, x + 25 + s * 15, yc - 5);
            cairo_line_to(_cr, x + 25 + s * 15, yc + 5);
            cairo_close_path(_cr);
        }
        // One fill paints both arrowheads together.
        cairo_fill(_cr);
        return 50;
    }

    void heartIcon(double x, double yc) {
        heartPath(_cr, x + 22, yc - 2, 1.3);
        fillStroke(_cr, 0xd11f2d, 0x0a0a0a, 2.5);
    }

    // One line of keys followed by what they do.
    void keyRow(const std::vector<std::string>& keys, const std::string& action, double yc) {
        // Keys start at 60 with 10 px gaps; the action goes 14 past the last key but never left of
        // 200, so single-key rows line up.
        double x = 60;
        for (const auto& k : keys) x += key(k, x, yc) + 10;
        text(action, std::max(x + 14, 200.0), yc + 13, 36, CREAM);
    }

    cairo_t* cr() const { return _cr; }
    // Copies the canvas out; the page can still be drawn on afterwards.
    Pixmap done() const { return _c.toPixmap(); }

private:
    void roundRect(double x, double y, double w, double h, double r) {
        // A new sub-path so the first corner arc is not joined to any current point; corners run
        // clockwise from the top right, and r must not exceed half of w or h.
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, x + w - r, y + r, r, -PI / 2, 0);
        cairo_arc(_cr, x + w - r, y + h - r, r, 0, PI / 2);
        cairo_arc(_cr, x + r, y + h - r, r, PI / 2, PI);
        cairo_arc(_cr, x + r, y + r, r, PI, 1.5 * PI);
        cairo_close_path(_cr);
    }

    // Held by reference, so the Fonts object must outlive the page.
    const Fonts& _fonts;
    Canvas _c;
    cairo_t* _cr;
};

Pixmap goalPage(const Fonts& fonts) {
    Page p(fonts, "HOW TO WIN");
    for (int i = 0; i < 3; ++i) p.heartIcon(60 + i * 52, 142);
    p.text("EACH", 232, 155, 36, CREAM);
    p.text("LAST ONE STANDING", Page::W / 2.0, 230, 40, 0xe8303a, true);
    p.text("WINS THE BRAWL", Page::W / 2.0, 278, 40, 0xe8303a, true);
    p.text("THEN, BACK TO THE TITLE:", Page::W / 2.0, 336, 24, 0xa8a2b0, true);
    double x = 52;
    // Each key's width plus a 12 gap advances x, so the row adapts to the label widths.
    x += p.key("SPACE", x, 382) + 12;
    x += p.key("ENTER", x, 382) + 12;
    p.text("or", x, 392, 26, 0xa8a2b0);
    // The 38 step clears the word or before the dark START key.
    x += 38;
    p.key("START", x, 382, true);
    return p.done();
}

Pixmap playerPage(const Fonts& fonts, const std::string& who, const char* keys) {
    Page p(fonts, who);
    // keys must hold six characters in that order; with five the last label is empty, and with
    // fewer substr throws std::out_of_range.
    const std::string k(keys);  // left, right, jump, attack, use, run
    p.keyRow({k.substr(0, 1), k.substr(1, 1)}, "MOVE", 140);
    p.keyRow({k.substr(2, 1)}, "JUMP", 200);
    p.keyRow({k.substr(3, 1)}, "ATTACK", 260);
    p.keyRow({k.substr(4, 1)}, "USE", 320);
    p.keyRow({k.substr(5, 1)}, "RUN", 380);
    return p.done();
}

Pixmap padPage(const Fonts& fonts) {
    Page p(fonts, "GAME PADS");
    auto cell = [&](double x, double yc, double iconWidth, const std::string& action) {
        // The cap of 190 keeps left-column text from running into the column at x = 280.
        p.text(action, x + iconWidth + 12, yc + 11, 30, CREAM, false, 190);
    };
    // The icon is drawn while evaluating the argument, and its returned width places the action
    // text.
    cell(40, 134, p.stick(40, 134), "MOVE");
    cell(280, 134, p.padButton("A", 0x2f9e44, 280, 134), "JUMP");
    cell(40, 194, p.padButton("B", 0xd6282e, 40, 194), "ATTACK");
    cell(280, 194, p.padButton("X", 0x2f6fd6, 280, 194), "USE");
    double x = 40;
    x += p.key("L1", x, 254, true) + 8;
    x += p.key("R1", x, 254, true);
    // An icon width of 0 puts RUN 12 px past the R1 key.
    cell(x, 254, 0, "RUN");
    fillRect(p.cr(), 40, 292, Page::W - 80, 2, 0x3a3640);
    p.text("DOORS, STAIRS, LIFTS:", 40, 332, 26, 0xe8a040);
    p.text("USE TO REACH THE PARTNER", 40, 364, 26, CREAM);
    p.text("LEVER: TRAP DOOR OPENS A MOMENT", 40, 404, 26, 0xe8a040);
    return p.done();
}

}  // namespace

void makeLettering(Output& out, const Fonts& fonts) {
    out.png("images/titleCard.png", titleCard(fonts));
    out.png("images/instructions1.png", goalPage(fonts));
    out.png("images/instructions2.png", playerPage(fonts, "PLAYER 1", "ADWSQE"));
    out.png("images/instructions3.png", playerPage(fonts, "PLAYER 2", "JLIKUO"));
    out.png("images/instructions4.png", padPage(fonts));
}

}  // namespace assetgen
