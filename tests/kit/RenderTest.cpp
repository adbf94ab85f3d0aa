#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"
#include "kit/Memory.h"
#include "kit/Render.h"
#include "kit/backend/SdlRenderer.h"
#include "kit/Shape.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"
#include "PixelGrid.h"

using namespace kit;

namespace {

constexpr uint32_t BLACK = 0xFF000000, RED = 0xFFFF0000, WHITE = 0xFFFFFFFF;

std::shared_ptr<Bitmap> solid(int w, int h, uint32_t color) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, true, color));
}

std::shared_ptr<BitmapData> render(const DisplayObject& obj, int w, int h, uint32_t background = BLACK) {
    auto target = std::make_shared<BitmapData>(w, h, true, background);
    renderToBitmap(obj, *target);
    return target;
}

// A software target showing a black stage with one empty sprite on it.
struct SpriteScreen {
    std::unique_ptr<RenderTarget> target;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    SpriteScreen(int w, int h) : target(RenderTarget::software(w, h)), stage(std::make_shared<Stage>(w, h, 0)) {
        stage->addChild(sprite);
    }
};

// A 6 x 2 grey sheet whose middle 2 x 2 texels (0xFF204060) are its one tile, shown by s at
// (4, 2) with colour offsets (+16 red, -32 green).
std::unique_ptr<Tilesheet> middleTileWithOffset(Sprite& s, bool smooth) {
    auto pic = std::make_shared<BitmapData>(6, 2, true, 0xFF101010);
    pic->fillRect(Rectangle(2, 0, 2, 2), 0xFF204060);
    auto sheet = std::make_unique<Tilesheet>(pic);
    sheet->addTileRect(Rectangle(2, 0, 2, 2));
    s.set_x(4);
    s.set_y(2);
    sheet->drawTiles(s.get_graphics(), std::vector<double>{0, 0, 0}, smooth);
    s.get_transform().set_colorTransform(ColorTransform(1, 1, 1, 1, 16, -32, 0, 0));
    return sheet;
}

}  // namespace

TEST(Render, NestedTransformsCombine) {
    Sprite root;
    auto outer = std::make_shared<Sprite>();
    outer->set_x(10);
    outer->set_y(5);
    outer->set_scaleX(2);
    outer->set_scaleY(2);
    auto dot = solid(1, 1, RED);
    dot->set_x(1);
    dot->set_y(1);
    outer->addChild(dot);
    root.addChild(outer);
    auto out = render(root, 16, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 12 && x < 14 && y >= 7 && y < 9;
            EXPECT_EQ(out->getPixel32(x, y), inside ? RED : BLACK) << x << "," << y;
        }
}

TEST(Render, RotationOfAContainerTurnsItsChildren) {
    Sprite root;
    auto turn = std::make_shared<Sprite>();
    turn->set_x(4);
    turn->set_rotation(90);  // clockwise: the child's x axis points down
    auto bar = solid(3, 1, RED);
    turn->addChild(bar);
    root.addChild(turn);
    auto out = render(root, 6, 4);
    EXPECT_EQ(out->getPixel32(3, 0), RED);
    EXPECT_EQ(out->getPixel32(3, 2), RED);
    EXPECT_EQ(out->getPixel32(4, 0), BLACK);
    EXPECT_EQ(out->getPixel32(3, 3), BLACK);
}

TEST(Render, ScrollRectClipsAndShiftsContent) {
    // A 6 x 6 picture whose pixel (x, y) has blue x * 40 + y; only its part (2, 2, 3, 2) shows,
    // placed at the holder's position (1, 1).
    auto pic = std::make_shared<BitmapData>(6, 6, true, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) pic->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x * 40 + y));
    Sprite root;
    auto holder = std::make_shared<Sprite>();
    holder->set_x(1);
    holder->set_y(1);
    holder->set_scrollRect(Rectangle(2, 2, 3, 2));
    holder->addChild(std::make_shared<Bitmap>(pic));
    root.addChild(holder);
    auto out = render(root, 6, 6, WHITE);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            const uint32_t expected = inside ? pic->getPixel32(x + 1, y + 1) : WHITE;
            EXPECT_EQ(out->getPixel32(x, y), expected) << x << "," << y;
        }
    // The holder measures its scroll rectangle.
    EXPECT_DOUBLE_EQ(holder->get_width(), 3);
    EXPECT_DOUBLE_EQ(holder->get_height(), 2);
}

TEST(Render, NestedScrollRectsIntersect) {
    Sprite root;
    auto a = std::make_shared<Sprite>();
    a->set_scrollRect(Rectangle(0, 0, 4, 4));
    auto b = std::make_shared<Sprite>();
    b->set_x(2);
    b->set_scrollRect(Rectangle(0, 0, 4, 4));
    b->addChild(solid(8, 8, RED));
    a->addChild(b);
    root.addChild(a);
    auto out = render(root, 8, 8);
    EXPECT_EQ(out->getPixel32(2, 1), RED);
    EXPECT_EQ(out->getPixel32(3, 3), RED);
    EXPECT_EQ(out->getPixel32(1, 1), BLACK);  // left of b
    EXPECT_EQ(out->getPixel32(4, 1), BLACK);  // right of a
    EXPECT_EQ(out->getPixel32(3, 4), BLACK);
}

TEST(Render, ColourMultipliersCombineDownTheTree) {
    struct Case {
        double parentRed, childGreen;
        uint32_t expected;
    } cases[] = {
        {1, 1, WHITE},
        {0, 1, 0xFF00FFFF},
        {1, 0, 0xFFFF00FF},
        {0, 0, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        Sprite root;
        auto parent = std::make_shared<Sprite>();
        ColorTransform pct = parent->get_transform().get_colorTransform();
        pct.redMultiplier = c.parentRed;
        parent->get_transform().set_colorTransform(pct);
        auto child = solid(1, 1, WHITE);
        ColorTransform cct;
        cct.greenMultiplier = c.childGreen;
        child->get_transform().set_colorTransform(cct);
        parent->addChild(child);
        root.addChild(parent);
        EXPECT_EQ(render(root, 1, 1)->getPixel32(0, 0), c.expected) << c.parentRed << " " << c.childGreen;
    }
}

TEST(Render, ColourOffsetsApply) {
    Sprite root;
    auto child = solid(1, 1, 0xFF102030);
    child->get_transform().set_colorTransform(ColorTransform(1, 1, 1, 1, 16, -16, 0, 0));
    root.addChild(child);
    EXPECT_EQ(render(root, 1, 1)->getPixel32(0, 0), 0xFF201030u);
}

TEST(Render, AlphaMultipliesAndZeroHidesTheSubtree) {
    Sprite root;
    auto parent = std::make_shared<Sprite>();
    parent->set_alpha(0.5);
    auto child = solid(1, 1, WHITE);
    child->set_alpha(0.5);
    parent->addChild(child);
    root.addChild(parent);
    const uint32_t quarter = render(root, 1, 1)->getPixel32(0, 0);
    EXPECT_EQ(quarter >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(quarter & 0xFF), 64, 2);
    parent->set_alpha(0);
    EXPECT_EQ(render(root, 1, 1)->getPixel32(0, 0), BLACK);
    EXPECT_TRUE(collectDrawCommands(root).empty());
}

TEST(Render, InvisibleObjectsAreNotDrawn) {
    Sprite root;
    auto hidden = std::make_shared<Sprite>();
    hidden->addChild(solid(2, 2, RED));
    hidden->set_visible(false);
    root.addChild(hidden);
    auto shown = solid(1, 1, WHITE);
    root.addChild(shown);
    auto out = render(root, 2, 2);
    EXPECT_EQ(out->getPixel32(0, 0), WHITE);
    EXPECT_EQ(out->getPixel32(1, 1), BLACK);
}

TEST(Render, ChildrenPaintOverTheirParentsGraphics) {
    Sprite root;
    root.get_graphics().beginFill(0x0000FF);
    root.get_graphics().drawRect(0, 0, 2, 1);
    auto child = solid(1, 1, RED);
    child->set_x(1);
    root.addChild(child);
    auto out = render(root, 2, 1);
    EXPECT_EQ(out->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(1, 0), RED);
}

TEST(Render, DrawCommandsDescribeTheFrame) {
    // A camera-like tree: a background fill, one tile batch, an effect fill over it.
    Sprite root;
    auto holder = std::make_shared<Sprite>();
    holder->set_x(100);
    holder->set_scaleX(2);
    holder->set_scaleY(2);
    auto canvas = std::make_shared<Sprite>();
    canvas->set_scrollRect(Rectangle(0, 0, 50, 40));
    canvas->set_alpha(0.5);
    holder->addChild(canvas);
    root.addChild(holder);
    auto& g = canvas->get_graphics();
    g.beginFill(0x000000);
    g.drawRect(0, 0, 50, 40);
    g.endFill();
    Tilesheet sheet(std::make_shared<BitmapData>(4, 4, true, WHITE));
    sheet.addTileRect(Rectangle(0, 0, 4, 4));
    sheet.drawTiles(g, std::vector<double>{2, 2, 0, 1, 0, 0, 1, 1}, true, 24 | Tilesheet::TILE_BLEND_ADD);
    g.beginFill(0xFFFFFF, 0.25);
    g.drawRect(0, 0, 50, 40);
    g.endFill();

    const DrawList list = collectDrawCommands(root);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, DrawKind::SHAPE);
    EXPECT_EQ(list[1].kind, DrawKind::TILES);
    EXPECT_EQ(list[2].kind, DrawKind::SHAPE);
    EXPECT_EQ(list[1].matrix, Matrix(2, 0, 0, 2, 100, 0));
    EXPECT_EQ(list[1].blendMode, BlendMode::ADD);
    EXPECT_TRUE(list[1].smoothing);
    EXPECT_EQ(list[1].bitmap, sheet.get_bitmapData());
    EXPECT_DOUBLE_EQ(list[1].colorTransform.alphaMultiplier, 0.5);
    for (const DrawCommand& c : list) {
        ASSERT_TRUE(c.clip.has_value());
        EXPECT_EQ(*c.clip, Rectangle(100, 0, 100, 80));
        EXPECT_EQ(c.source, canvas.get());
    }
    EXPECT_NE(list[0].segment, list[2].segment);
}

TEST(Render, RendererDrawsTheStageAndCachesTextures) {
    auto t = RenderTarget::software(4, 4);
    ASSERT_NE(t, nullptr);
    auto stage = std::make_shared<Stage>(4, 4, 0x000080);
    auto pic = std::make_shared<BitmapData>(2, 2, true, RED);
    auto bmp = std::make_shared<Bitmap>(pic);
    bmp->set_x(1);
    stage->addChild(bmp);
    Renderer& renderer = t->renderer();
    EXPECT_TRUE(renderer.isSoftware());
    renderer.renderStage(*stage);
    EXPECT_EQ(t->pixel(0, 0), 0xFF000080u);  // the stage colour
    EXPECT_EQ(t->pixel(1, 0), RED);
    EXPECT_EQ(renderer.cachedTextures(), 1u);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);

    // Changed pixels reach the screen at the next frame.
    pic->setPixel32(0, 0, WHITE);
    renderer.renderStage(*stage);
    EXPECT_EQ(t->pixel(1, 0), WHITE);
    EXPECT_EQ(renderer.cachedTextures(), 1u);

    // A bitmap no one holds any more loses its texture.
    stage->removeChild(bmp);
    bmp.reset();
    pic.reset();
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.cachedTextures(), 0u);
    EXPECT_EQ(t->pixel(1, 0), 0xFF000080u);
}

TEST(Render, OneGeometryCallPerTileBatch) {
    auto t = RenderTarget::software(64, 64);
    ASSERT_NE(t, nullptr);
    auto stage = std::make_shared<Stage>(64, 64, 0);
    auto s = std::make_shared<Sprite>();
    stage->addChild(s);
    Tilesheet sheet(std::make_shared<BitmapData>(4, 4, true, WHITE));
    sheet.addTileRect(Rectangle(0, 0, 4, 4));
    std::vector<double> data;
    for (int i = 0; i < 100; ++i) data.insert(data.end(), {double(i % 16) * 4, double(i / 16) * 4, 0});
    sheet.drawTiles(s->get_graphics(), data);
    sheet.drawTiles(s->get_graphics(), data, false, Tilesheet::TILE_BLEND_ADD);
    Renderer& renderer = t->renderer();
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 2);
    EXPECT_EQ(t->pixel(60, 20), WHITE);
}

// Unsmoothed, the kit draws the batch itself; smoothed, SDL draws it, with the runs of opaque
// tiles copied in calls of their own. Either way every tile keeps its place.
TEST(Render, OpaqueTileRunsKeepTheirPlaceAmongBlendedTiles) {
    struct Case {
        bool smoothing;
        int calls;
    } cases[] = {{false, 1}, {true, 4}};  // smoothed: copied run, blended pair, copied run, faded tile
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothing ? "smoothed" : "unsmoothed");
        SpriteScreen screen(80, 16);
        ASSERT_NE(screen.target, nullptr);
        auto& [t, stage, s] = screen;
        // Texels 8 ... 11 are half transparent; smoothing the first tile reaches no further
        // than texel 4.
        auto pic = std::make_shared<BitmapData>(12, 4, true, RED);
        pic->fillRect(Rectangle(8, 0, 4, 4), 0x80FFFFFF);
        Tilesheet sheet(pic);
        sheet.addTileRect(Rectangle(0, 0, 4, 4));  // opaque
        sheet.addTileRect(Rectangle(8, 0, 4, 4));  // half transparent
        std::vector<double> data;
        for (int i = 0; i < 20; ++i) data.insert(data.end(), {i * 4.0, 0, 0, 1});  // a run of opaque tiles
        data.insert(data.end(), {4, 0, 1, 1});                                    // over the second one
        data.insert(data.end(), {0, 0, 0, 1});                                    // over the first one
        for (int i = 1; i < 20; ++i) data.insert(data.end(), {i * 4.0, 8, 0, 1});
        data.insert(data.end(), {0, 8, 0, 0.5});  // opaque texels drawn half transparent
        sheet.drawTiles(s->get_graphics(), data, c.smoothing, Tilesheet::TILE_ALPHA);
        Renderer& renderer = t->renderer();
        renderer.renderStage(*stage);
        EXPECT_EQ(renderer.lastGeometryCalls(), c.calls);
        EXPECT_EQ(t->pixel(1, 1), RED);         // the later opaque tile covers the earlier ones
        const uint32_t mixed = t->pixel(5, 1);  // half white over red (8-bit blending)
        EXPECT_NEAR(static_cast<int>(mixed >> 16 & 0xFF), 0xFF, 3);
        EXPECT_NEAR(static_cast<int>(mixed >> 8 & 0xFF), 0x80, 1);
        EXPECT_EQ(mixed & 0xFF, mixed >> 8 & 0xFF);
        EXPECT_EQ(t->pixel(40, 9), RED);
        const uint32_t faded = t->pixel(1, 9);  // half red over black
        EXPECT_EQ(faded >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>(faded >> 16 & 0xFF), 0x80, 1);
        EXPECT_EQ(faded & 0xFFFF, 0u);
        EXPECT_EQ(t->pixel(1, 13), 0xFF000000u);

        // The same into a transparent bitmap: opaque tiles land exactly, the rest stays clear.
        auto target = std::make_shared<BitmapData>(80, 16, true, 0);
        renderToBitmap(*s, *target);
        EXPECT_EQ(target->getPixel32(1, 1), RED);
        EXPECT_EQ(target->getPixel32(40, 9), RED);
        EXPECT_EQ(target->getPixel32(40, 13), 0u);
    }
}

TEST(Render, SmoothedTilesBesideTransparentTexelsAreBlended) {
    SpriteScreen screen(80, 16);
    ASSERT_NE(screen.target, nullptr);
    auto& [t, stage, s] = screen;
    auto pic = std::make_shared<BitmapData>(4, 1, true, RED);
    pic->setPixel32(2, 0, 0);
    pic->setPixel32(3, 0, 0x80FFFFFF);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 1));  // opaque, but next to a transparent texel
    sheet.addTileRect(Rectangle(3, 0, 1, 1));
    std::vector<double> data;
    for (int i = 0; i < 16; ++i) data.insert(data.end(), {i * 4.0, 0, 0});
    data.insert(data.end(), {0, 4, 1});
    Renderer& renderer = t->renderer();
    sheet.drawTiles(s->get_graphics(), data);
    // A tint (blue, which red lacks): the kit still draws the batch itself, in one pass.
    s->get_transform().set_colorTransform(ColorTransform(1, 1, 0.5, 1, 0, 0, 0, 0));
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);
    EXPECT_EQ(t->pixel(1, 0), RED);
    s->get_graphics().clear();
    sheet.drawTiles(s->get_graphics(), data, true);
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);  // filtering may reach the transparent texel
}

TEST(Render, OpaqueBitmapsFadeWithTheirAlpha) {
    auto t = RenderTarget::software(4, 4);
    ASSERT_NE(t, nullptr);
    auto stage = std::make_shared<Stage>(4, 4, 0);
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(2, 2, false, RED));
    stage->addChild(bmp);
    Renderer& renderer = t->renderer();
    renderer.renderStage(*stage);
    EXPECT_EQ(t->pixel(1, 1), RED);
    bmp->set_alpha(0.5);
    renderer.renderStage(*stage);
    const uint32_t faded = t->pixel(1, 1);
    EXPECT_NEAR(static_cast<int>(faded >> 16 & 0xFF), 0x80, 1);
    EXPECT_EQ(t->pixel(3, 3), 0xFF000000u);
}

TEST(Render, RenderToBitmapUsesTheGivenMatrixNotTheSourcesOwn) {
    auto bmp = solid(1, 1, RED);
    bmp->set_x(50);  // ignored when drawn into a bitmap
    bmp->set_alpha(0);
    const Matrix m(1, 0, 0, 1, 2, 1);
    auto target = std::make_shared<BitmapData>(4, 4, true, BLACK);
    renderToBitmap(*bmp, *target, &m);
    EXPECT_EQ(target->getPixel32(2, 1), RED);
    EXPECT_EQ(target->getPixel32(0, 0), BLACK);
}

TEST(Render, RenderToBitmapKeepsUntouchedPixelsExact) {
    auto target = std::make_shared<BitmapData>(3, 1, true, 0);
    target->setPixel32(0, 0, 0x80FF7F01);  // would not survive a premultiplied round trip
    target->setPixel32(2, 0, 0x12345678);
    auto dot = solid(1, 1, RED);
    const Matrix m(1, 0, 0, 1, 1, 0);
    renderToBitmap(*dot, *target, &m);
    EXPECT_EQ(target->getPixel32(0, 0), 0x80FF7F01u);
    EXPECT_EQ(target->getPixel32(1, 0), RED);
    EXPECT_EQ(target->getPixel32(2, 0), 0x12345678u);
}

TEST(Render, RenderToBitmapClipsAndBlends) {
    auto big = solid(4, 1, 0xFF404040);
    auto target = std::make_shared<BitmapData>(4, 1, true, 0xFF202020);
    const Rectangle clip(1, 0, 2, 1);
    renderToBitmap(*big, *target, nullptr, nullptr, BlendMode::ADD, &clip);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF202020u);
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF606060u);
    EXPECT_EQ(target->getPixel32(2, 0), 0xFF606060u);
    EXPECT_EQ(target->getPixel32(3, 0), 0xFF202020u);
}

TEST(Render, BitmapDrawOfADisplayObject) {
    // BitmapData.draw with a display object source goes through the same renderer.
    auto s = std::make_shared<Shape>();
    s->get_graphics().beginFill(0x00FF00);
    s->get_graphics().drawRect(0, 0, 2, 2);
    BitmapData target(3, 3, false, 0xFF000000);
    const Matrix m(1, 0, 0, 1, 1, 1);
    target.draw(std::static_pointer_cast<DisplayObject>(s), &m);
    EXPECT_EQ(target.getPixel32(0, 0), BLACK);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFF00FF00u);
}

// Colour offsets are applied to the part of the sheet that a tile draws, and follow changes of
// the sheet's pixels and of the transform from one frame to the next.
TEST(Render, ColourOffsetTilesFollowSheetAndTransform) {
    SpriteScreen screen(16, 8);
    ASSERT_NE(screen.target, nullptr);
    auto& [t, stage, s] = screen;
    auto sheet = middleTileWithOffset(*s, false);
    auto pic = sheet->get_bitmapData();
    pic->setPixel32(3, 1, 0xFFF0F0F0);
    Renderer& renderer = t->renderer();
    auto expectTile = [&](uint32_t topLeft, uint32_t bottomRight, const char* when) {
        renderer.renderStage(*stage);
        EXPECT_EQ(t->pixel(4, 2), topLeft) << when;
        EXPECT_EQ(t->pixel(5, 2), topLeft) << when;
        EXPECT_EQ(t->pixel(5, 3), bottomRight) << when;
        EXPECT_EQ(t->pixel(3, 2), BLACK) << when;  // nothing around the tile
        EXPECT_EQ(t->pixel(6, 2), BLACK) << when;
    };
    expectTile(0xFF302060, 0xFFFFD0F0, "first frame");
    expectTile(0xFF302060, 0xFFFFD0F0, "same frame again");
    pic->setPixel32(3, 1, 0xFF000000);
    expectTile(0xFF302060, 0xFF100000, "sheet changed");
    s->get_transform().set_colorTransform(ColorTransform(0.5, 1, 1, 1, 0, 0, 8, 0));
    expectTile(0xFF104068, 0xFF000008, "transform changed");
}

// A tile drawn with a colour offset from a sheet that lives on (as in the asset cache) leaves a
// recoloured copy, and a texture only where SDL draws it (smoothed): the kit paints the rest
// straight from the copy. Dropping what the renderer derived leaves nothing; the next frame
// derives it again, with the same pixels.
TEST(Render, RecolouredCopiesHoldTexturesOnlyWhereSdlDrawsThemAndAllDrop) {
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "unsmoothed");
        SpriteScreen screen(16, 8);
        ASSERT_NE(screen.target, nullptr);
        auto& [t, stage, s] = screen;
        auto sheet = middleTileWithOffset(*s, smooth);  // the sheet lives on, as in the asset cache
        auto screenPixels = [&t] {
            std::vector<uint32_t> px;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 16; ++x) px.push_back(t->pixel(x, y));
            return px;
        };
        Renderer& renderer = t->renderer();
        renderer.renderStage(*stage);
        const std::vector<uint32_t> shown = screenPixels();
        EXPECT_EQ(t->pixel(4, 2), 0xFF302060u);
        Memory::DerivedGraphics d = renderer.derived();
        EXPECT_EQ(d.recoloured, 1u);
        EXPECT_GT(d.recolouredPixels, 0u);
        EXPECT_EQ(d.texturePixels, smooth ? d.recolouredPixels : 0u);

        renderer.dropDerived();
        d = renderer.derived();
        EXPECT_EQ(d.textures, 0u);
        EXPECT_EQ(d.texturePixels, 0u);
        EXPECT_EQ(d.recoloured, 0u);
        EXPECT_EQ(d.recolouredPixels, 0u);
        renderer.renderStage(*stage);
        EXPECT_EQ(screenPixels(), shown);
        EXPECT_EQ(renderer.derived().recoloured, 1u);
    }
}

// A tile turned a quarter, with an offset, on the software target: the recoloured part of the
// sheet is sampled where the sheet would have been.
TEST(Render, ColourOffsetOnTurnedTile) {
    SpriteScreen screen(8, 8);
    ASSERT_NE(screen.target, nullptr);
    auto& [t, stage, s] = screen;
    auto pic = std::make_shared<BitmapData>(4, 1, true, 0xFF000000);
    pic->setPixel32(1, 0, 0xFF100000);
    pic->setPixel32(2, 0, 0xFF200000);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(1, 0, 2, 1));
    // Turned a quarter clockwise about its top-left: the two texels go down one column.
    sheet.drawTiles(s->get_graphics(), std::vector<double>{3, 2, 0, std::acos(0.0)}, false,
                    Tilesheet::TILE_ROTATION);
    s->get_transform().set_colorTransform(ColorTransform(1, 1, 1, 1, 0, 0x40, 0, 0));
    t->renderer().renderStage(*stage);
    EXPECT_EQ(t->pixel(2, 2), 0xFF104000u);
    EXPECT_EQ(t->pixel(2, 3), 0xFF204000u);
    EXPECT_EQ(t->pixel(2, 4), BLACK);
    EXPECT_EQ(t->pixel(2, 1), BLACK);
}

// A lone opaque one-colour tile stretched over the whole target (a camera's background) is
// cleared, not copied: no geometry call, the same pixels, and what follows is drawn over it.
// Anything less (part of the target, a tint, translucency, a clip, a turn) is drawn as before.
TEST(Render, FullTargetOneColourFillIsAClear) {
    constexpr uint32_t FILL = 0xFF336699;
    struct Case {
        const char* name;
        double x, y, w, h;
        uint32_t texel;
        double redMultiplier;
        std::optional<Rectangle> scroll;
        double rotation;
        bool cleared;
    };
    const Case cases[] = {
        {"exactly the target", 0, 0, 8, 6, FILL, 1, std::nullopt, 0, true},
        {"beyond the target", -3, -2, 20, 20, FILL, 1, std::nullopt, 0, true},
        {"clip covering the target", 0, 0, 8, 6, FILL, 1, Rectangle(0, 0, 8, 6), 0, true},
        {"one row short", 0, 0, 8, 5, FILL, 1, std::nullopt, 0, false},
        {"tinted", 0, 0, 8, 6, FILL, 0.5, std::nullopt, 0, false},
        {"translucent texel", 0, 0, 8, 6, 0x80336699, 1, std::nullopt, 0, false},
        {"clipped to the left half", 0, 0, 8, 6, FILL, 1, Rectangle(0, 0, 4, 6), 0, false},
        {"turned, covering all", -20, -20, 40, 40, FILL, 1, std::nullopt, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteScreen screen(8, 6);
        ASSERT_NE(screen.target, nullptr);
        auto& [t, stage, s] = screen;
        Tilesheet sheet(std::make_shared<BitmapData>(1, 1, true, c.texel));
        sheet.addTileRect(Rectangle(0, 0, 1, 1));
        const double record[] = {c.x, c.y, 0, c.w, 0, 0, c.h};
        sheet.drawTiles(s->get_graphics(), record, false, Tilesheet::TILE_TRANS_2x2);
        s->set_rotation(c.rotation);
        s->set_scrollRect(c.scroll);
        if (c.redMultiplier != 1) s->get_transform().set_colorTransform(ColorTransform(c.redMultiplier, 1, 1, 1, 0, 0, 0, 0));
        auto dot = solid(1, 1, RED);
        dot->set_x(2);
        dot->set_y(2);
        stage->addChild(dot);
        Renderer& renderer = t->renderer();
        renderer.renderStage(*stage);
        EXPECT_EQ(renderer.lastGeometryCalls(), c.cleared ? 1 : 2);
        EXPECT_EQ(t->pixel(2, 2), RED);
        if (c.cleared) {
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if (x != 2 || y != 2) {
                        EXPECT_EQ(t->pixel(x, y), FILL) << x << "," << y;
                    }
                }
            }
        }
    }
    // What is not cleared keeps its exact pixels where it covers, and the stage colour elsewhere.
    SpriteScreen screen(8, 6);
    auto& [t, stage, s] = screen;
    Tilesheet sheet(std::make_shared<BitmapData>(1, 1, true, FILL));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    const double record[] = {0, 0, 0, 8, 0, 0, 5};
    sheet.drawTiles(s->get_graphics(), record, false, Tilesheet::TILE_TRANS_2x2);
    t->renderer().renderStage(*stage);
    EXPECT_EQ(t->pixel(7, 4), FILL);
    EXPECT_EQ(t->pixel(7, 5), BLACK);
}

// Upright untinted pictures are drawn by the kit itself on the software renderer: each pixel
// whose centre falls in the quad takes the texel under that centre, as a GPU samples; clear
// texels leave the pixel alone, translucent ones blend over it, rounded. A 2 x 1 picture
// [A, B] (B clear or half white in some cases) drawn at fractional places and scales into a
// 5 x 1 strip.
TEST(Render, UprightPicturesTakeTheTexelUnderEachPixelCentre) {
    constexpr uint32_t A = 0xFF10A020, B = 0xFF2030C0, G = 0xFF000000;  // G: the stage
    struct Case {
        const char* name;
        double x, scaleX;
        uint32_t b;
        std::optional<Rectangle> scroll;  // in the sprite's space, which sits at x
        uint32_t expected[5];
    };
    const Case cases[] = {
        {"whole pixels", 1, 1, B, std::nullopt, {G, A, B, G, G}},
        {"scaled 1.5 from a half pixel", 0.5, 1.5, B, std::nullopt, {A, A, B, G, G}},
        {"scaled 1.5 from 0.4", 0.4, 1.5, B, std::nullopt, {A, A, B, G, G}},
        {"mirrored", 3.5, -1.5, B, std::nullopt, {B, B, A, G, G}},
        {"clear texel", 1, 2, 0x00000000, std::nullopt, {G, A, A, G, G}},
        {"half white texel", 1, 1, 0x80FFFFFF, std::nullopt, {G, A, 0xFF808080, G, G}},
        {"scrolled by 0.4, clipped to a pixel", 0, 2.5, B, Rectangle(0.4, 0, 1, 1), {A, G, G, G, G}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteScreen screen(5, 1);
        ASSERT_NE(screen.target, nullptr);
        auto& [t, stage, s] = screen;
        auto pic = std::make_shared<BitmapData>(2, 1, true, A);
        pic->setPixel32(1, 0, c.b);
        auto bmp = std::make_shared<Bitmap>(pic);
        bmp->set_scaleX(c.scaleX);
        s->addChild(bmp);
        s->set_x(c.x);
        s->set_scrollRect(c.scroll);
        Renderer& renderer = t->renderer();
        renderer.renderStage(*stage);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(t->pixel(x, 0), c.expected[x]) << "pixel " << x;
    }
}

// A large copy is shared among threads by bands of rows; quads of one batch still paint in
// order across the bands' edges. Tiles of one picture over a 2048 x 2048 target (large enough
// to be shared): its 2 x 2 corner scaled to cover all, then its fifth colour as a square over
// the middle.
TEST(Render, LargeCopiesKeepPaintingOrderAcrossBands) {
    constexpr uint32_t A = 0xFF102030, B = 0xFF405060, C = 0xFF708090, D = 0xFFA0B0C0, E = 0xFFE01020;
    SpriteScreen screen(2048, 2048);
    ASSERT_NE(screen.target, nullptr);
    auto& [t, stage, s] = screen;
    auto pic = cornerPicture(3, 2, E, A, B, C, D);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    sheet.addTileRect(Rectangle(2, 0, 1, 1));
    const double records[] = {0, 0, 0, 1024, 0, 0, 1024, 624, 624, 1, 800, 0, 0, 800};
    sheet.drawTiles(s->get_graphics(), records, false, Tilesheet::TILE_TRANS_2x2);
    Renderer& renderer = t->renderer();
    renderer.renderStage(*stage);
    EXPECT_EQ(renderer.lastGeometryCalls(), 1);
    for (int y = 0; y < 2048; y += 23) {
        for (int x = 0; x < 2048; x += 23) {
            const bool inOver = x >= 624 && x < 1424 && y >= 624 && y < 1424;
            const uint32_t quarter = y < 1024 ? (x < 1024 ? A : B) : (x < 1024 ? C : D);
            ASSERT_EQ(t->pixel(x, y), inOver ? E : quarter) << x << "," << y;
        }
    }
}
