#include <gtest/gtest.h>

#include <memory>

#include "kit/BitmapData.h"
#include "kit/internal/QuadBuilder.h"

namespace {

using kit::BitmapData;
using kit::render::OpaqueMap;

// Whether boxes are opaque throughout, on a picture that has an alpha channel but no clear
// pixel (a backdrop), then with one clear pixel, then opaque again: the same answers a count of
// every pixel gives, and no counts kept while there is nothing to count.
TEST(OpaqueMapTest, BoxesOfAPictureWithAndWithoutClearPixels) {
    auto pic = std::make_shared<BitmapData>(40, 30, true, 0xFF336699);
    OpaqueMap map;
    struct Box {
        int x0, y0, x1, y1;
        bool opaqueWithHole;  // with the clear pixel at (5, 3)
    };
    const Box boxes[] = {
        {0, 0, 40, 30, false}, {5, 3, 6, 4, false},   {0, 0, 5, 30, true},    {6, 0, 40, 30, true},
        {0, 4, 40, 30, true},  {4, 2, 7, 5, false},   {5, 3, 5, 3, true},     {-10, -10, 100, 100, false},
        {-10, 4, 100, 100, true},
    };
    auto expectBoxes = [&](bool withHole, const char* when) {
        for (const Box& b : boxes)
            EXPECT_EQ(map.opaqueBox(*pic, b.x0, b.y0, b.x1, b.y1), withHole ? b.opaqueWithHole : true)
                << when << ": box " << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1;
    };
    expectBoxes(false, "opaque throughout");
    EXPECT_EQ(map.bytes(), 0u) << "counts kept for a picture without clear pixels";

    pic->setPixel32(5, 3, 0x80336699);
    expectBoxes(true, "one translucent pixel");
    EXPECT_GT(map.bytes(), 0u);

    pic->setPixel32(5, 3, 0xFF336699);
    expectBoxes(false, "opaque again");
    EXPECT_EQ(map.bytes(), 0u);
}

}  // namespace
