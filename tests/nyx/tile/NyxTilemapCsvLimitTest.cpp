#include <gtest/gtest.h>

#include <string>

#include "nyx/tile/TilemapFixture.h"
#include "nyx/util/NyxReflect.h"

namespace {

class NyxTilemapCsvLimitTest : public nyxtest::TilemapFixture {};

std::string rows(const std::string& first, const std::string& row, int count) {
    std::string text = first + "\n";
    for (int i = 0; i < count; i++) text += row + "\n";
    return text;
}

}  // namespace

// Short rows are padded to the first row's width: a small text must not ask for gigabytes.
TEST_F(NyxTilemapCsvLimitTest, PaddedRowsBeyondTheCellLimitAreAClearError) {
    // 87 KB of text asking for 17321 x 34641 (600 million) cells.
    const std::string text = rows(std::string(17320, ','), ",", 34640);
    auto m = std::make_shared<nyx::tile::NyxTilemap>();
    try {
        m->loadMap(text, strip(), 16, 16);
        ADD_FAILURE() << "no error";
    } catch (const nyx::util::NyxError& e) {
        EXPECT_NE(std::string(e.what()).find("Tilemap CSV is too large"), std::string::npos) << e.what();
    }
}

// Maps up to the limit still load, padding included.
TEST_F(NyxTilemapCsvLimitTest, MapsAtTheLimitLoad) {
    const std::string wide = "1" + std::string(2047, ',');
    auto m = map(rows(wide, "0,2", 2047));
    EXPECT_EQ(m->widthInTiles, 2048);
    EXPECT_EQ(m->heightInTiles, 2048);
    EXPECT_EQ(m->getTile(0, 0), 1);
    EXPECT_EQ(m->getTile(1, 1), 2);
    EXPECT_EQ(m->getTile(2047, 2047), 0);
}
