/*
 * Checks that resgen's generators rebuild every committed resource file byte for byte, and
 * spot-checks pixels of the decoded PNGs. getPixel32 returns ARGB, so a value shifted right by 24
 * is the alpha and 0 means transparent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Resgen.h"
#include "kit/BitmapData.h"

namespace {

// Reads the whole file as raw bytes; if the file cannot be opened, the result is empty.
resgen::Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResgenTest, CommittedResourcesAreWhatTheGeneratorMakes) {
    const std::filesystem::path dir = RESGEN_RESOURCES_DIR;
    // There must be exactly 8 generated files, so adding one means updating this count.
    ASSERT_EQ(resgen::fileNames().size(), 8u);
    for (const std::string& name : resgen::fileNames()) {
        SCOPED_TRACE(name);
        const resgen::Bytes made = resgen::generate(name);
        ASSERT_FALSE(made.empty());
        const resgen::Bytes committed = readFile(dir / name);
        EXPECT_EQ(made.size(), committed.size());
        // Comparing with == keeps the failure message to the hint, instead of printing both byte
        // buffers.
        EXPECT_TRUE(made == committed) << "run resgen on resources/ and commit the result";
    }
    // A name that resgen does not know gives no bytes.
    EXPECT_TRUE(resgen::generate("unknown.png").empty());
}

TEST(ResgenTest, AutoTileStripsFollowTheNeighbourBits) {
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        // The strip is 16 tiles of 8 pixels each, 128 wide, so tile n starts at x = 8n. alt
        // selects the second variant of the strip.
        auto strip = kit::BitmapData::fromPNG(resgen::autoTilesPng(alt));
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->get_width(), 128);
        const uint32_t outline = strip->getPixel32(3, 0);  // tile 0: open on every side
        const uint32_t fill = strip->getPixel32(8 * 15 + 3, 0);  // tile 15: solid all round
        EXPECT_NE(outline, fill);
        EXPECT_EQ(strip->getPixel32(0, 0) >> 24, 0u) << "cut corner between two open sides";
        // Tile 1 has a solid neighbour above: no outline on its top edge, one on its bottom.
        if (!alt) {
            EXPECT_EQ(strip->getPixel32(8 + 3, 0), fill);
            EXPECT_EQ(strip->getPixel32(8 + 3, 7), outline);
        } else {
            // Tile 2 is the top-left inner corner of a surrounded cell.
            EXPECT_EQ(strip->getPixel32(16, 0) >> 24, 0u);
            EXPECT_EQ(strip->getPixel32(16 + 7, 7), fill);
        }
    }
}

TEST(ResgenTest, CursorTipIsTheTopLeftPixel) {
    auto cursor = kit::BitmapData::fromPNG(resgen::cursorPng());
    ASSERT_NE(cursor, nullptr);
    // The cursor's tip is opaque black at (0, 0); (23, 0) is transparent and (3, 10) is opaque
    // white.
    EXPECT_EQ(cursor->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(cursor->getPixel32(23, 0) >> 24, 0u);
    EXPECT_EQ(cursor->getPixel32(3, 10), 0xFFFFFFFFu);
}

TEST(ResgenTest, ButtonFramesShowTheirFaces) {
    auto button = kit::BitmapData::fromPNG(resgen::buttonPng());
    ASSERT_NE(button, nullptr);
    // The faces sampled at y 10, 30 and 50 each have a distinct grey; row 0 is the black outline
    // and row 1 the white top edge.
    EXPECT_EQ(button->getPixel32(40, 10), 0xFFC0C0C0u);
    EXPECT_EQ(button->getPixel32(40, 30), 0xFFD3D3D3u);
    EXPECT_EQ(button->getPixel32(40, 50), 0xFFA1A1A1u);
    EXPECT_EQ(button->getPixel32(40, 0), 0xFF000000u);
    EXPECT_EQ(button->getPixel32(0, 0) >> 24, 0u) << "bevelled corner";
    EXPECT_EQ(button->getPixel32(40, 1), 0xFFFFFFFFu) << "light top edge";
    // Row 41 sits one row below 40, the start of the frame whose face is sampled at y 50; there it
    // is not white.
    EXPECT_NE(button->getPixel32(40, 41), 0xFFFFFFFFu) << "pressed: no light top edge";
}

}  // namespace
