/*
 * Checks the 32-bit ARGB bitmap: pixels are stored unpremultiplied, bitmaps made opaque force
 * alpha to FF on every write, and each operation clips to both source and target without throwing.
 * The tests cover single-pixel access, filling, copying with replaced or merged alpha and with a
 * separate alpha bitmap, channel copies, drawing through a matrix, blend modes and colour
 * transforms, byte-level pixel access, cloning and disposal, the change counter, and lock and dump
 * bookkeeping. Expected results are whole grids read row by row, built from one-letter colour
 * constants.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "PixelGrid.h"
#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"

using kit::BitmapData;
using kit::BlendMode;
using kit::Point;
using kit::Rectangle;

namespace {

using Pixels = std::vector<uint32_t>;

// A bitmap with the given pixels, row by row.
std::shared_ptr<BitmapData> make(int w, int h, const Pixels& px, bool transparent = true) {
    // Starts fully clear, then sets pixels row-major; for w = 2, i = 3 lands at (1, 1). px must
    // hold at least w × h values.
    auto b = std::make_shared<BitmapData>(w, h, transparent, 0);
    for (int i = 0; i < w * h; ++i) b->setPixel32(i % w, i / w, px[i]);
    return b;
}

// R, G, B, W are opaque red, green, blue and white; _ is fully transparent black, the same value
// zero-filled targets start with, so it reads as "untouched".
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, _ = 0x00000000;

}  // namespace

TEST(BitmapData, ConstructorFillsAndOpaqueBitmapsForceAlpha) {
    const BitmapData t(2, 1, true, 0x12345678);
    EXPECT_EQ(pixelsOf(t), (Pixels{0x12345678, 0x12345678}));
    EXPECT_EQ(t.get_rect(), Rectangle(0, 0, 2, 1));
    const BitmapData o(1, 1, false, 0x00345678);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF345678u);
    EXPECT_FALSE(o.get_transparent());
    EXPECT_EQ(BitmapData(3, 2).getPixel32(2, 1), 0xFFFFFFFFu);  // default fill: opaque white
    // A negative size and a 2^40-pixel size are both refused with kit::Error rather than
    // allocated.
    EXPECT_THROW(BitmapData(-1, 4), kit::Error);
    EXPECT_THROW(BitmapData(1 << 20, 1 << 20), kit::Error);
}

TEST(BitmapData, SetPixel32RoundTripsExactlyAndIgnoresOutside) {
    BitmapData b(2, 2, true, 0);
    const uint32_t values[] = {0x00ABCDEF, 0x01020304, 0x80FF7F00, 0xFFFFFFFF};
    for (int i = 0; i < 4; ++i) b.setPixel32(i % 2, i / 2, values[i]);
    // Alpha 0 keeps its RGB: nothing is premultiplied.
    EXPECT_EQ(pixelsOf(b), (Pixels{0x00ABCDEF, 0x01020304, 0x80FF7F00, 0xFFFFFFFF}));
    EXPECT_EQ(b.getPixel(0, 0), 0xABCDEFu);

    const Pixels before = pixelsOf(b);
    // Writes outside the bitmap, even at 2^30, are ignored and reads there return 0.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
        b.setPixel32(x, y, 0xFF123456);
        b.setPixel(x, y, 0x123456);
        EXPECT_EQ(b.getPixel32(x, y), 0u);
        EXPECT_EQ(b.getPixel(x, y), 0u);
    }
    EXPECT_EQ(pixelsOf(b), before);

    // setPixel changes only RGB, so the alpha 0x01 from 0x01020304 stays.
    b.setPixel(1, 0, 0x112233);  // keeps alpha 0x01
    EXPECT_EQ(b.getPixel32(1, 0), 0x01112233u);

    BitmapData opaque(1, 1, false, 0);
    opaque.setPixel32(0, 0, 0x12345678);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF345678u);
}

// Rectangles are clipped to the bitmap: {-1, -1, 3, 2} covers x 0 to 1 on row 0, giving indices 0
// and 1; {2, 1, 10, 10} keeps column 2 on rows 1 and 2, giving indices 5 and 8; rectangles wholly
// outside, of zero width or with coordinates near 1e12, change nothing.
TEST(BitmapData, FillRectIsClipped) {
    struct Case { Rectangle rect; Pixels expected; };
    const Case cases[] = {
        {{-1, -1, 3, 2}, {R, R, _, _, _, _, _, _, _}},
        {{2, 1, 10, 10}, {_, _, _, _, _, R, _, _, R}},
        {{1, 1, 1, 1}, {_, _, _, _, R, _, _, _, _}},
        {{-5, -5, 100, 100}, {R, R, R, R, R, R, R, R, R}},
        {{3, 0, 2, 2}, {_, _, _, _, _, _, _, _, _}},
        {{0, 0, 0, 3}, {_, _, _, _, _, _, _, _, _}},
        {{1e12, -1e12, 1e13, 1e13}, {_, _, _, _, _, _, _, _, _}},
    };
    for (const auto& c : cases) {
        BitmapData b(3, 3, true, 0);
        b.fillRect(c.rect, R);
        EXPECT_EQ(pixelsOf(b), c.expected) << c.rect.x << "," << c.rect.y;
    }
    BitmapData o(1, 1, false, 0);
    // Filling an opaque bitmap forces alpha to FF even when the colour's alpha is 0.
    o.fillRect(o.get_rect(), 0x00123456);
    EXPECT_EQ(o.getPixel32(0, 0), 0xFF123456u);
}

// Clipping on one side shifts the other by the same amount: from {-1, -1, 3, 3} at (0, 0), source
// (0, 0) lands at (1, 1); from {1, 0, 5, 5} at (2, 2), only G at source (1, 0) fits, landing at
// (2, 2).
TEST(BitmapData, CopyPixelsReplacesAndClipsOnBothSides) {
    const auto src = make(2, 2, {R, G, B, W});
    struct Case { Rectangle from; Point to; Pixels expected; };
    const Case cases[] = {
        {{0, 0, 2, 2}, {1, 1}, {_, _, _, _, R, G, _, B, W}},
        {{0, 0, 2, 2}, {-1, -1}, {W, _, _, _, _, _, _, _, _}},   // clipped by the target
        {{-1, -1, 3, 3}, {0, 0}, {_, _, _, _, R, G, _, B, W}},   // clipped by the source
        {{1, 0, 5, 5}, {2, 2}, {_, _, _, _, _, _, _, _, G}},
        {{0, 0, 2, 2}, {3, 0}, {_, _, _, _, _, _, _, _, _}},
    };
    for (const auto& c : cases) {
        auto dst = std::make_shared<BitmapData>(3, 3, true, 0);
        dst->copyPixels(src, c.from, c.to);
        EXPECT_EQ(pixelsOf(*dst), c.expected) << c.from.x << " to " << c.to.x;
    }
}

// Without merging, alpha is copied as it is, even a fully transparent pixel.
TEST(BitmapData, CopyPixelsReplacesOrMergesAlpha) {
    const auto src = make(3, 1, {0x80FF0000, 0x00123456, 0xFF00FF00});
    auto replaced = make(3, 1, {B, B, B});
    replaced->copyPixels(src, src->get_rect(), Point(0, 0));
    EXPECT_EQ(pixelsOf(*replaced), (Pixels{0x80FF0000, 0x00123456, 0xFF00FF00}));

    auto merged = make(3, 1, {B, B, B});
    // With merging, 0x80FF0000 over blue gives red 255 × 0x80 / 255 = 0x80 and blue 255 × (255 −
    // 0x80) / 255 = 0x7F, with alpha FF.
    merged->copyPixels(src, src->get_rect(), Point(0, 0), nullptr, nullptr, true);
    // Half red over opaque blue; a transparent pixel leaves the blue; opaque green replaces.
    EXPECT_EQ(pixelsOf(*merged), (Pixels{0xFF80007F, B, G}));

    // Over a fully transparent pixel, the merged result is the source pixel unchanged.
    auto overClear = make(1, 1, {0x00000000});
    overClear->copyPixels(src, Rectangle(0, 0, 1, 1), Point(0, 0), nullptr, nullptr, true);
    EXPECT_EQ(overClear->getPixel32(0, 0), 0x80FF0000u);

    // An opaque target stays opaque.
    auto opaque = std::make_shared<BitmapData>(1, 1, false, 0);
    // Copying the alpha-0 pixel 0x00123456 into an opaque target keeps its RGB and forces alpha to
    // FF.
    opaque->copyPixels(src, Rectangle(1, 0, 1, 1), Point(0, 0));
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);
}

TEST(BitmapData, CopyPixelsWithAlphaBitmap) {
    const auto src = make(2, 1, {R, G});
    const auto mask = make(3, 1, {0xFF000000, 0x80000000, 0x00000000});
    auto dst = make(2, 1, {_, _});
    // Source pixel (0, 0) takes the mask's alpha at (1, 0); (1, 0) takes (2, 0).
    const Point maskAt(1, 0);
    // Mask alpha 0x80 makes R 0x80FF0000; mask alpha 0 makes G 0x0000FF00, whose RGB is kept.
    dst->copyPixels(src, src->get_rect(), Point(0, 0), mask, &maskAt);
    EXPECT_EQ(pixelsOf(*dst), (Pixels{0x80FF0000, 0x0000FF00}));
}

TEST(BitmapData, CopyPixelsWithinOneBitmapOverlapping) {
    auto b = make(4, 1, {R, G, B, W});
    // The result R R G B means the overlapping source is read as it was before writing; a
    // pixel-by-pixel forward copy would give R R R R.
    b->copyPixels(b, Rectangle(0, 0, 3, 1), Point(1, 0));
    EXPECT_EQ(pixelsOf(*b), (Pixels{R, R, G, B}));
}

TEST(BitmapData, CopyChannel) {
    const auto src = make(2, 1, {0xFF102030, 0x80405060});
    auto dst = make(2, 1, {0xFFAABBCC, 0xFFAABBCC});
    // Red values 0x10 and 0x40 become the alpha of each target pixel; the other channels stay.
    dst->copyChannel(src, src->get_rect(), Point(0, 0), kit::BitmapDataChannel::RED,
                     kit::BitmapDataChannel::ALPHA);
    EXPECT_EQ(pixelsOf(*dst), (Pixels{0x10AABBCC, 0x40AABBCC}));
    // Source (1, 0) alpha 0x80 goes into target (0, 0)'s blue, giving 0x10AABB80.
    dst->copyChannel(src, Rectangle(1, 0, 1, 1), Point(0, 0), kit::BitmapDataChannel::ALPHA,
                     kit::BitmapDataChannel::BLUE);
    EXPECT_EQ(pixelsOf(*dst), (Pixels{0x10AABB80, 0x40AABBCC}));
    auto opaque = std::make_shared<BitmapData>(1, 1, false, 0xFF000000);
    opaque->copyChannel(src, src->get_rect(), Point(0, 0), kit::BitmapDataChannel::RED,
                        kit::BitmapDataChannel::ALPHA);
    // An opaque target ignores writes to its alpha channel.
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapData, DrawScaledWithoutSmoothingReplicatesPixels) {
    const auto src = make(2, 2, {R, G, B, W});
    BitmapData dst(5, 4, true, 0);
    kit::Matrix m;
    m.scale(2, 2);
    // Scale 2 without smoothing maps each source pixel to a 2 by 2 block; column 4 lies beyond the
    // 4-wide image and stays clear.
    dst.draw(src, &m);
    EXPECT_EQ(pixelsOf(dst), (Pixels{R, R, G, G, _,
                                     R, R, G, G, _,
                                     B, B, W, W, _,
                                     B, B, W, W, _}));
}

TEST(BitmapData, DrawTranslatedRotatedAndClipped) {
    const auto src = make(2, 1, {R, G});
    BitmapData turned(1, 2, true, 0);
    kit::Matrix m;
    m.rotate(std::numbers::pi / 2);
    m.translate(1, 0);
    // Rotating a quarter turn maps (x, y) to (−y, x), then the translation adds (1, 0): R's centre
    // (0.5, 0.5) lands at (0.5, 0.5) and G's centre (1.5, 0.5) at (0.5, 1.5), so the result is the
    // column R, G.
    turned.draw(src, &m);
    EXPECT_EQ(pixelsOf(turned), (Pixels{R, G}));

    BitmapData clipped(4, 1, true, 0);
    kit::Matrix shift(1, 0, 0, 1, 1, 0);
    const Rectangle clip(2, 0, 5, 1);
    // The shift puts R at x 1 and G at x 2; the clip starts at x 2, so only G remains.
    clipped.draw(src, &shift, nullptr, BlendMode::NORMAL, &clip);
    EXPECT_EQ(pixelsOf(clipped), (Pixels{_, _, G, _}));

    // Smoothing at scale 1 samples pixel centres: an exact copy.
    BitmapData smooth(2, 1, true, 0);
    smooth.draw(src, nullptr, nullptr, BlendMode::NORMAL, nullptr, true);
    EXPECT_EQ(pixelsOf(smooth), (Pixels{R, G}));
}

TEST(BitmapData, DrawsADisplayObjectAndCountsItAsAChange) {
    const auto picture = make(2, 1, {R, G});
    const auto shown = std::make_shared<kit::Bitmap>(picture);
    shown->set_x(50);  // the object's own position is not used
    BitmapData target(3, 2, true, 0);
    const uint64_t before = target.version();
    kit::Matrix m(1, 0, 0, 1, 1, 1);
    // The matrix alone places the object, at (1, 1): indices 4 and 5 on the second row.
    target.draw(shown, &m);
    EXPECT_EQ(pixelsOf(target), (Pixels{_, _, _, _, R, G}));
    EXPECT_GT(target.version(), before);
    target.draw(std::shared_ptr<kit::DisplayObject>());  // nothing to draw: no crash
}

// Against the target's channels 0x80, 0x40, 0x20: ADD 0x80 + 0xC0 saturates to FF; MULTIPLY 0x20 ×
// 0xC0 / 255 = 0x18; DIFFERENCE |0x20 − 0xC0| = 0xA0; SUBTRACT clamps 0x40 − 0x80 to 0; INVERT
// gives 255 − each channel; ALPHA multiplies the target alpha by 0x80, and ERASE by 255 − 0x80,
// giving 0x7F.
TEST(BitmapData, DrawBlendModes) {
    const uint32_t dst = 0xFF804020;
    struct Case { BlendMode mode; uint32_t src, expected; };
    const Case cases[] = {
        {BlendMode::NORMAL, 0xFF4080C0, 0xFF4080C0},
        {BlendMode::NORMAL, 0x00FFFFFF, dst},
        {BlendMode::ADD, 0xFF4080C0, 0xFFC0C0E0},
        {BlendMode::ADD, 0xFFC0C0C0, 0xFFFFFFE0},
        {BlendMode::MULTIPLY, 0xFF4080C0, 0xFF202018},
        {BlendMode::SCREEN, 0xFF4080C0, 0xFFA0A0C8},
        {BlendMode::DARKEN, 0xFF4080C0, 0xFF404020},
        {BlendMode::LIGHTEN, 0xFF4080C0, 0xFF8080C0},
        {BlendMode::DIFFERENCE, 0xFF4080C0, 0xFF4040A0},
        {BlendMode::SUBTRACT, 0xFF4080C0, 0xFF400000},
        {BlendMode::INVERT, 0xFF000000, 0xFF7FBFDF},
        {BlendMode::ALPHA, 0x80000000, 0x80804020},
        {BlendMode::ERASE, 0x80000000, 0x7F804020},
    };
    for (const auto& c : cases) {
        BitmapData target(1, 1, true, dst);
        target.draw(make(1, 1, {c.src}), nullptr, nullptr, c.mode);
        EXPECT_EQ(target.getPixel32(0, 0), c.expected) << kit::blendModeName(c.mode);
    }
}

TEST(BitmapData, DrawAndColorTransform) {
    // The numbers show the order: multipliers red, green, blue, alpha, then offsets. 0xFF804020
    // becomes red 0x40, green 0x40, blue 0 + 0x11, alpha 0x7F; 0x80FFFFFF gives red 0x7F, so
    // halves are rounded down.
    const kit::ColorTransform half(0.5, 1, 0, 0.5, 0, 0, 0x11, 0);
    BitmapData target(2, 1, true, 0);
    target.draw(make(2, 1, {0xFF804020, 0x80FFFFFF}), nullptr, &half);
    EXPECT_EQ(pixelsOf(target), (Pixels{0x7F404011, 0x407FFF11}));

    auto b = make(2, 2, {0xFF804020, 0xFF804020, 0xFF804020, 0xFF804020});
    // The transform is clipped to the bitmap, so only (1, 0) changes.
    b->colorTransform(Rectangle(1, 0, 5, 1), half);
    EXPECT_EQ(pixelsOf(*b), (Pixels{0xFF804020, 0x7F404011, 0xFF804020, 0xFF804020}));
}

TEST(BitmapData, GetAndSetPixelsAreArgbBytes) {
    const auto b = make(2, 2, {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10});
    // Bytes come in alpha, red, green, blue order per pixel, row by row, over the clipped
    // rectangle: column 1 of both rows; a rectangle wholly outside gives no bytes.
    EXPECT_EQ(b->getPixels(Rectangle(1, 0, 5, 2)),
              (std::vector<unsigned char>{5, 6, 7, 8, 13, 14, 15, 16}));
    EXPECT_TRUE(b->getPixels(Rectangle(2, 2, 1, 1)).empty());

    auto c = make(2, 2, {_, _, _, _});
    const std::vector<unsigned char> bytes{0xFF, 1, 2, 3, 0x80, 4, 5, 6};
    c->setPixels(Rectangle(0, 1, 2, 1), bytes);
    EXPECT_EQ(pixelsOf(*c), (Pixels{_, _, 0xFF010203, 0x80040506}));
    // Too few bytes: what is there is written, then the error is raised.
    EXPECT_THROW(c->setPixels(Rectangle(0, 0, 2, 2), std::span(bytes).first(4)), kit::Error);
    EXPECT_EQ(c->getPixel32(0, 0), 0xFF010203u);
}

TEST(BitmapData, CloneIsIndependentAndDisposeMakesEverythingSafe) {
    auto b = make(2, 1, {R, G});
    // The clone holds its own pixels: changing the original afterwards leaves the copy as R, G.
    auto copy = b->clone();
    b->setPixel32(0, 0, B);
    EXPECT_EQ(pixelsOf(*copy), (Pixels{R, G}));

    // After dispose the size is 0 by 0, every write and draw does nothing, reads give 0 or empty,
    // and a clone is also empty.
    b->dispose();
    EXPECT_EQ(b->get_width(), 0);
    EXPECT_EQ(b->get_height(), 0);
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    b->setPixel32(0, 0, R);
    b->fillRect(Rectangle(0, 0, 5, 5), R);
    b->copyPixels(copy, copy->get_rect(), Point(0, 0));
    b->draw(copy);
    b->colorTransform(Rectangle(0, 0, 5, 5), kit::ColorTransform(2));
    EXPECT_TRUE(b->getPixels(Rectangle(0, 0, 5, 5)).empty());
    EXPECT_EQ(b->clone()->get_width(), 0);
    // Drawing from a disposed bitmap does nothing either.
    copy->draw(b);
    copy->copyPixels(b, Rectangle(0, 0, 2, 1), Point(0, 0));
    EXPECT_EQ(pixelsOf(*copy), (Pixels{R, G}));
}

// Each write path, including a raw pointer from writableData, raises the version; reads, including
// data(), do not.
TEST(BitmapData, VersionGrowsOnEveryPixelChange) {
    BitmapData b(2, 2, true, 0);
    uint64_t v = b.version();
    auto changed = [&] {
        const bool grew = b.version() > v;
        v = b.version();
        return grew;
    };
    b.setPixel32(0, 0, R);
    EXPECT_TRUE(changed());
    b.fillRect(b.get_rect(), G);
    EXPECT_TRUE(changed());
    b.draw(make(1, 1, {B}));
    EXPECT_TRUE(changed());
    b.writableData()[0] = W;
    EXPECT_TRUE(changed());
    (void)b.getPixel32(0, 0);
    (void)b.data();
    EXPECT_FALSE(changed());
    EXPECT_EQ(b.data()[0], W);
    // The stride is counted in pixels, equal to the width here.
    EXPECT_EQ(b.stride(), 2);
}

// Locks nest as a count: two locks need two unlocks, and an extra unlock leaves the bitmap
// unlocked.
TEST(BitmapData, LockAndDumpOnlyKeepBookkeeping) {
    BitmapData b(1, 1, true, R);
    b.lock();
    b.lock();
    b.unlock();
    EXPECT_TRUE(b.isLocked());
    b.unlock();
    b.unlock();
    EXPECT_FALSE(b.isLocked());
    // Dumping only sets a flag; the pixels stay readable.
    b.dumpBits();
    EXPECT_TRUE(b.isDumped());
    EXPECT_EQ(b.getPixel32(0, 0), R);
}
