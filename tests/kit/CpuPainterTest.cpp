// The kit's own painter on plain pixel buffers: which texel each pixel takes, how translucent
// and tinted texels are blended, the clip, and the split of large paints into bands of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/internal/BandScheduler.h"
#include "kit/internal/CpuPainter.h"
#include "kit/internal/Quad.h"

using namespace kit;
using render::BuiltQuads;
using render::CpuPainter;
using render::PixelBox;
using render::Rgba;
using render::Vertex;

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr Rgba WHITE{255, 255, 255, 255};

// Quads as the renderer builds them, with their opaque flags.
struct Quads {
    std::vector<Vertex> vertices;
    std::vector<uint8_t> opaque;

    // Corners top-left, top-right, bottom-right, bottom-left of texture box (u0, v0) ... (u1, v1).
    void add(const std::pair<float, float> (&c)[4], float u0, float v0, float u1, float v1, Rgba col = WHITE,
             bool allOpaque = false) {
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k) vertices.push_back(Vertex{c[k].first, c[k].second, col, us[k], vs[k]});
        opaque.push_back(allOpaque);
    }
    void upright(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1,
                 Rgba col = WHITE, bool allOpaque = false) {
        add({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, u0, v0, u1, v1, col, allOpaque);
    }
    BuiltQuads built() const { return BuiltQuads{vertices, opaque}; }
};

// A plain w x h buffer of pixels.
struct Pixels {
    int w, h;
    std::vector<uint32_t> data;
    Pixels(int width, int height, uint32_t fill) : w(width), h(height), data(static_cast<std::size_t>(w) * h, fill) {}
    render::Surface surface() { return render::Surface{data.data(), static_cast<std::size_t>(w), w, h}; }
    uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * w + x]; }
};

// Texel x of a row: red x * 16 + 16.
std::shared_ptr<BitmapData> numberedRow(int w) {
    auto b = std::make_shared<BitmapData>(w, 1, true, 0);
    for (int x = 0; x < w; ++x) b->setPixel32(x, 0, 0xFF000000u | static_cast<uint32_t>(x * 16 + 16) << 16);
    return b;
}

int texelOf(uint32_t p) { return p == BLACK ? -1 : static_cast<int>((p >> 16 & 0xFF) / 16) - 1; }

// Each pixel whose centre falls in the quad takes the texel under that centre: a row of 4
// texels 2.5 pixels wide from x = 0.3, plain, mirrored, tinted (sampled one by one) and turned
// upside down (sampled through its inverse mapping).
TEST(CpuPainter, EachPixelTakesTheTexelUnderItsCentre) {
    const std::vector<int> plain = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, -1, -1};
    auto pic = numberedRow(4);
    struct Case {
        const char* name;
        bool mirrored, tinted, turned;
    };
    for (const Case& c : {Case{"plain", false, false, false}, Case{"mirrored", true, false, false},
                          Case{"tinted", false, true, false}, Case{"turned", false, false, true}}) {
        SCOPED_TRACE(c.name);
        Quads quads;
        const Rgba col = c.tinted ? Rgba{255, 255, 255, 254} : WHITE;
        if (c.turned) {
            // Turned half a circle about the row's middle: the same pixels, texels reversed.
            quads.add({{10.3f, 1}, {0.3f, 1}, {0.3f, 0}, {10.3f, 0}}, 0, 0, 1, 1, col);
        } else {
            quads.upright(0.3f, 0, 10.3f, 1, c.mirrored ? 1 : 0, 0, c.mirrored ? 0 : 1, 1, col);
        }
        Pixels target(12, 1, BLACK);
        CpuPainter(1).paint(quads.built(), *pic, target.surface(), PixelBox{0, 0, 12, 1});
        for (int x = 0; x < 12; ++x) {
            const bool reversed = c.mirrored || c.turned;
            const int want = plain[x] < 0 ? -1 : reversed ? 3 - plain[x] : plain[x];
            EXPECT_EQ(texelOf(target.at(x, 0)), want) << "x " << x;
        }
    }
}

// A texel over a target pixel, as the renderer blends: an opaque result copied, a clear one
// leaving the pixel alone, a translucent one blended over it (straight source over a
// premultiplied or opaque target), each channel rounded; a tint multiplies each channel first.
TEST(CpuPainter, TexelsBlendOverTheTargetRounded) {
    struct Case {
        uint32_t target, texel;
        Rgba tint;
        uint32_t want;
    };
    const Case cases[] = {
        {0xFF0000FF, 0x80FF0000, WHITE, 0xFF80007F},                   // half red over blue
        {0x00000000, 0x80FF0000, WHITE, 0x80800000},                   // over clear: premultiplied
        {0xFF0000FF, 0x00FFFFFF, WHITE, 0xFF0000FF},                   // clear texel: untouched
        {0xFF0000FF, 0xFF123456, WHITE, 0xFF123456},                   // opaque: copied
        {0xFF000000, 0xFFFFFFFF, Rgba{128, 255, 0, 255}, 0xFF80FF00},  // tinted
        {0xFF0000FF, 0xFF00FF00, Rgba{255, 255, 255, 128}, 0xFF00807F},  // faded by the tint
        {0xFF0000FF, 0x01FFFFFF, Rgba{255, 255, 255, 100}, 0xFF0000FF},  // faded to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.target << " " << c.texel);
        auto pic = std::make_shared<BitmapData>(1, 1, true, c.texel);
        Quads quads;
        quads.upright(1, 1, 2, 2, 0, 0, 1, 1, c.tint);
        Pixels target(3, 3, c.target);
        CpuPainter(1).paint(quads.built(), *pic, target.surface(), PixelBox{0, 0, 3, 3});
        EXPECT_EQ(target.at(1, 1), c.want);
        EXPECT_EQ(target.at(0, 0), c.target);
        EXPECT_EQ(target.at(2, 2), c.target);
    }
}

// Quads paint in order, only inside the clip.
TEST(CpuPainter, LaterQuadsCoverEarlierOnesWithinTheClip) {
    auto pic = numberedRow(2);  // texel 0 and texel 1
    Quads quads;
    quads.upright(0, 0, 6, 4, 0, 0, 0.5f, 1, WHITE, true);  // texel 0, opaque
    quads.upright(3, 0, 8, 4, 0.5f, 0, 1, 1);               // texel 1 over its right part
    Pixels target(8, 4, BLACK);
    CpuPainter(1).paint(quads.built(), *pic, target.surface(), PixelBox{1, 1, 7, 3});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 3;
            EXPECT_EQ(texelOf(target.at(x, y)), !inside ? -1 : x < 3 ? 0 : 1) << x << "," << y;
        }
    }
}

// Bands of any count cover every row of the paint exactly once, also when the rows do not
// divide evenly among them.
TEST(CpuPainter, BandsCoverEveryRowOnce) {
    for (const auto& [y0, y1] : {std::pair{0, 2041}, std::pair{5, 2040}, std::pair{0, 7}}) {
        for (unsigned n = 2; n <= BandPool::MAX_BANDS; ++n) {
            SCOPED_TRACE(testing::Message() << y0 << "-" << y1 << " in " << n);
            render::BandScheduler bands(n);
            std::vector<std::vector<std::pair<int, int>>> seen(n);  // each band writes its own
            bands.run(y0, y1, render::BandScheduler::SHARED_WORK,
                      [&](int from, int to, unsigned band) { seen[band].emplace_back(from, to); });
            std::vector<int> times(static_cast<std::size_t>(y1), 0);
            for (const auto& ranges : seen) {
                EXPECT_EQ(ranges.size(), 1u);
                for (const auto& [from, to] : ranges)
                    for (int y = from; y < to; ++y) ++times[static_cast<std::size_t>(y)];
            }
            for (int y = 0; y < y1; ++y) EXPECT_EQ(times[static_cast<std::size_t>(y)], y < y0 ? 0 : 1) << "row " << y;
        }
    }
}

// A paint large enough to be shared by bands on a target of 2 041 rows (no band count from 2
// to 8 divides it): every row is painted, its last ones too, exactly as on one thread.
TEST(CpuPainter, LargePaintsByBandsPaintEveryRowOfAnOddTarget) {
    constexpr int W = 2100, H = 2041;  // over BandScheduler::SHARED_WORK copied pixels
    ASSERT_GE(double(W) * H, render::BandScheduler::SHARED_WORK);
    auto pic = std::make_shared<BitmapData>(2, 2, true, 0xFF336699);
    pic->setPixel32(1, 1, 0x80FFCC00);
    Quads quads;
    quads.upright(0, 0, W, H);  // copied in rows
    // Turned and tinted across the bottom rows: sampled one by one.
    quads.add({{0, H - 40.0f}, {W, H - 60.0f}, {W, H + 30.0f}, {0, H + 50.0f}}, 0, 0, 1, 1, Rgba{200, 255, 90, 230});
    for (const PixelBox clip : {PixelBox{0, 0, W, H}, PixelBox{3, 1, W - 2, H}}) {
        Pixels alone(W, H, BLACK);
        CpuPainter(1).paint(quads.built(), *pic, alone.surface(), clip);
        for (int x = clip.x0; x < clip.x1; x += 97) ASSERT_NE(alone.at(x, H - 1), BLACK) << x;
        for (unsigned n : {2u, 3u, 7u, 8u}) {
            SCOPED_TRACE(n);
            Pixels shared(W, H, BLACK);
            CpuPainter(n).paint(quads.built(), *pic, shared.surface(), clip);
            EXPECT_TRUE(shared.data == alone.data);
            for (int y = H - 3; y < H; ++y) EXPECT_EQ(shared.at(clip.x1 - 1, y), alone.at(clip.x1 - 1, y)) << "row " << y;
        }
    }
}

}  // namespace
