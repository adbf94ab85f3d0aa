/*
 * Tests BitmapData's PNG support: encoding then decoding, decoding files that libpng's simplified
 * writer produces in palette, grey and 16-bit formats, rejecting broken bytes with an error,
 * leaving a bitmap untouched when a load fails, and saving and loading files. writePng builds
 * inputs independently of BitmapData's own encoder.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "PixelGrid.h"
#include "ScratchDir.h"
#include "kit/BitmapData.h"

using kit::BitmapData;

namespace {

using Bytes = std::vector<unsigned char>;

// Writes raw rows through libpng's simplified writer in the given format.
Bytes writePng(int w, int h, png_uint_32 format, const void* pixels, const void* colormap = nullptr,
               int colormapEntries = 0) {
    // The simplified API needs a zeroed png_image with its version set.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = format;
    image.colormap_entries = colormapEntries;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed; the second writes into a
    // buffer of that size, and resize trims it to the bytes actually written. A row stride of 0
    // lets libpng derive rows from the width and format.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap));
    out.resize(size);
    return out;
}

}  // namespace

TEST(Png, EncodeDecodeRoundTripKeepsEveryByte) {
    // Values with zero or tiny alpha keep their colour bytes, so every byte must survive the round
    // trip.
    const std::vector<uint32_t> px = {0xFF102030, 0x80FF7F01, 0x00ABCDEF, 0x01000000, 0xFFFFFFFF, 0x7F00FF00};
    auto b = std::make_shared<BitmapData>(3, 2, true, 0);
    // i % 3 and i / 3 place the list row by row, the order pixelsOf reads it back.
    for (int i = 0; i < 6; ++i) b->setPixel32(i % 3, i / 3, px[i]);
    const auto bytes = b->encodePNG();
    ASSERT_GT(bytes.size(), 8u);
    std::string error;
    const auto back = BitmapData::fromPNG(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->get_width(), 3);
    EXPECT_EQ(back->get_height(), 2);
    EXPECT_EQ(pixelsOf(*back), px);

    // A bitmap without alpha decodes with an alpha of FF.
    BitmapData opaque(2, 1, false, 0xFF123456);
    opaque.setPixel32(1, 0, 0xFF000001);
    const auto fromOpaque = BitmapData::fromPNG(opaque.encodePNG());
    ASSERT_TRUE(fromOpaque);
    EXPECT_EQ(pixelsOf(*fromOpaque), (std::vector<uint32_t>{0xFF123456, 0xFF000001}));
}

TEST(Png, DecodesPaletteWithTransparencyGreyAndSixteenBit) {
    // Palette entries RGBA: opaque red, half green, fully transparent blue.
    const unsigned char palette[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
    const unsigned char indices[] = {0, 1, 2, 1};
    const auto pal = writePng(2, 2, PNG_FORMAT_RGBA_COLORMAP, indices, palette, 3);
    std::string error;
    const auto p = BitmapData::fromPNG(pal, &error);
    ASSERT_TRUE(p) << error;
    // Palette RGBA becomes packed ARGB; the clear entry keeps its blue.
    EXPECT_EQ(pixelsOf(*p), (std::vector<uint32_t>{0xFFFF0000, 0x8000FF00, 0x000000FF, 0x8000FF00}));

    const unsigned char grey[] = {0x00, 0x80, 0xFF};
    const auto g = BitmapData::fromPNG(writePng(3, 1, PNG_FORMAT_GRAY, grey));
    ASSERT_TRUE(g);
    // Grey fills all three channels with its level, at full alpha.
    EXPECT_EQ(pixelsOf(*g), (std::vector<uint32_t>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));

    const uint16_t deep[] = {0, 0, 0, 65535, 65535, 65535, 65535, 65535};  // RGBA, 16 bits each
    const auto d = BitmapData::fromPNG(writePng(2, 1, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_LINEAR, deep));
    ASSERT_TRUE(d);
    // 16-bit channels reduce to 8 bits: 0 to 00 and 65535 to FF.
    EXPECT_EQ(pixelsOf(*d), (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF}));
}

TEST(Png, BrokenBytesGiveAnErrorNeverACrash) {
    auto good = std::make_shared<BitmapData>(4, 4, true, 0xFF336699)->encodePNG();
    Bytes badCrc = good;
    badCrc[badCrc.size() - 20] ^= 0xFF;  // inside the image data: its checksum fails
    const Bytes signatureOnly(good.begin(), good.begin() + 8);
    const Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    const std::string text = "not a picture at all";
    // Empty bytes, plain text, only the 8-byte signature, half a file and a damaged checksum must
    // each give null with a non-empty error.
    const Bytes cases[] = {Bytes{}, Bytes(text.begin(), text.end()), signatureOnly, truncated, badCrc};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_EQ(BitmapData::fromPNG(bytes, &error), nullptr) << bytes.size();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(BitmapData::fromPNG(bytes), nullptr);  // no error slot: still safe
    }
}

TEST(Png, FailedLoadLeavesTheBitmapAsItWas) {
    BitmapData b(1, 1, true, 0x11223344);
    const std::string junk = "junk";
    std::string error;
    // A failed load leaves the size and pixels unchanged; a successful one replaces both.
    EXPECT_FALSE(b.loadPNG(std::span(reinterpret_cast<const unsigned char*>(junk.data()), junk.size()), &error));
    EXPECT_EQ(b.get_width(), 1);
    EXPECT_EQ(b.getPixel32(0, 0), 0x11223344u);
    EXPECT_TRUE(b.loadPNG(BitmapData(2, 3, true, 0x80808080).encodePNG()));
    EXPECT_EQ(b.get_width(), 2);
    EXPECT_EQ(b.get_height(), 3);
    EXPECT_EQ(b.getPixel32(1, 2), 0x80808080u);
}

TEST(Png, SaveAndLoadFiles) {
    ScratchDir dir;
    BitmapData b(2, 1, true, 0x40FF0000);
    ASSERT_TRUE(b.savePNG(dir.file("pic.png")));
    // A successful save leaves no "pic.png.tmp" beside the file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("pic.png.tmp")));
    const auto back = BitmapData::fromFile(dir.file("pic.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(pixelsOf(*back), (std::vector<uint32_t>{0x40FF0000, 0x40FF0000}));

    std::string error;
    EXPECT_EQ(BitmapData::fromFile(dir.file("absent.png"), &error), nullptr);
    // A load error names the path that failed.
    EXPECT_NE(error.find("absent.png"), std::string::npos);
    dir.write("text.png", "hello");
    EXPECT_EQ(BitmapData::fromFile(dir.file("text.png"), &error), nullptr);
    EXPECT_NE(error.find("text.png"), std::string::npos);

    // A failed save keeps the file that was there.
    EXPECT_FALSE(BitmapData(0, 0).savePNG(dir.file("pic.png"), &error));
    EXPECT_FALSE(b.savePNG(dir.file("no/such/folder/pic.png"), &error));
    // Neither the empty bitmap's save nor the save into a missing folder disturbed the existing
    // pic.png.
    EXPECT_TRUE(BitmapData::fromFile(dir.file("pic.png")));
}
