// Door, stair opening, lift, lever and the two heart pictures.
#include "Draw.h"
#include "Generators.h"

#include <cmath>

namespace assetgen {

namespace {

// A wooden door with a round head, two panels and a brass knob.
Pixmap door() {
    // A 32×60 canvas: the arch's centre is at y 16 and the door runs down to the bottom edge at y
    // 60.
    Canvas c(32, 60);
    cairo_t* cr = c.cr();
    // Straight sides rise from the bottom to y 16, then a half circle from angle π to 2π passes
    // over the top; the inset shrinks the shape on every side.
    auto arch = [cr](double inset) {
        const double r = 16 - inset;
        cairo_new_path(cr);
        cairo_move_to(cr, inset, 60);
        cairo_line_to(cr, inset, 16);
        cairo_arc(cr, 16, 16, r, PI, 2 * PI);
        cairo_line_to(cr, 32 - inset, 60);
        cairo_close_path(cr);
    };
    // The full arch is filled dark, then the 3-pixel inset arch is filled with the gradient on
    // top, leaving a 3-pixel frame.
    arch(0);
    setSourceHex(cr, 0x3b2414);
    cairo_fill(cr);
    arch(3);
    verticalGradient(cr, 3, 60, 0x8a552e, 0x5e3820);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    setSourceHex(cr, 0x4a2c17, 0.8);
    // The half-pixel x values keep 1-pixel lines on whole pixels; all three lines go into one path
    // and are stroked together.
    for (double x : {9.5, 16.5, 22.5}) {
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x, 58);
    }
    cairo_stroke(cr);
    // Recessed panels.
    for (double y : {21.0, 39.0}) {
        cairo_rectangle(cr, 7.5, y + 0.5, 17, 13);
        setSourceHex(cr, 0x6a3f22);
        cairo_fill_preserve(cr);
        setSourceHex(cr, 0x2e1a0c);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 8.5, y + 13.5);
        cairo_line_to(cr, 24.5, y + 13.5);
        setSourceHex(cr, 0xa8703f);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // A small window in the head of the door.
    cairo_arc(cr, 16, 16, 6, PI, 2 * PI);
    cairo_close_path(cr);
    fillStroke(cr, 0xe6c873, 0x2e1a0c, 1.5);
    // The knob at (25, 37) sits between the two panels.
    cairo_arc(cr, 25, 37, 2.2, 0, 2 * PI);
    fillStroke(cr, 0xe0b040, 0x5a3a10, 1);
    fillRect(cr, 0, 58, 32, 2, 0x24150a);
    return c.toPixmap();
}

// A staircase rising to the right, seen from the side, with a hand rail.
Pixmap stairs() {
    // Five steps, each 10 high and 6.4 deep, so the top tread is at y 10 and the last run ends at
    // x 32.
    Canvas c(32, 60);
    cairo_t* cr = c.cr();
    constexpr int STEPS = 5;
    constexpr double RISE = 10, RUN = 6.4;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 60);
    // Each step adds a rise at x = i × 6.4 and then a tread across, tracing the profile from the
    // bottom left.
    for (int i = 0; i < STEPS; ++i) {
        cairo_line_to(cr, i * RUN, 60 - (i + 1) * RISE);
        cairo_line_to(cr, (i + 1) * RUN, 60 - (i + 1) * RISE);
    }
    cairo_line_to(cr, 32, 60);
    cairo_close_path(cr);
    verticalGradient(cr, 10, 60, 0x8c6a48, 0x4e3824);
    cairo_fill_preserve(cr);
    setSourceHex(cr, 0x2a1a0e);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Each tread gets a light 2.2-pixel strip along its top, and each riser a dark 1.6-pixel strip
    // on its left.
    for (int i = 0; i < STEPS; ++i) {
        const double y = 60 - (i + 1) * RISE;
        fillRect(cr, i * RUN + 0.8, y + 0.8, 32 - i * RUN - 0.8, 2.2, 0xc9a274);
        fillRect(cr, i * RUN + 0.8, y + 3, 1.6, RISE - 3, 0x3a2616);
    }
    // Rail and posts.
    auto railY = [](double x) { return 37 - x * (32.0 / 29.0); };
    setSourceHex(cr, 0x2a1a0e);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.8);
    // Posts stand on steps 0, 2 and 4, 3 pixels in from each step's rise, and run from the tread
    // up to the rail.
    for (int i : {0, 2, 4}) {
        const double x = i * RUN + 3;
        cairo_move_to(cr, x, 60 - (i + 1) * RISE);
        cairo_line_to(cr, x, railY(x));
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, 1.5, railY(1.5));
    cairo_line_to(cr, 30.5, railY(30.5) < 2 ? 2 : railY(30.5));
    cairo_stroke(cr);
    return c.toPixmap();
}

// Steel lift doors under a floor indicator.
Pixmap elevator() {
    // A 10-pixel indicator panel sits above a 60-pixel door frame.
    Canvas c(32, 70);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 6.5, 0.5, 19, 10);
    fillStroke(cr, 0x202228, 0x4a4e56, 1);
    // Up arrow lit, down arrow dark.
    static constexpr double ARROWS[2][6] = {{10, 8, 13, 3, 16, 8}, {17.5, 3, 23, 3, 20.25, 8}};
    static constexpr std::uint32_t ARROW_COLOURS[2] = {0xffb030, 0x6a4a18};
    for (int i = 0; i < 2; ++i) {
        const double* a = ARROWS[i];
        cairo_move_to(cr, a[0], a[1]);
        cairo_line_to(cr, a[2], a[3]);
        cairo_line_to(cr, a[4], a[5]);
        cairo_close_path(cr);
        setSourceHex(cr, ARROW_COLOURS[i]);
        cairo_fill(cr);
    }
    fillRect(cr, 0, 10, 32, 60, 0x4c5058);
    // Two 13-wide leaves at x 2.5 and 16.5, each with a pale stripe 3 pixels in from its left
    // side.
    for (double x : {2.5, 16.5}) {
        cairo_rectangle(cr, x, 13, 13, 55);
        verticalGradient(cr, 13, 68, 0xb4bcc6, 0x7c858f);
        cairo_fill(cr);
        fillRect(cr, x + 3, 14, 2, 53, 0xe2e8ee, 0.6);
    }
    // A dark 1-pixel line at x 15.5 marks the gap where the leaves meet.
    fillRect(cr, 15.5, 13, 1, 55, 0x15171b);
    fillRect(cr, 0, 68, 32, 2, 0x2a2c31);
    return c.toPixmap();
}

// A red-knobbed lever on an iron base, thrown to the left.
Pixmap lever() {
    Canvas c(16, 38);
    cairo_t* cr = c.cr();
    // The shaft is stroked twice along one path, first wide and dark, then narrow and light, so
    // the dark shows as an outline; stroke_preserve keeps the path for the second stroke.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 8, 32);
    cairo_line_to(cr, 4.2, 7);
    setSourceHex(cr, 0x26262c);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke_preserve(cr);
    setSourceHex(cr, 0xa4a4ae);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // A trapezoid base, wider at the bottom, drawn over the shaft's lower end.
    cairo_move_to(cr, 0.5, 38);
    cairo_line_to(cr, 3.5, 30.5);
    cairo_line_to(cr, 12.5, 30.5);
    cairo_line_to(cr, 15.5, 38);
    cairo_close_path(cr);
    verticalGradient(cr, 30, 38, 0x60606a, 0x2c2c32);
    cairo_fill(cr);
    // The pivot is drawn at (8, 32), where the shaft starts.
    cairo_arc(cr, 8, 32, 2, 0, 2 * PI);
    setSourceHex(cr, 0x15151a);
    cairo_fill(cr);
    cairo_arc(cr, 4.2, 6.2, 3.4, 0, 2 * PI);
    fillStroke(cr, 0xc41e1e, 0x4a0808, 1);
    cairo_arc(cr, 3.3, 5.2, 1.1, 0, 2 * PI);
    setSourceHex(cr, 0xffb0a0);
    cairo_fill(cr);
    return c.toPixmap();
}

// Both heart pictures share one outline, so the full heart covers the lost one exactly.
void heart75(cairo_t* cr, std::uint32_t fill) {
    // At scale 2.05 the heart is about 66 pixels wide inside the 75-pixel canvas; round joins keep
    // the 4-pixel outline smooth at the point and the dip.
    heartPath(cr, 37.5, 35.5, 2.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(cr, fill, 0x120808, 4);
}

// The lost heart: a dark, cracked silhouette.
Pixmap heart() {
    Canvas c(75, 75);
    cairo_t* cr = c.cr();
    heart75(cr, 0x3a2a30);
    // The crack zigzags from the top dip at (37.5, 27) down to y 57.
    cairo_move_to(cr, 37.5, 27);
    cairo_line_to(cr, 33, 33);
    cairo_line_to(cr, 41, 39);
    cairo_line_to(cr, 34, 48);
    cairo_line_to(cr, 38, 57);
    setSourceHex(cr, 0x7a6a70);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return c.toPixmap();
}

// The full heart drawn over the lost one, in the same place.
Pixmap heartMask() {
    Canvas c(75, 75);
    cairo_t* cr = c.cr();
    heart75(cr, 0xd11f2d);
    cairo_save(cr);
    cairo_translate(cr, 23, 20);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 7, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    setSourceHex(cr, 0xffffff, 0.45);
    cairo_fill(cr);
    return c.toPixmap();
}

}  // namespace

// Each picture is written under images/ with out.png.
void makeFixtures(Output& out) {
    out.png("images/doorObjThingy.png", door());
    out.png("images/StairObjThingy.png", stairs());
    out.png("images/ElevatorObjThingy.png", elevator());
    out.png("images/LeverObjThingy.png", lever());
    out.png("images/heart.png", heart());
    out.png("images/heart_mask.png", heartMask());
}

}  // namespace assetgen
