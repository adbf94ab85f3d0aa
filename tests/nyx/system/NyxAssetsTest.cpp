/*
 * Checks the resources embedded for the engine and the helpers that read them: the sizes of the
 * pictures, the headers of both sound files, the font's first table field, the default and logo
 * pictures built through reflection, the logo drawn as vector fills, and how asset pictures and
 * missing resources behave. The fixture adds the embedded resources to GraphicsFixture's setup, so
 * every test can look them up by name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kit/Graphics.h"
#include "kit/Resources.h"
#include "kit/Sprite.h"
#include "nyx/GraphicDefault.h"
#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/GraphicLogo.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace {

using nyx::system::NyxAssets;
using nyx::util::NyxReflect;

// Reads four bytes at `at` as a little-endian unsigned value; the top byte is cast first so its
// shift cannot reach an int's sign bit. Example: bytes 44 AC 00 00 give 0xAC44 = 44100.
uint32_t le32(std::span<const unsigned char> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
// Two bytes little-endian; the result stays below 65536, so int arithmetic is enough.
uint32_t le16(std::span<const unsigned char> b, size_t at) { return b[at] | (b[at + 1] << 8); }

class NyxAssetsTest : public nyxtest::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        nyxRegisterEmbeddedResources();
    }
};

TEST_F(NyxAssetsTest, NinePicturesSoundsAndFontUnderTheirNames) {
    struct Picture {
        const char* name;
        int width, height;
    };
    // Each picture must decode as PNG to the listed size; both tile pictures are 128 x 8.
    for (const Picture& p : {Picture{"__ASSET__:bitmap_nyx_tile_GraphicAutoAlt", 128, 8},
                             Picture{"__ASSET__:bitmap_nyx__NyxSprite_GraphicDefault", 16, 16},
                             Picture{"__ASSET__:bitmap_nyx_system_GraphicLogo", 100, 100},
                             Picture{"__ASSET__:bitmap_nyx_input_mouse__NyxMouse_GraphicCursor", 24, 32},
                             Picture{"__ASSET__:bitmap_nyx_ui__NyxTypedButton_GraphicButton", 80, 60},
                             Picture{"__ASSET__:bitmap_nyx_tile_GraphicAuto", 128, 8}}) {
        SCOPED_TRACE(p.name);
        auto bytes = kit::Resources::get(p.name);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto bitmap = kit::BitmapData::fromPNG(bytes, &error);
        ASSERT_NE(bitmap, nullptr) << error;
        EXPECT_EQ(bitmap->get_width(), p.width);
        EXPECT_EQ(bitmap->get_height(), p.height);
    }
    struct Sound {
        const char* name;
        double minSeconds, maxSeconds;
    };
    for (const Sound& s : {Sound{"__ASSET__:sound_nyx_system_BeepSound", 0.05, 0.12},
                           Sound{"__ASSET__:sound_nyx_system_JingleSound", 2.0, 3.0}}) {
        SCOPED_TRACE(s.name);
        auto b = kit::Resources::get(s.name);
        // 44 bytes is a RIFF/WAVE header with a fmt chunk followed directly by the data chunk; the
        // fixed offsets below assume that layout.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(le16(b, 20), 1u) << "PCM";
        EXPECT_EQ(le16(b, 22), 2u) << "channels";
        EXPECT_EQ(le32(b, 24), 44100u);
        EXPECT_EQ(le16(b, 34), 16u) << "bits";
        EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
        // The data chunk's size must equal everything after the header, so no further chunk
        // follows it.
        EXPECT_EQ(le32(b, 40), b.size() - 44);
        // Each frame is four bytes (two channels of 16 bits). Example: 441000 data bytes give
        // 441000 / 4 / 44100 = 2.5 s, inside the jingle's range.
        const double seconds = (b.size() - 44) / 4.0 / 44100;
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
    }
    auto font = nyx::system::FontDefault::get_bytes();
    ASSERT_GE(font.size(), 12u);
    // A TrueType file starts with version 1.0 stored big-endian as bytes 00 01 00 00; read
    // little-endian, those bytes give 0x00000100.
    EXPECT_EQ(le32(font, 0), 0x00000100u) << "TrueType version 1.0";
    EXPECT_FALSE(NyxAssets::FONT_DEFAULT.empty());
    EXPECT_EQ(NyxAssets::FONT_DEBUGGER, "Arial");
    // Its result is not checked; the test only needs the call to return without throwing.
    NyxAssets::init();
}

TEST_F(NyxAssetsTest, DefaultGraphicIsCachedOnceByItsClassName) {
    const auto* cls = NyxReflect::classOf<nyx::GraphicDefault>();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->get_name(), "nyx._NyxSprite.GraphicDefault");
    // The cache keys the entry by class name: a second add returns the same entry, and the cache
    // still holds one.
    auto entry = cache->add(cls);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(cache->add(cls), entry);
    EXPECT_EQ(entry->key, "nyx._NyxSprite.GraphicDefault");
    EXPECT_EQ(entry->bitmap->get_width(), 16);
    EXPECT_EQ(entry->bitmap->get_height(), 16);
    EXPECT_EQ(cache->_cache.size(), 1u);
    // Nearly opaque throughout.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_GE(entry->bitmap->getPixel32(x, y) >> 24, 0xC0u) << x << "," << y;
}

TEST_F(NyxAssetsTest, LogoPictureShowsTheLogoDesign) {
    const auto* cls = NyxReflect::classOf<nyx::system::GraphicLogo>();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(NyxReflect::resolveClass("nyx.system.GraphicLogo"), cls);
    // createInstance builds the picture; the cast to BitmapData gives access to its pixels.
    auto logo = std::dynamic_pointer_cast<kit::BitmapData>(cls->createInstance());
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->get_width(), 100);
    struct Sample {
        int x, y;
        uint32_t color;
    };
    // The centre and the four corner pieces must have their colours, while the points at (50, 3)
    // and (3, 50) must be fully transparent.
    for (const Sample& s : {Sample{50, 50, 0xFF00B922}, Sample{4, 4, 0xFFFFC132}, Sample{95, 4, 0xFFF5274E},
                            Sample{4, 95, 0xFF3641FF}, Sample{95, 95, 0xFF04CDFB}, Sample{50, 3, 0}, Sample{3, 50, 0}})
        EXPECT_EQ(logo->getPixel32(s.x, s.y), s.color) << s.x << "," << s.y;
}

TEST_F(NyxAssetsTest, DrawLogoMakesFiveFilledShapes) {
    auto sprite = std::make_shared<kit::Sprite>();
    NyxAssets::drawLogo(sprite->get_graphics());
    const auto& commands = sprite->get_graphics().commands();
    std::vector<uint32_t> fills;
    int ends = 0;
    // Every fill must be fully opaque, and the five END_FILL commands show that each fill is
    // closed.
    for (const auto& c : commands) {
        if (c.op == kit::Graphics::Command::Op::BEGIN_FILL) {
            fills.push_back(c.color);
            EXPECT_EQ(c.alpha, 1);
        }
        if (c.op == kit::Graphics::Command::Op::END_FILL) ++ends;
    }
    // Fill colours are 24-bit with no alpha byte; the rendered pixels below carry the opaque alpha
    // on top.
    EXPECT_EQ(fills, (std::vector<uint32_t>{0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB}));
    EXPECT_EQ(ends, 5);
    kit::Rectangle bounds;
    ASSERT_TRUE(sprite->get_graphics().getBounds(bounds));
    EXPECT_EQ(bounds, kit::Rectangle(0, 0, 100, 100));

    // The canvas starts transparent, so pixels that no shape covers read 0.
    kit::BitmapData canvas(100, 100, true, 0);
    canvas.draw(std::static_pointer_cast<kit::DisplayObject>(sprite));
    EXPECT_EQ(canvas.getPixel32(50, 50), 0xFF00B922u);
    EXPECT_EQ(canvas.getPixel32(3, 3), 0xFFFFC132u);
    EXPECT_EQ(canvas.getPixel32(96, 3), 0xFFF5274Eu);
    EXPECT_EQ(canvas.getPixel32(3, 96), 0xFF3641FFu);
    EXPECT_EQ(canvas.getPixel32(96, 96), 0xFF04CDFBu);
    EXPECT_EQ(canvas.getPixel32(50, 2) >> 24, 0u) << "gap between the top pieces";
}

TEST_F(NyxAssetsTest, AssetPicturesAreNotKeptByTheKit) {
    useAssets({{"images/a.png", nyxtest::markedBitmap(3, 2)}});
    auto a = NyxAssets::getBitmapData("images/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixel32(2, 1), nyxtest::marker(2, 1));
    // The picture NyxAssets returns is not in the kit's asset cache, and each call decodes a new
    // instance, so a second call gives a different pointer.
    EXPECT_FALSE(kit::Assets::cache.hasBitmapData(a));
    EXPECT_NE(NyxAssets::getBitmapData("images/a.png"), a);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NyxAssets::getBitmapData("images/none.png"), nullptr);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(NyxAssetsTest, MissingResourceLeavesTheBitmapAsMade) {
    ::testing::internal::CaptureStderr();
    // When the resource is missing, the constructor keeps the given size and fill colour and
    // writes the resource's name to stderr.
    nyx::system::EmbeddedBitmapData b("no such resource", 3, 2, true, 0xFF123456);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(b.get_width(), 3);
    EXPECT_EQ(b.getPixel32(2, 1), 0xFF123456u);
    EXPECT_NE(messages.find("no such resource"), std::string::npos);
}

}  // namespace
