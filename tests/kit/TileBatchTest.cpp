// Tile commands in a row that share picture, blend mode, smoothing and clip reach SDL as one
// geometry call whatever their tints, painting exactly as one call each; and records handed
// over to Graphics without a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"
#include "kit/Graphics.h"
#include "kit/Render.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"
#include "kit/Transform.h"
#include "kit/backend/SdlRenderer.h"

using namespace kit;

namespace {

constexpr uint32_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF;
constexpr int PLAIN = Tilesheet::TILE_ALPHA;
constexpr int TINTED = Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;

// A 4 x 4 white tile (0) and a 4 x 4 half-transparent white one (1).
std::shared_ptr<Tilesheet> whiteSheet() {
    auto pic = std::make_shared<BitmapData>(8, 4, true, WHITE);
    pic->fillRect(Rectangle(4, 0, 4, 4), 0x80FFFFFF);
    auto sheet = std::make_shared<Tilesheet>(pic);
    sheet->addTileRect(Rectangle(0, 0, 4, 4));
    sheet->addTileRect(Rectangle(4, 0, 4, 4));
    return sheet;
}

struct Batch {
    int flags;
    std::vector<double> records;
};

// The engine's way with a scene of mixed tints: a new batch at every change of tint mode.
// Later batches overlap earlier ones, so the order shows.
std::vector<Batch> mixedScene() {
    return {
        {PLAIN, {0, 0, 0, 1, 4, 0, 0, 1}},                       // white at x 0 and 4
        {TINTED, {2, 0, 0, 1, 0, 0, 1, 8, 0, 0, 0, 1, 0, 1}},    // red over the seam, green at x 8
        {PLAIN, {10, 0, 0, 1}},                                  // white over the green's right half
        {TINTED, {14, 0, 1, 0, 0, 1, 1}},                        // half-transparent blue
        {PLAIN, {16, 0, 0, 0.5}},                                // white at half alpha over it
    };
}

void drawBatches(Graphics& g, Tilesheet& sheet, const std::vector<Batch>& batches) {
    for (const Batch& b : batches) sheet.drawTiles(g, b.records, false, b.flags);
}

int channelOf(uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

}  // namespace

TEST(TileBatch, MixedTintsDrawInOneCallWithThePixelsOfOneCallEach) {
    auto sheet = whiteSheet();
    const auto scene = mixedScene();

    auto t = RenderTarget::software(24, 4);
    ASSERT_NE(t, nullptr);
    auto stage = std::make_shared<Stage>(24, 4, 0);
    auto s = std::make_shared<Sprite>();
    stage->addChild(s);
    drawBatches(s->get_graphics(), *sheet, scene);
    Renderer& renderer = t->renderer();
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);
    EXPECT_EQ(t->pixel(1, 1), WHITE);
    EXPECT_EQ(t->pixel(2, 1), 0xFFFF0000u);  // the tinted batch paints over the first
    EXPECT_EQ(t->pixel(5, 1), 0xFFFF0000u);
    EXPECT_EQ(t->pixel(6, 1), WHITE);
    EXPECT_EQ(t->pixel(9, 1), 0xFF00FF00u);
    EXPECT_EQ(t->pixel(10, 1), WHITE);  // and the plain one after it over the tinted one
    const uint32_t blue = t->pixel(14, 1);  // half blue over black
    EXPECT_EQ(channelOf(blue, 16), 0);
    EXPECT_NEAR(channelOf(blue, 0), 0x80, 1);
    const uint32_t both = t->pixel(16, 1);  // half white over that
    EXPECT_NEAR(channelOf(both, 16), 0x80, 1);
    EXPECT_NEAR(channelOf(both, 0), 0xC0, 1);
    EXPECT_EQ(t->pixel(21, 1), BLACK);

    // The same pixels as the batches drawn one after the other, each in a frame of its own.
    auto merged = std::make_shared<BitmapData>(24, 4, true, BLACK);
    renderToBitmap(*s, *merged);
    auto oneByOne = std::make_shared<BitmapData>(24, 4, true, BLACK);
    for (const Batch& b : scene) {
        Sprite alone;
        sheet->drawTiles(alone.get_graphics(), b.records, false, b.flags);
        renderToBitmap(alone, *oneByOne);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_EQ(merged->getPixel32(x, y), oneByOne->getPixel32(x, y)) << x << "," << y;
}

TEST(TileBatch, ObjectsWithTheirOwnTintsAndPlacesShareTheCall) {
    // Three sprites on one picture, each with its colour multipliers and position.
    auto sheet = whiteSheet();
    auto t = RenderTarget::software(16, 4);
    ASSERT_NE(t, nullptr);
    auto stage = std::make_shared<Stage>(16, 4, 0);
    const double tints[3][3] = {{1, 0, 0}, {1, 1, 1}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Sprite>();
        s->set_x(i * 4);
        ColorTransform ct(tints[i][0], tints[i][1], tints[i][2]);
        s->get_transform().set_colorTransform(ct);
        sheet->drawTiles(s->get_graphics(), std::vector<double>{0, 0, 0});
        stage->addChild(s);
    }
    Renderer& renderer = t->renderer();
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);
    EXPECT_EQ(t->pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(t->pixel(5, 1), WHITE);
    EXPECT_EQ(t->pixel(9, 1), 0xFF0000FFu);
    EXPECT_EQ(t->pixel(13, 1), BLACK);
}

TEST(TileBatch, WhatSeparatesCalls) {
    // Two plain batches of one tile each, the second changed as the case says.
    enum class Change { NONE, PICTURE, BLEND, SMOOTHING, CLIP, COLOUR_OFFSET };
    struct Case {
        Change change;
        int calls;
    };
    const Case cases[] = {{Change::NONE, 1},      {Change::PICTURE, 2}, {Change::BLEND, 2},
                          {Change::SMOOTHING, 2}, {Change::CLIP, 2},    {Change::COLOUR_OFFSET, 2}};
    auto sheet = whiteSheet();
    auto other = whiteSheet();
    for (const Case& c : cases) {
        auto t = RenderTarget::software(16, 8);
        ASSERT_NE(t, nullptr);
        auto stage = std::make_shared<Stage>(16, 8, 0);
        auto first = std::make_shared<Sprite>();
        auto second = std::make_shared<Sprite>();
        stage->addChild(first);
        stage->addChild(second);
        sheet->drawTiles(first->get_graphics(), std::vector<double>{0, 0, 0});
        Tilesheet& used = c.change == Change::PICTURE ? *other : *sheet;
        const int flags = c.change == Change::BLEND ? Tilesheet::TILE_BLEND_ADD : 0;
        used.drawTiles(second->get_graphics(), std::vector<double>{4, 0, 0}, c.change == Change::SMOOTHING, flags);
        if (c.change == Change::CLIP) second->set_scrollRect(Rectangle(0, 0, 16, 4));
        if (c.change == Change::COLOUR_OFFSET) {
            ColorTransform ct;
            ct.redOffset = -255;
            second->get_transform().set_colorTransform(ct);
        }
        Renderer& renderer = t->renderer();
        renderer.renderStage(*stage);
        EXPECT_EQ(renderer.lastGeometryCalls(), c.calls) << static_cast<int>(c.change);
        EXPECT_EQ(t->pixel(1, 1), WHITE) << static_cast<int>(c.change);
        EXPECT_EQ(t->pixel(5, 1), c.change == Change::COLOUR_OFFSET ? 0xFF00FFFFu : WHITE)
            << static_cast<int>(c.change);
    }
}

TEST(TileBatch, TurnedTilesAmongJoinedBatchesKeepTheirPlace) {
    // Plain, turned (a quarter turn, tinted red), plain: on the software renderer the kit
    // paints the three joined batches itself, in one pass and in order.
    auto sheet = whiteSheet();
    auto t = RenderTarget::software(12, 4);
    ASSERT_NE(t, nullptr);
    auto stage = std::make_shared<Stage>(12, 4, 0);
    auto s = std::make_shared<Sprite>();
    stage->addChild(s);
    auto& g = s->get_graphics();
    const int turned = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB;
    sheet->drawTiles(g, std::vector<double>{0, 0, 0});
    sheet->drawTiles(g, std::vector<double>{6, 0, 0, 0, 1, -1, 0, 1, 0, 0}, false, turned);  // covers x 2 ... 5
    sheet->drawTiles(g, std::vector<double>{4, 0, 0});
    Renderer& renderer = t->renderer();
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);
    EXPECT_EQ(t->pixel(1, 1), WHITE);
    EXPECT_EQ(t->pixel(3, 1), 0xFFFF0000u);  // the turned tile over the first
    EXPECT_EQ(t->pixel(4, 1), WHITE);        // the last over the turned one
    EXPECT_EQ(t->pixel(9, 1), BLACK);
}

TEST(TileBatch, RecordsHandedOverAreNotCopied) {
    auto sheet = whiteSheet();
    Graphics g;
    std::vector<double> records = {0, 0, 0, 4, 0, 1, 9};  // two records and a partial one
    const double* storage = records.data();
    sheet->drawTiles(g, std::move(records));
    ASSERT_EQ(g.commands().size(), 1u);
    EXPECT_EQ(g.commands()[0].data.data(), storage);
    EXPECT_EQ(g.commands()[0].data, (std::vector<double>{0, 0, 0, 4, 0, 1}));
    EXPECT_TRUE(records.empty());

    // Next frame: the storage of the cleared command comes back empty, for the next records.
    g.clear();
    std::vector<double> next = {1, 1, 0, 5, 5, 0};
    const double* nextStorage = next.data();
    sheet->drawTiles(g, std::move(next), false, 0, 3);  // only the first record
    EXPECT_EQ(g.commands()[0].data.data(), nextStorage);
    EXPECT_EQ(g.commands()[0].data, (std::vector<double>{1, 1, 0}));
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(next.data(), storage);
    EXPECT_GE(next.capacity(), 7u);

    // A sheet without a picture draws nothing and leaves the records alone.
    Tilesheet empty(nullptr);
    std::vector<double> kept = {0, 0, 0};
    empty.drawTiles(g, std::move(kept));
    EXPECT_EQ(g.commands().size(), 1u);
    EXPECT_EQ(kept.size(), 3u);
}

TEST(TileBatch, SteadyFramesHandEachBatchBackStorageOfItsSize) {
    // A large and a small batch handed over every frame, behind a copied one (as a camera's
    // fill): after the first frames no new storage is made, and each batch gets back storage
    // large enough for it.
    auto sheet = whiteSheet();
    Graphics g;
    std::vector<double> big, small;
    std::vector<const double*> seen;
    const double fill[] = {0, 0, 0};
    for (int frame = 0; frame < 6; ++frame) {
        g.clear();
        sheet->drawTiles(g, fill);
        EXPECT_GE(big.capacity(), frame < 2 ? 0u : 300u) << frame;
        EXPECT_TRUE(big.empty());
        big.resize(300, 0.0);
        small.resize(3, 0.0);
        if (frame >= 2) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), big.data()), seen.end()) << frame;
            EXPECT_NE(std::find(seen.begin(), seen.end(), small.data()), seen.end()) << frame;
        } else {
            seen.push_back(big.data());
            seen.push_back(small.data());
        }
        sheet->drawTiles(g, std::move(big));
        sheet->drawTiles(g, std::move(small));
    }
}
