// Tilemap drawing: one 8-number record per visible cell of the camera's window, and the
// pixels those records put on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Render.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/tile/NyxTilemapBuffer.h"
#include "nyx/tile/TilemapFixture.h"

namespace {

using nyx::tile::NyxTilemap;

// Uses the TilemapFixture's camera, records() and COLORS as they stand.
class NyxTilemapDrawTest : public nyxtest::TilemapFixture {
protected:
    // Cell values cycle through 1 + (c + r) % 3, that is 1..3, so every cell is drawable and
    // visible.
    std::string wide(int columns, int rows) {
        std::string csv;
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < columns; c++) csv += std::to_string(1 + (c + r) % 3) + (c + 1 < columns ? "," : "\n");
        }
        return csv;
    }
    // Clears the camera's draw stack first, so the records hold only this draw.
    std::vector<double> drawn(const std::shared_ptr<NyxTilemap>& m, const std::shared_ptr<nyx::NyxCamera>& cam) {
        cam->clearDrawStack();
        m->draw();
        return records(*cam);
    }
};

// Screen x is map x 5 - scroll 2 + column × 16 = 3 + 16c, and y is -1 + 16r. Cells are listed in
// row order: (1, 0), (2, 0), then (0, 1).
TEST_F(NyxTilemapDrawTest, EachVisibleCellIsOneRecord) {
    auto m = map("0,1,2\n3,0,4");
    m->x = 5;
    camera->scroll->set(2, 1);
    const auto r = drawn(m, camera);
    const auto& f = m->framesData->frames;
    // Value 4 has no tile kind (the strip has 4 tiles: values 0-3) and 0 is invisible.
    const std::vector<double> expected = {
        3 + 16, -1, double(f[1]->tileID), 1.01, 0, 0, 1.01, 1,
        3 + 32, -1, double(f[2]->tileID), 1.01, 0, 0, 1.01, 1,
        3,      15, double(f[3]->tileID), 1.01, 0, 0, 1.01, 1,
    };
    EXPECT_EQ(r, expected);
    EXPECT_EQ(camera->_headOfDrawStack->graphics, m->cachedGraphics);
    EXPECT_FALSE(camera->_headOfDrawStack->colored);
    // A map with no cameras of its own takes the global camera list.
    EXPECT_EQ(m->cameras, nyx::NyxG::cameras->list);
}

// Each window spans ceil(100 / 16) + 1 = 8 cells. A scroll of 24 starts at column floor(24 / 16) =
// 1. A scroll of 1000 clamps to 20 - 8 = 12 columns and 10 - 8 = 2 rows, giving r[0] = 192 - 1000.
// A negative scroll clamps to 0.
TEST_F(NyxTilemapDrawTest, TheWindowFollowsTheScrollAndStaysInsideTheMap) {
    auto m = map(wide(20, 10));  // 320 x 160 against a 100 x 100 view: windows of 8 x 8 cells
    struct Case {
        const char* what;
        double sx, sy;
        int firstColumn, firstRow;
    } cases[] = {
        {"at the origin", 0, 0, 0, 0},
        {"scrolled by a cell and a half", 24, 20, 1, 1},
        {"past the right and bottom edges", 1000, 1000, 12, 2},
        {"before the origin", -50, -50, 0, 0},
    };
    for (const auto& c : cases) {
        camera->scroll->set(c.sx, c.sy);
        const auto r = drawn(m, camera);
        ASSERT_EQ(r.size(), 8u * 8 * 8) << c.what;
        // r[0] and r[1] are the first cell's screen x and y.
        EXPECT_DOUBLE_EQ(r[0], c.firstColumn * 16 - c.sx) << c.what;
        EXPECT_DOUBLE_EQ(r[1], c.firstRow * 16 - c.sy) << c.what;
        EXPECT_DOUBLE_EQ(m->_buffers[0]->x, c.firstColumn * 16.0) << c.what;
        EXPECT_DOUBLE_EQ(m->_buffers[0]->y, c.firstRow * 16.0) << c.what;
    }
    EXPECT_EQ(m->_buffers[0]->columns, 8);
    EXPECT_EQ(m->_buffers[0]->rows, 8);
    EXPECT_DOUBLE_EQ(m->_buffers[0]->width, 128);

    // A map narrower than the view draws all of its columns and no more.
    auto small = map(wide(3, 2));
    camera->scroll->set(0, 0);
    // Columns are capped at the map's 3, giving 8 numbers × 3 × 2 cells.
    EXPECT_EQ(drawn(small, camera).size(), 8u * 3 * 2);
    EXPECT_EQ(small->_buffers[0]->columns, 3);
}

// A scroll factor of 0.5 moves x by -10 × 0.5 = -5, and a factor of 0 leaves y at 0. Scale 2
// doubles the step between columns to 32 and doubles r[3], while r[6] stays at 1.01.
TEST_F(NyxTilemapDrawTest, ScrollFactorAndScaleShapeTheRecords) {
    auto m = map("1,2\n3,1");
    m->scrollFactor->set(0.5, 0);
    m->set_scaleX(2);
    camera->scroll->set(10, 10);
    const auto r = drawn(m, camera);
    ASSERT_EQ(r.size(), 32u);
    EXPECT_DOUBLE_EQ(r[0], -5);
    EXPECT_DOUBLE_EQ(r[1], 0);
    EXPECT_DOUBLE_EQ(r[8], -5 + 32);
    EXPECT_DOUBLE_EQ(r[3], 2 * 1.01);
    EXPECT_DOUBLE_EQ(r[6], 1.01);
}

// Buffers are kept per camera index, and an invisible camera's slot stays null.
TEST_F(NyxTilemapDrawTest, InvisibleCamerasAreSkippedAndLaterOnesDrawn) {
    auto second = std::make_shared<nyx::NyxCamera>(0, 0, 40, 40, 1);
    nyx::NyxG::cameras->list->push_back(second);
    camera->visible = false;
    auto m = map(wide(6, 6));
    second->clearDrawStack();
    camera->clearDrawStack();
    m->draw();
    EXPECT_TRUE(records(*camera).empty());
    // 40 pixels: ceil(40 / 16) + 1 = 4 cells each way.
    EXPECT_EQ(records(*second).size(), 8u * 4 * 4);
    ASSERT_EQ(m->_buffers.size(), 2u);
    EXPECT_EQ(m->_buffers[0], nullptr);

    // forceComplexRender and the dirty flag are passed on to every existing buffer; updateBuffers
    // then empties the list.
    m->set_forceComplexRender(true);
    EXPECT_TRUE(m->_buffers[1]->forceComplexRender);
    m->setDirty(false);
    EXPECT_FALSE(m->_buffers[1]->dirty);
    m->updateBuffers();
    EXPECT_TRUE(m->_buffers.empty());
}

// Samples sit at cell centres, x and y = 8 + 16k. Value 0, value 4 (which has no kind) and points
// below the 48 × 32 map stay transparent.
TEST_F(NyxTilemapDrawTest, TilesAppearOnScreenInTheirCells) {
    auto m = map("1,2,0\n0,3,4");
    camera->clearDrawStack();
    camera->canvas->get_graphics().clear();
    m->draw();
    camera->render();
    auto target = std::make_shared<kit::BitmapData>(100, 100, true, 0);
    kit::renderToBitmap(*camera->canvas, *target);
    struct Sample {
        int x, y;
        uint32_t argb;
    } samples[] = {
        {8, 8, COLORS[1]},  {24, 8, COLORS[2]}, {40, 8, 0}, {8, 24, 0},
        {24, 24, COLORS[3]}, {40, 24, 0},       {8, 40, 0},
    };
    for (const auto& s : samples) EXPECT_EQ(target->getPixel32(s.x, s.y), s.argb) << s.x << "," << s.y;
}

}  // namespace
