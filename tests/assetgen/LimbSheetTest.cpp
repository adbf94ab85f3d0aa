// The limb sheets are cut into frames by row and count; every frame the game plays must show
// a limb, and nothing may lie where no frame is cut.
#include "assetgen/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace assetgen_test {
namespace {

struct Animation {
    int row, count;
};

struct SheetSpec {
    const char* path;
    int frameW, frameH;
    std::vector<Animation> used;
};

const SheetSpec LEGS{"images/legAnimationsHD.png", 120, 69, {{0, 9}, {2, 2}, {4, 9}, {6, 9}}};
const SheetSpec ARMS{"images/armAnimationsHD.png", 150, 66, {{0, 9}, {2, 10}, {4, 10}, {6, 2}, {9, 10}, {10, 5}, {12, 8}}};

void PrintTo(const SheetSpec& spec, std::ostream* os) { *os << spec.path; }

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, ink = 0;
};

class LimbSheet : public testing::TestWithParam<SheetSpec> {
protected:
    void SetUp() override {
        auto img = readPng(assetPath(GetParam().path));
        ASSERT_TRUE(img);
        _img = std::move(*img);
    }
    bool used(int col, int row) const {
        for (const Animation& a : GetParam().used)
            if (a.row == row && col < a.count) return true;
        return false;
    }
    // Bounds of the ink in one frame, in frame coordinates.
    Box frameInk(int row, int col) const {
        const SheetSpec& s = GetParam();
        Box b;
        for (int y = 0; y < s.frameH; ++y)
            for (int x = 0; x < s.frameW; ++x)
                if (_img.alpha(col * s.frameW + x, row * s.frameH + y) > 0) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                    ++b.ink;
                }
        return b;
    }
    Image _img;
};

TEST_P(LimbSheet, EveryPlayedFrameHasALimb) {
    for (const Animation& a : GetParam().used)
        for (int col = 0; col < a.count; ++col)
            EXPECT_GT(frameInk(a.row, col).ink, 150) << "row " << a.row << " frame " << col << " is empty";
}

TEST_P(LimbSheet, NothingOutsideThePlayedFrames) {
    const SheetSpec& s = GetParam();
    for (int y = 0; y < _img.height; ++y)
        for (int x = 0; x < _img.width; ++x)
            if (_img.alpha(x, y) > 0) {
                ASSERT_TRUE(used(x / s.frameW, y / s.frameH)) << "ink at " << x << ", " << y;
            }
}

// The game tints the limbs by adding a colour, which works only on pure black.
TEST_P(LimbSheet, LimbsArePureBlack) {
    for (int y = 0; y < _img.height; ++y)
        for (int x = 0; x < _img.width; ++x)
            if (_img.alpha(x, y) > 0) {
                const std::uint8_t* p = _img.px(x, y);
                ASSERT_EQ(p[0] | p[1] | p[2], 0) << "colour at " << x << ", " << y;
            }
}

// A played animation moves: neighbouring frames are different pictures.
TEST_P(LimbSheet, FramesOfAnAnimationDiffer) {
    const SheetSpec& s = GetParam();
    for (const Animation& a : s.used) {
        for (int col = 0; col + 1 < a.count; ++col) {
            int changed = 0;
            for (int y = 0; y < s.frameH; ++y)
                for (int x = 0; x < s.frameW; ++x)
                    changed += _img.alpha(col * s.frameW + x, a.row * s.frameH + y) !=
                               _img.alpha((col + 1) * s.frameW + x, a.row * s.frameH + y);
            EXPECT_GT(changed, 20) << "row " << a.row << " frames " << col << " and " << col + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, LimbSheet, testing::Values(LEGS, ARMS),
                         [](const auto& test) { return test.index == 0 ? "Legs" : "Arms"; });

class LegSheet : public LimbSheet {};

// The legs hang from the hips at the top centre; standing feet reach down near y 60.
TEST_P(LegSheet, LegsHangFromTheHipsToTheFloor) {
    for (const Animation& a : LEGS.used) {
        for (int col = 0; col < a.count; ++col) {
            const Box b = frameInk(a.row, col);
            EXPECT_LE(b.top, 2) << "row " << a.row << " frame " << col;
            int hip = 0;
            for (int y = 0; y < 6; ++y)
                for (int x = 54; x <= 66; ++x) hip += _img.alpha(col * 120 + x, a.row * 69 + y) > 0;
            EXPECT_GT(hip, 10) << "no hip at the top centre, row " << a.row << " frame " << col;
            if (a.row != 4) {  // on the ground: walking, idling, running
                EXPECT_GE(b.bottom, 56) << "row " << a.row << " frame " << col;
                EXPECT_LE(b.bottom, 66) << "row " << a.row << " frame " << col;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, LegSheet, testing::Values(LEGS), [](const auto&) { return "Legs"; });

class ArmSheet : public LimbSheet {};

// Every arm starts at the shoulder, near (82.5, 0–8).
TEST_P(ArmSheet, ArmsStartAtTheShoulder) {
    for (const Animation& a : ARMS.used) {
        for (int col = 0; col < a.count; ++col) {
            int shoulder = 0;
            for (int y = 0; y <= 12; ++y)
                for (int x = 78; x <= 87; ++x) shoulder += _img.alpha(col * 150 + x, a.row * 66 + y) > 0;
            EXPECT_GT(shoulder, 15) << "row " << a.row << " frame " << col;
        }
    }
}

// The strike played while attacking (row 2) reaches furthest in frames 1–3: the blow lands
// three steps into an attack.
TEST_P(ArmSheet, StrikeIsFullyExtendedInFramesOneToThree) {
    for (int row : {2, 9}) {
        int furthestOther = 1 << 30;
        for (int col : {0, 4, 5, 6, 7, 8, 9}) furthestOther = std::min(furthestOther, frameInk(row, col).left);
        for (int col = 1; col <= 3; ++col) {
            const Box b = frameInk(row, col);
            EXPECT_LT(b.left, 40) << "row " << row << " frame " << col << " does not reach out";
            EXPECT_LT(b.left, furthestOther - 10) << "row " << row << " frame " << col;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, ArmSheet, testing::Values(ARMS), [](const auto&) { return "Arms"; });

}  // namespace
}  // namespace assetgen_test
