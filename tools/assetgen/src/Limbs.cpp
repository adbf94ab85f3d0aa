// The figures' leg and arm sheets: black limbs on transparency, facing left, one pose per
// frame. The game tints them and mirrors them for figures facing right.
#include "Draw.h"
#include "Generators.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen {

namespace {

struct Vec {
    double x, y;
};

double rad(double deg) { return deg * PI / 180; }

// Two-bone reach from a joint to a target; the middle joint bends forward (to the left).
Vec bendForward(Vec a, Vec target, double l1, double l2) {
    double dx = target.x - a.x, dy = target.y - a.y;
    double d = std::hypot(dx, dy);
    const double dmax = l1 + l2 - 0.01, dmin = std::fabs(l1 - l2) + 1;
    if (d < 1e-9) {
        dx = 0;
        dy = 1;
        d = 1;
    }
    const double dc = std::clamp(d, dmin, dmax);
    const double along = (l1 * l1 - l2 * l2 + dc * dc) / (2 * dc);
    const double h = std::sqrt(std::max(0.0, l1 * l1 - along * along));
    const Vec base{a.x + along * dx / d, a.y + along * dy / d};
    const Vec n{-dy / d, dx / d};
    const Vec k1{base.x + h * n.x, base.y + h * n.y}, k2{base.x - h * n.x, base.y - h * n.y};
    return k1.x <= k2.x ? k1 : k2;
}

void stroke(cairo_t* cr, std::initializer_list<Vec> points, double width) {
    cairo_new_path(cr);
    bool first = true;
    for (Vec p : points) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Draws every frame of a sheet by calling pose(cr, row, column) inside that frame only.
Pixmap sheet(int width, int height, int frameW, int frameH,
             std::initializer_list<std::pair<int, int>> rowsAndCounts,
             const std::function<void(cairo_t*, int, int)>& pose) {
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (auto [row, count] : rowsAndCounts) {
        for (int col = 0; col < count; ++col) {
            cairo_save(cr);
            cairo_translate(cr, col * frameW, row * frameH);
            cairo_rectangle(cr, 0, 0, frameW, frameH);
            cairo_clip(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            pose(cr, row, col);
            cairo_restore(cr);
        }
    }
    return c.toPixmap();
}

// --- legs: frames 120 × 69, the hip at the top centre ---

constexpr Vec HIP{60, 6};
constexpr double THIGH = 28, SHIN = 27, LEG_WIDTH = 11, FOOT = 9, GROUND = 58;

// footTilt turns the toe down (positive) from level.
void leg(cairo_t* cr, Vec ankle, double footTilt) {
    const Vec knee = bendForward(HIP, ankle, THIGH, SHIN);
    // Where the reach falls short the ankle sits at the end of the shin.
    const double sx = ankle.x - knee.x, sy = ankle.y - knee.y, sl = std::hypot(sx, sy);
    const Vec a{knee.x + sx / sl * SHIN, knee.y + sy / sl * SHIN};
    const Vec toe{a.x - FOOT * std::cos(rad(footTilt)), a.y + FOOT * std::sin(rad(footTilt))};
    stroke(cr, {HIP, knee, a, toe}, LEG_WIDTH);
}

// One foot's place in a stride: planted and sliding back, then lifted and swung forward.
Vec strideAnkle(double phase, double stance, double reach, double lift, double ground) {
    phase -= std::floor(phase);
    if (phase < stance) return {HIP.x - reach + 2 * reach * phase / stance, ground};
    const double u = (phase - stance) / (1 - stance);
    const double back = 0.5 - 0.5 * std::cos(PI * u);
    return {HIP.x + reach - 2 * reach * back + 6 * std::sin(PI * u) * (1 - u), ground - lift * std::sin(PI * u)};
}

void legPose(cairo_t* cr, int row, int col) {
    switch (row) {
        case 0:  // walk
        case 6: {  // run: longer stride, higher knees, shorter contact
            const bool run = row == 6;
            for (int k = 0; k < 2; ++k) {
                const double phase = col / 9.0 + 0.5 * k;
                const Vec a = run ? strideAnkle(phase, 0.38, 20, 17, GROUND - 2) : strideAnkle(phase, 0.55, 13, 9, GROUND);
                const double p = phase - std::floor(phase);
                const double tilt = p > (run ? 0.38 : 0.55) ? (run ? 35 : 15) : 0;
                leg(cr, a, tilt);
            }
            break;
        }
        case 2: {  // idle: the knees give a little on the out-breath
            const double y = col == 0 ? GROUND : GROUND - 2;
            leg(cr, {51, y}, 0);
            leg(cr, {69, y}, 0);
            break;
        }
        case 4: {  // jump: crouch, push off, tuck, reach down, land
            static constexpr double POSES[9][6] = {
                {50, 47, 0, 67, 47, 0},   {57, 60, 50, 64, 60, 55}, {58, 60, 45, 69, 57, 40},
                {47, 44, 20, 66, 58, 35}, {45, 39, 10, 59, 44, 20}, {47, 37, 10, 61, 41, 15},
                {53, 51, 25, 64, 55, 25}, {52, 58, 10, 67, 59, 5},  {49, 49, 0, 68, 49, 0},
            };
            const auto& p = POSES[col];
            leg(cr, {p[0], p[1]}, p[2]);
            leg(cr, {p[3], p[4]}, p[5]);
            break;
        }
        default:
            break;
    }
}

// --- arms: frames 150 × 66, the shoulder near (82.5, 6), reaching left ---

constexpr double UPPER = 27, FORE = 26, ARM_WIDTH = 8, FIST = 5.5;

// theta: upper arm from hanging (0) towards the front (90 is level, pointing left);
// bend: forearm beyond the upper arm, same sense.
void arm(cairo_t* cr, Vec shoulder, double theta, double bend) {
    const Vec elbow{shoulder.x - UPPER * std::sin(rad(theta)), shoulder.y + UPPER * std::cos(rad(theta))};
    const double phi = theta + bend;
    const Vec hand{elbow.x - FORE * std::sin(rad(phi)), elbow.y + FORE * std::cos(rad(phi))};
    stroke(cr, {shoulder, elbow, hand}, ARM_WIDTH);
    cairo_arc(cr, hand.x, hand.y, FIST, 0, 2 * PI);
    cairo_fill(cr);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A strike: wind-up in frame 0, full reach in frames 1–3, back to guard over frames 4–9.
void strike(cairo_t* cr, Vec s, int col, const double wind[2], const double reach[3][2]) {
    constexpr double GUARD[2] = {38, 100};
    arm(cr, s, 30, 105);  // the other fist stays up
    if (col == 0) {
        arm(cr, s, wind[0], wind[1]);
    } else if (col <= 3) {
        arm(cr, s, reach[col - 1][0], reach[col - 1][1]);
    } else {
        // Pulled well back at once, then easing into the guard.
        const double t = (col - 4) / 5.0;
        arm(cr, s, lerp(55, GUARD[0], t), lerp(80, GUARD[1], t));
    }
}

void armPose(cairo_t* cr, int row, int col) {
    const Vec s{82.5, 6};
    switch (row) {
        case 0: {  // walk and run: the arms swing against the legs
            // The elbow bends as an arm comes forward and opens as it goes back; without that
            // the two black arms would look the same half a stride apart.
            const double swing = std::sin(2 * PI * col / 9.0), lead = std::cos(2 * PI * col / 9.0);
            arm(cr, s, -38 * swing, 26 + 16 * lead);
            arm(cr, s, 38 * swing, 26 - 16 * lead);
            break;
        }
        case 2: {  // straight punch
            static constexpr double WIND[2] = {-30, 115};
            static constexpr double REACH[3][2] = {{85, 8}, {90, 0}, {88, 2}};
            strike(cr, s, col, WIND, REACH);
            break;
        }
        case 9: {  // low swinging blow
            static constexpr double WIND[2] = {-55, 40};
            static constexpr double REACH[3][2] = {{70, 20}, {82, 8}, {92, -4}};
            strike(cr, s, col, WIND, REACH);
            break;
        }
        case 4: {  // idle: slow breathing, arms loose
            const double b = std::sin(2 * PI * col / 10.0), sway = std::cos(2 * PI * col / 10.0);
            const Vec sh{s.x, s.y + 1.5 * b};
            arm(cr, sh, 12 + 5 * sway, 14 + 5 * b);
            arm(cr, sh, -7 + 4 * sway, 12 + 4 * b);
            break;
        }
        case 6: {  // default idle: two breaths
            const Vec sh{s.x, col == 0 ? 6.0 : 7.5};
            arm(cr, sh, col == 0 ? 8 : 10, col == 0 ? 10 : 14);
            arm(cr, sh, col == 0 ? -5 : -4, col == 0 ? 9 : 12);
            break;
        }
        case 10: {  // start and victory: arms flung wide and up, pumping
            const double pump = (col % 2 == 0) ? 1.0 : 0.0;
            // The frame starts at the shoulder, so "up" is as high as the frame allows.
            const Vec sh{s.x, 10 - pump};
            arm(cr, sh, 84 + 4 * pump, 6 + 4 * pump);
            arm(cr, sh, -84 - 4 * pump, -6 - 4 * pump);
            break;
        }
        case 12: {  // idle: fists up, bouncing on the toes
            const double b = std::sin(2 * PI * col / 8.0);
            const Vec sh{s.x, 7 + 1.5 * b};
            arm(cr, sh, 46 + 5 * b, 98 - 4 * b);
            arm(cr, sh, 24 - 5 * b, 108 + 4 * b);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void makeLimbs(Output& out) {
    out.png("images/legAnimationsHD.png",
            sheet(1080, 544, 120, 69, {{0, 9}, {2, 2}, {4, 9}, {6, 9}}, legPose));
    out.png("images/armAnimationsHD.png",
            sheet(1500, 858, 150, 66, {{0, 9}, {2, 10}, {4, 10}, {6, 2}, {9, 10}, {10, 5}, {12, 8}}, armPose));
}

}  // namespace assetgen
