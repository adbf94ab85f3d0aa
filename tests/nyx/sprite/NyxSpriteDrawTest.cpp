// The sprite on screen: tint, opacity, blend, facing, geometry helpers, the visibility test,
// the tile records it appends per camera (checked as numbers and as rendered pixels),
// stamping and the pixel hit test.
#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFixture.h"
#include "kit/Tilesheet.h"
#include "nyx/system/NyxBGSprite.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TexturePackerData.h"

using nyx::NyxCamera;
using nyx::NyxG;
using nyx::NyxObject;
using nyx::NyxSprite;
using nyx::util::NyxPoint;

namespace nyxtest {
namespace {

// Fixture for draw tests: each helper builds a sprite, draws it through the fixture camera and
// reads back the tile records that the draw appended. The records are then compared as numbers or
// rendered as pixels.
class NyxSpriteDrawTest : public SpriteFixture {
protected:
    // A 16 x 16 sprite at (10, 20), as the tile-record examples place it.
    static std::shared_ptr<NyxSprite> at10x20(bool reverse = false) {
        // The arguments after the size are passed as zeros and `reverse`, which asks for a
        // mirrored copy of the picture. Facing left mirrors only when that copy exists.
        auto s = marked(16, 16, false, 0, 0, reverse);
        // With origin (8, 8) at its default of half the frame, the record's first two values are
        // 10 + 8 = 18 and 20 + 8 = 28.
        s->setPosition(10, 20);
        return s;
    }
    std::vector<double> drawn(NyxSprite& s) {
        // The stack is cleared first, so the returned records come only from this one draw call.
        camera->clearDrawStack();
        s.draw();
        return records(*camera);
    }
    static void expectRecord(const std::vector<double>& got, const std::vector<double>& want) {
        // Sizes are asserted first, with ASSERT rather than EXPECT, so the loop below never
        // indexes past either vector.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "value " << i;
    }
};

TEST_F(NyxSpriteDrawTest, TileRecords) {
    // One case per look. `setUp` changes the sprite after it is made, and `want` is the full
    // record.
    struct Case {
        const char* name;
        void (*setUp)(NyxSprite&);
        bool reverse;
        std::vector<double> want;  // the tile id is 0
    };
    // Records read x, y, tile id, four transform terms and alpha, with r, g, b inserted before the
    // alpha when tinted. For origin 0 facing left, the centre is 10 + 0 + (−1)(8 − 0) = 2; scaled
    // about the corner it is 10 + 2·8 = 26 and 20 + 2·8 = 36. Offset and scroll give 10 − 3 − 5·1
    // + 8 = 10 and 20 − 4 − 100·0 + 8 = 24.
    const Case cases[] = {
        {"plain", [](NyxSprite&) {}, false, {18, 28, 0, 1, 0, 0, 1, 1}},
        {"mirrored", [](NyxSprite& s) { s.set_facing(NyxObject::LEFT); }, true, {18, 28, 0, -1, 0, 0, 1, 1}},
        {"facing left without reverse", [](NyxSprite& s) { s.set_facing(NyxObject::LEFT); }, false,
         {18, 28, 0, 1, 0, 0, 1, 1}},
        {"origin 0 facing right", [](NyxSprite& s) { s.origin->set(0, 0); }, true, {18, 28, 0, 1, 0, 0, 1, 1}},
        {"origin 0 facing left",
         [](NyxSprite& s) {
             s.origin->set(0, 0);
             s.set_facing(NyxObject::LEFT);
         },
         true, {2, 28, 0, -1, 0, 0, 1, 1}},
        {"angle 90", [](NyxSprite& s) { s.set_angle(90); }, false, {18, 28, 0, 0, 1, -1, 0, 1}},
        {"scale 2", [](NyxSprite& s) { s.scale->set(2, 2); }, false, {18, 28, 0, 2, 0, 0, 2, 1}},
        {"scale 2 about the corner",
         [](NyxSprite& s) {
             s.scale->set(2, 2);
             s.origin->set(0, 0);
         },
         false, {26, 36, 0, 2, 0, 0, 2, 1}},
        {"tinted red", [](NyxSprite& s) { s.set_color(0xFF0000); }, false, {18, 28, 0, 1, 0, 0, 1, 1, 0, 0, 1}},
        {"tint removed",
         [](NyxSprite& s) {
             s.set_color(0xFF0000);
             s.set_color(0xFFFFFF);
         },
         false, {18, 28, 0, 1, 0, 0, 1, 1}},
        {"half alpha", [](NyxSprite& s) { s.set_alpha(0.5); }, false, {18, 28, 0, 1, 0, 0, 1, 0.5}},
        {"offset and scroll",
         [](NyxSprite& s) {
             s.offset->set(3, 4);
             NyxG::camera->scroll->set(5, 100);
             s.scrollFactor->set(1, 0);
         },
         false, {10, 24, 0, 1, 0, 0, 1, 1}},
        {"baked rotations draw upright",
         [](NyxSprite& s) {
             // The angle 30 is covered by a baked frame, so the record's transform stays the
             // identity.
             s.bakedRotationAngle = 22.5;
             s.set_angle(30);
         },
         false, {18, 28, 0, 1, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a zero scroll on the fixture camera, so the scroll a case sets
        // does not carry into the next.
        camera->scroll->set(0, 0);
        auto s = at10x20(c.reverse);
        c.setUp(*s);
        std::vector<double> want = c.want;
        // A tint sits before the alpha: r, g, b then alpha.
        if (want.size() == 11) want = {18, 28, 0, 1, 0, 0, 1, 1, 0, 0, 1};
        expectRecord(drawn(*s), want);
    }
}

TEST_F(NyxSpriteDrawTest, TintedRecordHasColourBeforeAlpha) {
    // Each channel becomes byte / 255. 0x33, 0x66 and 0x99 map to about 0.2, 0.4 and 0.6, and the
    // record's `colored` flag is set.
    auto s = at10x20();
    s->set_color(0x336699);
    s->set_alpha(0.25);
    expectRecord(drawn(*s), {18, 28, 0, 1, 0, 0, 1, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.25});
    EXPECT_TRUE(camera->_headOfDrawStack->colored);
}

TEST_F(NyxSpriteDrawTest, CameraAlphaMultipliesTheRecordAlpha) {
    auto s = at10x20();
    s->set_alpha(0.5);
    // The record alpha is the product of both: 0.5 × 0.5 = 0.25.
    camera->alpha = 0.5;
    expectRecord(drawn(*s), {18, 28, 0, 1, 0, 0, 1, 0.25});
}

// A frame packed rotated in the atlas is drawn turned back through the transform terms (−0, −1, 1,
// −0). EXPECT_EQ treats −0 and 0 as equal, so `signbit` checks the sign.
TEST_F(NyxSpriteDrawTest, RotatedAtlasFrameIsTurnedBackWithNegativeZeros) {
    auto data = std::make_shared<nyx::util::loaders::TexturePackerData>("", "");
    data->parseText(R"({"frames": [{"filename": "t.png", "rotated": true,
        "frame": {"x": 0, "y": 0, "w": 8, "h": 4}, "sourceSize": {"w": 8, "h": 4}}]})");
    auto entry = NyxG::bitmap->add(markedBitmap(16, 16), false, "turned");
    entry->data = data;
    auto s = std::make_shared<NyxSprite>();
    ASSERT_NE(s->loadGraphicFromTexture(entry), nullptr);
    ASSERT_TRUE(s->frame->rotated);
    // A rotated atlas frame rules out the simple render path.
    EXPECT_FALSE(s->isSimpleRender());
    const auto r = drawn(*s);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[3], 0);
    EXPECT_TRUE(std::signbit(r[3]));
    EXPECT_EQ(r[4], -1);
    EXPECT_EQ(r[5], 1);
    EXPECT_EQ(r[6], 0);
    EXPECT_TRUE(std::signbit(r[6]));
}

TEST_F(NyxSpriteDrawTest, OneRecordPerVisibleCamera) {
    auto second = std::make_shared<NyxCamera>(0, 0, 50, 50, 1);
    auto hidden = std::make_shared<NyxCamera>(0, 0, 50, 50, 1);
    hidden->visible = false;
    auto gone = std::make_shared<NyxCamera>(0, 0, 50, 50, 1);
    gone->exists = false;
    // Three extra cameras: one scrolled, one invisible, one that no longer exists. Only the first
    // two are ever in view.
    for (const auto& c : {second, hidden, gone}) NyxG::cameras->list->push_back(c);
    second->scroll->set(8, 0);
    auto s = at10x20();
    camera->clearDrawStack();
    for (const auto& c : {second, hidden, gone}) c->clearDrawStack();
    s->draw();
    // A sprite with no cameras of its own ends up sharing the global list after the draw, compared
    // here as the same pointer.
    EXPECT_EQ(s->cameras, NyxG::cameras->list);
    expectRecord(records(*camera), {18, 28, 0, 1, 0, 0, 1, 1});
    // The second camera's scroll of 8 moves x from 18 to 10. The y value of 28 is unchanged.
    expectRecord(records(*second), {10, 28, 0, 1, 0, 0, 1, 1});
    EXPECT_TRUE(records(*hidden).empty());
    EXPECT_TRUE(records(*gone).empty());
}

TEST_F(NyxSpriteDrawTest, NothingIsDrawnAtAlphaZeroOrOffScreen) {
    auto s = at10x20();
    // A negative alpha is clamped to 0, and a sprite at alpha 0 appends no record.
    EXPECT_EQ(s->set_alpha(-1), 0);
    EXPECT_TRUE(drawn(*s).empty());
    s->set_alpha(1);
    // At x 200 the sprite lies past the camera, so it is culled before any record is made.
    s->setPosition(200, 20);
    EXPECT_TRUE(drawn(*s).empty());
}

TEST_F(NyxSpriteDrawTest, SpriteWithoutFrameDrawsNothingAndHitsNothing) {
    // A frame wider than the picture: the picture yields no frame.
    auto s = std::make_shared<NyxSprite>();
    // The requested frame is 32 wide but the picture is only 16 wide. The picture is cached, yet
    // zero frames fit, so `frame` stays null.
    s->loadGraphic(markedBitmap(16, 16), false, false, 32, 16);
    ASSERT_NE(s->cachedGraphics, nullptr);
    EXPECT_EQ(s->frames, 0);
    EXPECT_EQ(s->frame, nullptr);
    EXPECT_TRUE(drawn(*s).empty());
    // With no frame there is no pixel to test, so even threshold 0 reports no hit.
    EXPECT_FALSE(s->pixelsOverlapPoint(std::make_shared<NyxPoint>(0, 0), 0));
    // A picture destroyed under the sprite: the frames are gone.
    auto t = at10x20();
    t->cachedGraphics->destroy();
    // After the bitmap is destroyed, rebuilding the frame data leaves no frame.
    t->updateFrameData();
    EXPECT_EQ(t->frame, nullptr);
    EXPECT_TRUE(drawn(*t).empty());
    EXPECT_FALSE(t->pixelsOverlapPoint(std::make_shared<NyxPoint>(12, 22), 0));
}

TEST_F(NyxSpriteDrawTest, SpriteWithoutPictureDrawsTheDefaultPicture) {
    // No picture is loaded. Drawing falls back to the default picture, which is 16 × 16, so the
    // centre is again 10 + 8, 20 + 8.
    auto s = std::make_shared<NyxSprite>(10, 20);
    const auto r = drawn(*s);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(s->cachedGraphics->key, "nyx._NyxSprite.GraphicDefault");
    EXPECT_EQ(r[0], 18);
    EXPECT_EQ(r[1], 28);
}

TEST_F(NyxSpriteDrawTest, ColourSetterKeeps24Bits) {
    auto s = at10x20();
    // A forced calcFrame clears `dirty` first, so the check below shows that white sets no dirty
    // flag.
    s->calcFrame(true);
    // Only the low 24 bits are kept. All ones becomes plain white, which counts as no tint and
    // creates no colour transform.
    EXPECT_EQ(s->set_color(kit::fromBits(0xFFFFFFFFu)), 0xFFFFFF);
    EXPECT_FALSE(s->isColored);
    EXPECT_FALSE(s->dirty);
    EXPECT_EQ(s->_colorTransform, nullptr);
    // The top byte 0x80 is dropped, giving 0xFF8000. The green channel is 0x80 = 128, stored as
    // 128 / 255 in both the sprite and the transform.
    EXPECT_EQ(s->set_color(kit::fromBits(0x80FF8000u)), 0xFF8000);
    EXPECT_TRUE(s->isColored);
    EXPECT_EQ(s->_red, 1);
    EXPECT_EQ(s->_green, 128 / 255.0);
    EXPECT_EQ(s->_blue, 0);
    ASSERT_NE(s->get_colorTransform(), nullptr);
    EXPECT_EQ(s->get_colorTransform()->greenMultiplier, 128 / 255.0);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_TRUE(s->dirty);
}

TEST_F(NyxSpriteDrawTest, AlphaIsClamped) {
    auto s = at10x20();
    // 1.5 is clamped to 1. Full opacity alone creates no transform.
    EXPECT_EQ(s->set_alpha(1.5), 1);
    EXPECT_EQ(s->_colorTransform, nullptr);
    EXPECT_EQ(s->set_alpha(0.25), 0.25);
    // The first alpha below 1 creates the transform with that multiplier.
    EXPECT_EQ(s->get_colorTransform()->alphaMultiplier, 0.25);
    EXPECT_EQ(s->set_alpha(-3), 0);
    EXPECT_EQ(s->set_alpha(1), 1);
    // Back at 1, the transform remains but is switched off.
    EXPECT_FALSE(s->useColorTransform);
    EXPECT_EQ(s->get_colorTransform()->alphaMultiplier, 1);
}

TEST_F(NyxSpriteDrawTest, SetColorTransformTintsAndKeepsOffsets) {
    auto s = at10x20();
    // Arguments are the red, green, blue and alpha multipliers, then the red, green, blue and
    // alpha offsets.
    s->setColorTransform(1, 0.5, 0, 0.75, 10, 0, 0, 0);
    // Multipliers 1, 0.5 and 0 give the colour 0xFF, 0x7F and 0x00. Green is 0.5 × 255 = 127.5,
    // kept as 0x7F.
    EXPECT_EQ(s->color, 0xFF7F00);
    EXPECT_EQ(s->alpha, 0.75);
    EXPECT_EQ(s->get_colorTransform()->redOffset, 10);
    EXPECT_EQ(s->get_colorTransform()->greenMultiplier, 0.5);
    EXPECT_TRUE(s->useColorTransform);
    // No tint, full opacity, but an offset: the transform still applies.
    s->setColorTransform(1, 1, 1, 1, 0, 0, 5, 0);
    EXPECT_EQ(s->color, 0xFFFFFF);
    EXPECT_TRUE(s->useColorTransform);
    // The defaults leave neither tint, alpha nor offset, so the transform is switched off.
    s->setColorTransform();
    EXPECT_FALSE(s->useColorTransform);
}

TEST_F(NyxSpriteDrawTest, BlendModesMapToTileFlags) {
    struct Case {
        std::optional<kit::BlendMode> mode;
        int32_t flag;
    };
    // ADD, MULTIPLY and SCREEN get their own flag bits. Other modes, such as DARKEN, and no blend
    // at all give 0.
    const Case cases[] = {
        {kit::BlendMode::MULTIPLY, 0x20000}, {kit::BlendMode::SCREEN, 0x40000}, {kit::BlendMode::ADD, 0x10000},
        {kit::BlendMode::DARKEN, 0},         {kit::BlendMode::NORMAL, 0},       {std::nullopt, 0},
    };
    for (const Case& c : cases) {
        auto s = at10x20();
        EXPECT_EQ(s->set_blend(c.mode), c.mode);
        EXPECT_EQ(s->_blendInt, c.flag);
        drawn(*s);
        // The flag reaches the draw stack entry that the record was added to.
        EXPECT_EQ(camera->_headOfDrawStack->blending, c.flag);
    }
}

TEST_F(NyxSpriteDrawTest, FacingSetsTheMirrorFactorOnlyWithAReversedPicture) {
    auto plain = at10x20(false);
    plain->set_facing(NyxObject::LEFT);
    EXPECT_EQ(plain->_facingMult, 1);
    auto reversed = at10x20(true);
    // The forced frame clears `dirty` so that the facing change below can be seen setting it
    // again.
    reversed->calcFrame(true);
    // With a reversed picture, facing left flips the horizontal factor to −1.
    reversed->set_facing(NyxObject::LEFT);
    EXPECT_EQ(reversed->_facingMult, -1);
    EXPECT_TRUE(reversed->dirty);
    reversed->set_facing(NyxObject::RIGHT);
    EXPECT_EQ(reversed->_facingMult, 1);
}

TEST_F(NyxSpriteDrawTest, AngleChangeRecomputesSineAndCosineOnDraw) {
    auto s = at10x20();
    // Setting the current angle raises no flag. Only a real change asks for new sine and cosine
    // values.
    s->set_angle(0);
    EXPECT_FALSE(s->_angleChanged);
    s->set_angle(30);
    EXPECT_TRUE(s->_angleChanged);
    drawn(*s);
    EXPECT_FALSE(s->_angleChanged);
    // The stored sine is the negative of sin 30°, and the cosine is cos 30°. Drawing clears the
    // flag once they are computed.
    EXPECT_NEAR(s->_sinAngle, -0.5, 1e-12);
    EXPECT_NEAR(s->_cosAngle, std::sqrt(3.0) / 2, 1e-12);
}

TEST_F(NyxSpriteDrawTest, IsOnScreenBoundaries) {
    struct Case {
        double x, y, scale;
        bool onScreen;
    };
    // A 10 × 10 sprite counts as on screen while it touches the view. At −10 its right edge meets
    // 0, and at 100 its left edge meets 100; half a pixel further is off. At scale 2 the origin
    // sits at −19.15 + 5 = −14.15, and the radius of 14.15 just reaches 0.
    const Case cases[] = {
        {-10, 0, 1, true},     {-10.5, 0, 1, false}, {100, 0, 1, true},    {100.5, 0, 1, false},
        {0, -10, 1, true},     {0, -10.5, 1, false}, {0, 100, 1, true},    {0, 100.5, 1, false},
        // Scale 2, origin (5, 5): a radius of 10 x 1.415 = 14.15 around the origin.
        {-19.15, 0, 2, true},  {-19.2, 0, 2, false}, {109.15, 0, 2, true}, {109.2, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ") scale " << c.scale);
        auto s = std::make_shared<NyxSprite>(c.x, c.y);
        s->makeGraphic(10, 10);
        s->scale->set(c.scale, c.scale);
        EXPECT_EQ(s->isOnScreen(camera), c.onScreen);
        // Called with no camera, the check uses the default camera and gives the same answer.
        EXPECT_EQ(s->isOnScreen(), c.onScreen);
    }
}

TEST_F(NyxSpriteDrawTest, IsOnScreenRadiusWithAnOffCentreOrigin) {
    auto s = std::make_shared<NyxSprite>();
    s->makeGraphic(10, 10);
    s->set_angle(45);
    s->origin->set(0, 0);
    // The far corner is 10 away in each axis: radius 14.15 around the top-left corner.
    s->setPosition(-14.15, 0);
    EXPECT_TRUE(s->isOnScreen(camera));
    s->setPosition(-14.2, 0);
    EXPECT_FALSE(s->isOnScreen(camera));
}

TEST_F(NyxSpriteDrawTest, UpdateHitboxAtScale2ByHalf) {
    auto s = marked(16, 16);
    // The hit box follows the scale: 16 × 2 = 32 and 16 × 0.5 = 8. The offset is −(32 − 16) / 2 =
    // −8 and −(8 − 16) / 2 = 4. The origin stays at half the frame, (8, 8).
    s->scale->set(2, 0.5);
    s->updateHitbox();
    EXPECT_EQ(s->width, 32);
    EXPECT_EQ(s->height, 8);
    EXPECT_EQ(s->offset->x, -8);
    EXPECT_EQ(s->offset->y, 4);
    EXPECT_EQ(s->origin->x, 8);
    EXPECT_EQ(s->origin->y, 8);
}

TEST_F(NyxSpriteDrawTest, SetGraphicSize) {
    struct Case {
        int w, h;
        double sx, sy;
    };
    // A zero side keeps the aspect ratio by copying the other side's scale. When both sides are
    // zero or negative, the scale stays 1. The hit box is not updated.
    const Case cases[] = {{32, 0, 2, 2}, {0, 8, 0.5, 0.5}, {32, 8, 2, 0.5}, {0, 0, 1, 1}, {-4, -4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        auto s = marked(16, 16);
        s->setGraphicSize(c.w, c.h);
        EXPECT_EQ(s->scale->x, c.sx);
        EXPECT_EQ(s->scale->y, c.sy);
        EXPECT_EQ(s->width, 16);
    }
}

TEST_F(NyxSpriteDrawTest, CenterOffsets) {
    auto s = marked(32, 32);
    s->setSize(16, 16);
    s->setPosition(100, 100);
    // Offset = (frame − hit box) / 2 = (32 − 16) / 2 = 8. Without the flag the position stays
    // where it was.
    s->centerOffsets();
    EXPECT_EQ(s->offset->x, 8);
    EXPECT_EQ(s->x, 100);
    // With the flag, the position also moves by the offset: 100 + 8 = 108.
    s->centerOffsets(true);
    EXPECT_EQ(s->offset->x, 8);
    EXPECT_EQ(s->offset->y, 8);
    EXPECT_EQ(s->x, 108);
    EXPECT_EQ(s->y, 108);
}

TEST_F(NyxSpriteDrawTest, MidpointsAndScreenPosition) {
    auto s = marked(16, 8);
    s->setPosition(10, 20);
    s->setSize(4, 4);
    // The graphic midpoint uses the frame: 10 + 16 / 2 = 18 and 20 + 8 / 2 = 24. getMidpoint uses
    // the 4 × 4 hit box: 12 and 22.
    auto g = s->getGraphicMidpoint();
    EXPECT_EQ(g->x, 18);
    EXPECT_EQ(g->y, 24);
    auto m = s->getMidpoint();
    EXPECT_EQ(m->x, 12);
    EXPECT_EQ(m->y, 22);
    camera->scroll->set(5, 5);
    s->scrollFactor->set(0.5, 2);
    // Screen position is the position minus scroll × scroll factor: 10 − 5·0.5 = 7.5 and 20 − 5·2
    // = 10.
    auto p = s->getScreenXY(nullptr, camera);
    EXPECT_EQ(p->x, 7.5);
    EXPECT_EQ(p->y, 10);
    // The origin moves to half the frame (8, 4), not half the hit box.
    s->setOriginToCenter();
    EXPECT_EQ(s->origin->x, 8);
    EXPECT_EQ(s->origin->y, 4);
}

TEST_F(NyxSpriteDrawTest, PixelsOverlapPoint) {
    // 4 x 4, opaque except a transparent pixel at (1, 1).
    auto bitmap = std::make_shared<kit::BitmapData>(4, 4, true, 0xFF00FF00u);
    bitmap->setPixel32(1, 1, 0x00000000u);
    auto s = std::make_shared<NyxSprite>(10, 20);
    s->loadGraphic(bitmap);
    struct Case {
        double px, py;
        bool hit;
    };
    // Points are made local by subtracting the sprite's (10, 20). (11.5, 21.5) falls in pixel (1,
    // 1), which is transparent, and 9.9 lies left of the frame.
    const Case cases[] = {
        {10, 20, true}, {13.9, 23.9, true}, {11.5, 21.5, false}, {9.9, 20, false}, {14.1, 20, false},
        {14, 20, false},  // the far edge counts as inside but reads a pixel past the frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.px << ", " << c.py << ")");
        EXPECT_EQ(s->pixelsOverlapPoint(std::make_shared<NyxPoint>(c.px, c.py)), c.hit);
    }
    s->set_alpha(0.5);
    // At alpha 0.5 the pixel's alpha is about 127. The default mask rejects it, and a mask of 127
    // accepts it.
    EXPECT_FALSE(s->pixelsOverlapPoint(std::make_shared<NyxPoint>(10, 20)));
    EXPECT_TRUE(s->pixelsOverlapPoint(std::make_shared<NyxPoint>(10, 20), 127));
    // The camera's scroll counts once in each direction: the world point stays on the sprite.
    s->set_alpha(1);
    camera->scroll->set(30, 40);
    EXPECT_TRUE(s->pixelsOverlapPoint(std::make_shared<NyxPoint>(10, 20)));
}

TEST_F(NyxSpriteDrawTest, StampCopiesAnUprightBrushWithAlphaMerging) {
    auto canvas = std::make_shared<NyxSprite>();
    // The last argument makes this canvas's picture its own, so stamping cannot change a shared
    // cached bitmap.
    canvas->makeGraphic(8, 8, kit::fromBits(0xFF0000FFu), true);
    auto brush = std::make_shared<NyxSprite>();
    auto picture = std::make_shared<kit::BitmapData>(2, 2, true, 0xFFFF0000u);
    picture->setPixel32(1, 1, 0x00000000u);
    brush->loadGraphic(picture);
    brush->setPosition(50, 50);  // plays no part
    // Brush pixel (0, 0) lands on (3, 4) and (1, 0) on (4, 4). (2, 4) lies left of the brush and
    // keeps the canvas blue.
    canvas->stamp(brush, 3, 4);
    const auto px = canvas->get_pixels();
    EXPECT_EQ(px->getPixel32(3, 4), 0xFFFF0000u);
    EXPECT_EQ(px->getPixel32(4, 4), 0xFFFF0000u);
    EXPECT_EQ(px->getPixel32(4, 5), 0xFF0000FFu);  // transparent brush pixel merged away
    EXPECT_EQ(px->getPixel32(2, 4), 0xFF0000FFu);
    // Frames of the canvas picture show the stamp.
    EXPECT_EQ(canvas->getNyxFrameBitmapData()->getPixel32(3, 4), 0xFFFF0000u);
}

TEST_F(NyxSpriteDrawTest, StampDrawsATurnedBrushThroughItsOrigin) {
    auto canvas = std::make_shared<NyxSprite>();
    canvas->makeGraphic(20, 20, 0, true);
    auto brush = std::make_shared<NyxSprite>();
    // A 4 x 2 bar: left half red, right half green.
    auto bar = std::make_shared<kit::BitmapData>(4, 2, true, 0xFF00FF00u);
    bar->fillRect(kit::Rectangle(0, 0, 2, 2), 0xFFFF0000u);
    brush->loadGraphic(bar);
    // The default origin is half the bar, (2, 1), so stamping at (8, 8) puts the turning centre at
    // (10, 9).
    brush->set_angle(90);
    canvas->stamp(brush, 8, 8);
    const auto px = canvas->get_pixels();
    // Turned clockwise about its centre (10, 9): the red half lands above, green below.
    EXPECT_EQ(px->getPixel32(9, 7), 0xFFFF0000u);
    EXPECT_EQ(px->getPixel32(9, 10), 0xFF00FF00u);
    // Once turned, the bar spans x 9 to 10, so (8, 8) stays as the canvas's transparent fill.
    EXPECT_EQ(px->getPixel32(8, 8) >> 24, 0u);
}

// --- pixels through a camera ---

TEST_F(NyxSpriteDrawTest, PixelsOfAPlainSprite) {
    // `marker(x, y)` is the picture's colour at (x, y), so each screen pixel shows which source
    // pixel reached it.
    auto s = marked(4, 4);
    s->setPosition(10, 20);
    const auto out = renderFrame({s});
    // Screen (10, 20) shows source (0, 0). The pixels just left of and just past the 4-wide frame
    // stay empty.
    EXPECT_EQ(out->getPixel32(10, 20), marker(0, 0));
    EXPECT_EQ(out->getPixel32(13, 23), marker(3, 3));
    EXPECT_EQ(out->getPixel32(12, 21), marker(2, 1));
    EXPECT_EQ(out->getPixel32(9, 20), 0u);
    EXPECT_EQ(out->getPixel32(14, 20), 0u);
}

TEST_F(NyxSpriteDrawTest, PixelsOfAMirroredSprite) {
    auto s = marked(4, 4, false, 0, 0, true);
    s->setPosition(10, 20);
    s->set_facing(NyxObject::LEFT);
    const auto out = renderFrame({s});
    // Mirrored, the left screen column shows source column 3. Screen (13, 22), local (3, 2), shows
    // source (0, 2).
    EXPECT_EQ(out->getPixel32(10, 20), marker(3, 0));
    EXPECT_EQ(out->getPixel32(13, 22), marker(0, 2));
}

TEST_F(NyxSpriteDrawTest, PixelsOfATurnedSprite) {
    // 8 x 8, left half red, right half blue; sampled away from the edges, where rounding of
    // the turned quad may go either way.
    auto picture = std::make_shared<kit::BitmapData>(8, 8, true, 0xFF0000FFu);
    picture->fillRect(kit::Rectangle(0, 0, 4, 8), 0xFFFF0000u);
    auto s = std::make_shared<NyxSprite>(10, 20);
    s->loadGraphic(picture);
    s->set_angle(90);
    const auto out = renderFrame({s});
    // Clockwise about the centre (14, 24): the left half is now the top half.
    EXPECT_EQ(out->getPixel32(12, 21), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(15, 22), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(12, 26), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(15, 25), 0xFF0000FFu);
    // The opposite turn puts the red half at the bottom and the blue half on top.
    s->set_angle(-90);
    const auto back = renderFrame({s});
    EXPECT_EQ(back->getPixel32(12, 21), 0xFF0000FFu);
    EXPECT_EQ(back->getPixel32(12, 26), 0xFFFF0000u);
}

TEST_F(NyxSpriteDrawTest, PixelsOfAScaledSprite) {
    auto s = marked(4, 4);
    s->setPosition(10, 20);
    s->scale->set(2, 2);
    s->origin->set(0, 0);
    const auto out = renderFrame({s});
    // At scale 2 about the corner, each source pixel covers 2 × 2 screen pixels. Screen (17, 27)
    // is local (7, 7), which reads source (3, 3), and x 18 lies past 8 screen pixels.
    EXPECT_EQ(out->getPixel32(10, 20), marker(0, 0));
    EXPECT_EQ(out->getPixel32(11, 21), marker(0, 0));
    EXPECT_EQ(out->getPixel32(17, 27), marker(3, 3));
    EXPECT_EQ(out->getPixel32(18, 28), 0u);
}

TEST_F(NyxSpriteDrawTest, PixelsOfATintedTranslucentSprite) {
    auto s = std::make_shared<NyxSprite>(10, 20);
    s->makeGraphic(4, 4, kit::fromBits(0xFFFFFFFFu));
    s->set_color(0x00FF00);
    s->set_alpha(0.5);
    const auto out = renderFrame({s});
    // White tinted green keeps only green. The alpha halves to 255 × 0.5 = 127.5, allowing for
    // rounding either way.
    const uint32_t p = out->getPixel32(11, 21);
    EXPECT_EQ(p & 0xFFFFFFu, 0x00FF00u);
    EXPECT_NEAR(static_cast<double>(p >> 24), 127.5, 1.5);
}

TEST_F(NyxSpriteDrawTest, PixelsOfAnAddedSprite) {
    auto below = std::make_shared<NyxSprite>(10, 20);
    below->makeGraphic(4, 4, kit::fromBits(0xFF400000u));
    auto above = std::make_shared<NyxSprite>(10, 20);
    above->makeGraphic(4, 4, kit::fromBits(0xFF004000u));
    above->set_blend(kit::BlendMode::ADD);
    const auto out = renderFrame({below, above});
    // ADD sums the channels: 0x40 red from below plus 0x40 green from above gives 0xFF404000.
    EXPECT_EQ(out->getPixel32(11, 21), 0xFF404000u);
}

TEST_F(NyxSpriteDrawTest, PixelsOfSpritesDrawnInOrder) {
    auto red = std::make_shared<NyxSprite>(10, 10);
    red->makeGraphic(6, 6, kit::fromBits(0xFFFF0000u));
    auto blue = std::make_shared<NyxSprite>(13, 13);
    blue->makeGraphic(6, 6, kit::fromBits(0xFF0000FFu));
    // Later sprites cover earlier ones: the overlap at (14, 14) is blue.
    const auto out = renderFrame({red, blue});
    EXPECT_EQ(out->getPixel32(11, 11), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(14, 14), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(18, 18), 0xFF0000FFu);
}

// --- background sprite ---

TEST_F(NyxSpriteDrawTest, BackgroundSpriteCoversTheView) {
    // A fresh 720 × 405 camera replaces the list. The background centres on (360, 202.5) and is
    // scaled by the view size, from its 1 × 1 picture to 720 × 405.
    camera = std::make_shared<NyxCamera>(0, 0, 720, 405, 1);
    NyxG::cameras->list->clear();
    NyxG::cameras->list->push_back(camera);
    auto bg = std::make_shared<nyx::system::NyxBGSprite>();
    EXPECT_EQ(bg->scrollFactor->x, 0);
    EXPECT_EQ(bg->scrollFactor->y, 0);
    camera->clearDrawStack();
    bg->draw();
    const auto r = records(*camera);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r, (std::vector<double>{360, 202.5, 0, 720, 0, 0, 405, 1}));
    // The off-diagonal term is −0, which only `signbit` can tell apart from 0.
    EXPECT_TRUE(std::signbit(r[5]));
    // Scrolled, tinted and transparent: the same place, the colour before the alpha.
    camera->scroll->set(1000, -50);
    bg->set_color(0xFF0000);
    // With a scroll factor of 0, scrolling leaves the record in place. Alpha 0 still yields a
    // record, unlike a plain sprite, with the tint 1, 0, 0 before the alpha.
    bg->set_alpha(0);
    camera->clearDrawStack();
    bg->draw();
    EXPECT_EQ(records(*camera), (std::vector<double>{360, 202.5, 0, 720, 0, 0, 405, 1, 0, 0, 0}));
    camera->visible = false;
    camera->clearDrawStack();
    // An invisible camera gets no record from the background.
    bg->draw();
    EXPECT_TRUE(records(*camera).empty());
}

TEST_F(NyxSpriteDrawTest, BackgroundSpritesGetKeysOfTheirOwn) {
    // The first background's key has nothing after the prefix; the second's ends in 0. The
    // distinct keys give each one its own 1 × 1 transparent bitmap.
    nyx::system::NyxBGSprite a, b;
    EXPECT_EQ(a.cachedGraphics->key, "bg_graphic_");
    EXPECT_EQ(b.cachedGraphics->key, "bg_graphic_0");
    EXPECT_NE(a.get_pixels(), b.get_pixels());
    EXPECT_EQ(a.get_pixels()->get_width(), 1);
    EXPECT_EQ(a.get_pixels()->getPixel32(0, 0), 0u);
}

TEST_F(NyxSpriteDrawTest, PixelsOfABackgroundSprite) {
    auto bg = std::make_shared<nyx::system::NyxBGSprite>();
    bg->get_pixels()->setPixel32(0, 0, 0xFF336699u);
    // The frames hold their own bitmaps, so they are rebuilt here to pick up the pixel that was
    // just written.
    bg->resetFrameBitmapDatas();
    camera->scroll->set(40, 40);
    // Despite the scroll of 40, the one stretched pixel fills the view from (0, 0) to (99, 99).
    const auto out = renderFrame({bg});
    EXPECT_EQ(out->getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(out->getPixel32(50, 50), 0xFF336699u);
    EXPECT_EQ(out->getPixel32(99, 99), 0xFF336699u);
}

}  // namespace
}  // namespace nyxtest
